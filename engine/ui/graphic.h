// Graphic: the base of every drawn widget (Image, RawImage, Text). It draws in its
// RectTransform's rect with `color` times the tint its Button or Toggle sets, times the alpha of
// the canvas groups above it. raycastTarget makes it catch pointers (even when fully
// transparent: look pads and joystick areas are invisible targets). One Graphic per object.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/ui_rect.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

class UiMeshWriter;

class Graphic : public Component {
public:
    glm::vec4 color{1.0f};  // straight-alpha rgba, 0..1
    bool raycastTarget = true;

    // The colour of a selectable's state (normal, pressed, disabled); multiplies `color`.
    glm::vec4 tint{1.0f};
    glm::vec4 drawColor() const { return color * tint; }

    // Adds the widget's triangles; `rect` is its RectTransform's rect (own space).
    virtual void Populate(UiMeshWriter& writer, const UiRect& rect) = 0;
    // Whether a point of its own space hits it; the whole rect by default.
    virtual bool HitTest(const glm::vec2& local, const UiRect& rect) const {
        return rect.Contains(local);
    }
};

}  // namespace engine
