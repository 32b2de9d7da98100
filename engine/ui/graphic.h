// Graphic: the base of every drawn widget (Image, RawImage, Text). It draws in its
// RectTransform's rect with `color` times the tint its Button or Toggle sets, times the alpha of
// the canvas groups above it. raycastTarget makes it catch pointers (even when fully
// transparent: look pads and joystick areas are invisible targets). One Graphic per object.
// The UI system rebuilds its draw list only when something drawn changed: each widget hashes
// the values it draws from (HashDrawState); whatever else changes what Populate writes (an
// animation driving it from outside those values) calls SetDirty.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/draw_state_hash.h"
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

    // Adds every value Populate draws from; a widget with fields of its own adds them too.
    virtual void HashDrawState(UiStateHash& hash) const {
        hash.Add(color);
        hash.Add(tint);
        hash.Add(revision_);
    }
    // Asks for the draw list to be rebuilt next frame with this widget drawn anew.
    void SetDirty() { ++revision_; }

private:
    uint64_t revision_ = 0;
};

}  // namespace engine
