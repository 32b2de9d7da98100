// RectTransform: the layout of a UI element inside its parent's rectangle. Anchors (fractions
// of the parent rect) give a corner pair; sizeDelta grows that span and anchoredPosition moves
// the pivot from its anchor point, all in canvas units with y up. The engine Transform of the
// same object applies on top, about the pivot: local position x/y as an extra offset, rotation
// (about z) and scale, so the tween front's moves, scales and punches work on widgets.
// Rules: the layout fields are plain; the rect is recomputed only when a field, the parent's
// rect or the canvas scale changed since the last computation (getters bring it up to date).
// The object of a Canvas is the root: its rect is the whole screen in canvas units.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/ui_rect.h"

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include <cstdint>

namespace engine {

class Canvas;

class RectTransform : public Component {
public:
    // --- Layout (canvas units; anchors and pivot are fractions, 0 = left/bottom) ---
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // Sets both anchors to one point, or stretches them over the parent rect.
    void SetAnchors(const glm::vec2& min, const glm::vec2& max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Full stretch with `inset` canvas units of margin on every side.
    void Stretch(float inset = 0.0f);

    // --- Results (brought up to date on each call) ---
    // The rect in this element's own space: the pivot is at (0, 0).
    UiRect rect();
    // Where the pivot sits in the parent's own space (before the Transform's offset).
    glm::vec2 pivotInParent();
    // This element's space to canvas space (origin at the canvas' lower-left corner).
    glm::mat3 canvasMatrix();
    // Bounds in canvas units (y up) and in screen pixels (origin top-left, y down).
    UiRect canvasRect();
    UiRect screenRect();
    // A screen point (pixels, top-left origin) in this element's own space; false when the
    // element is under no canvas or scaled to nothing.
    bool ScreenToLocal(const glm::vec2& screenPoint, glm::vec2& local);
    // The canvas this element is drawn by (the one at the root of its tree), or null.
    Canvas* canvas() const;

    // The RectTransform of the parent object, or null at a root.
    RectTransform* parentRect() const;

private:
    friend class UiSystem;
    struct Inputs {
        glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        bool operator==(const Inputs&) const = default;
    };

    // Brings the rect up to date from an already refreshed parent (null at a root).
    void RefreshFrom(RectTransform* parent);
    // The same, refreshing the parent chain first.
    void Refresh();
    // This element's space to its parent's, Transform offset, rotation and scale included.
    glm::mat3 localMatrix() const;
    glm::mat3 ComputeCanvasMatrix();

    UiRect rect_;
    glm::vec2 pivotInParent_{0.0f};
    Inputs computedFrom_{};
    uint64_t parentStamp_ = 0;  // the parent's (or canvas') stamp the rect was computed from
    uint64_t parentId_ = 0;     // the parent's instance id then, so reparenting recomputes
    uint64_t stamp_ = 0;        // changes whenever rect_ changes
};

}  // namespace engine
