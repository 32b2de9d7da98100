/*
 * Builds each widget tween from a getter and a setter that look the widget up again through a Ref
 * on every call. Single numbers go through FloatOf, which takes a small function returning a
 * reference to the field, so one function serves both reading and writing. Two- and four-number
 * values use a colour tween with the same pattern. All of them link the tween to the widget's
 * object.
 */
#include "engine/ui/ui_tween.h"

#include "engine/scene/object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

// A float of a component through a Ref, so a destroyed widget is never written.
template <class T, class Field>
TweenHandle FloatOf(T& target, Field field, float to, float duration) {
    // Captured by value in both callbacks, so they stay valid after this function returns.
    Ref<T> ref(&target);
    return Tween::To(
               [ref, field] {
                   // With the widget gone the getter answers 0, a placeholder the setter then has
                   // nowhere to write.
                   T* t = ref.Get();
                   return t != nullptr ? field(*t) : 0.0f;
               },
               [ref, field](float v) {
                   if (T* t = ref.Get()) {
                       field(*t) = v;
                   }
               },
               to, duration)
        .SetTarget(&target)
        .SetLink(&target.gameObject());
}

}  // namespace

TweenHandle UiTween::AnchorPosX(RectTransform& rt, float to, float duration) {
    return FloatOf(
        rt, [](RectTransform& r) -> float& { return r.anchoredPosition.x; }, to, duration);
}

TweenHandle UiTween::AnchorPosY(RectTransform& rt, float to, float duration) {
    return FloatOf(
        rt, [](RectTransform& r) -> float& { return r.anchoredPosition.y; }, to, duration);
}

TweenHandle UiTween::AnchorPos(RectTransform& rt, const glm::vec2& to, float duration) {
    // Both axes in one tween: a colour tween carries four numbers; two are used.
    Ref<RectTransform> ref(&rt);
    // A target of (30, -40) travels as (30, -40, 0, 0); the setter keeps the first two numbers and
    // drops the padding.
    return Tween::Color(
               [ref] {
                   RectTransform* r = ref.Get();
                   const glm::vec2 p = r != nullptr ? r->anchoredPosition : glm::vec2(0.0f);
                   return glm::vec4(p, 0.0f, 0.0f);
               },
               [ref](const glm::vec4& v) {
                   if (RectTransform* r = ref.Get()) {
                       r->anchoredPosition = glm::vec2(v);
                   }
               },
               glm::vec4(to, 0.0f, 0.0f), duration)
        .SetTarget(&rt)
        .SetLink(&rt.gameObject());
}

TweenHandle UiTween::Fill(Image& image, float to, float duration) {
    return FloatOf(
        image, [](Image& i) -> float& { return i.fillAmount; }, to, duration);
}

// Writes only color.w and leaves red, green and blue alone. Color writes all four numbers, so
// running both on one Graphic makes them compete for the alpha.
TweenHandle UiTween::Fade(Graphic& graphic, float alpha, float duration) {
    return FloatOf(
        graphic, [](Graphic& g) -> float& { return g.color.w; }, alpha, duration);
}

// Changes the group's own alpha; the colours of the graphics under it stay as they are.
TweenHandle UiTween::Fade(CanvasGroup& group, float alpha, float duration) {
    return FloatOf(
        group, [](CanvasGroup& g) -> float& { return g.alpha; }, alpha, duration);
}

TweenHandle UiTween::Color(Graphic& graphic, const glm::vec4& to, float duration) {
    Ref<Graphic> ref(&graphic);
    return Tween::Color(
               [ref] {
                   Graphic* g = ref.Get();
                   return g != nullptr ? g->color : glm::vec4(0.0f);
               },
               [ref](const glm::vec4& c) {
                   if (Graphic* g = ref.Get()) {
                       g->color = c;
                   }
               },
               to, duration)
        .SetTarget(&graphic)
        .SetLink(&graphic.gameObject());
}

}  // namespace engine
