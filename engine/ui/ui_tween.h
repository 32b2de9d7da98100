// UiTween: tweens of widget values the Transform tweens do not reach: a RectTransform's
// anchored position, an Image's fill, a Graphic's colour or alpha, a CanvasGroup's alpha.
// They behave like every tween of the Tween front (ease, delay, loops, callbacks through the
// returned handle), start from the value the widget has when they start, and stop silently once
// the widget's object is destroyed. Transform moves, scales and punches apply to widgets too.
#pragma once

#include "engine/tween/tween.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

class UiTween {
public:
    static TweenHandle AnchorPos(RectTransform& rt, const glm::vec2& to, float duration);
    static TweenHandle AnchorPosX(RectTransform& rt, float to, float duration);
    static TweenHandle AnchorPosY(RectTransform& rt, float to, float duration);
    // fillAmount towards `to` (0..1).
    static TweenHandle Fill(Image& image, float to, float duration);
    static TweenHandle Color(Graphic& graphic, const glm::vec4& to, float duration);
    static TweenHandle Fade(Graphic& graphic, float alpha, float duration);
    static TweenHandle Fade(CanvasGroup& group, float alpha, float duration);
};

}  // namespace engine
