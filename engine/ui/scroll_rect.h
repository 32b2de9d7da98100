// ScrollRect: drags its content rect inside its viewport along the allowed axes, kept so the
// content always covers the viewport (along an axis where the content is the smaller one, it
// does not move). The content must be a direct child of the viewport, unrotated and unscaled.
// A PageSnap beside it settles the content on a page when the finger lifts.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/pointer_events.h"

#include <glm/vec2.hpp>

namespace engine {

class RectTransform;

class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // empty: this object's RectTransform
    bool horizontal = true;
    bool vertical = false;

    bool isDragging() const { return dragging_; }
    // Moves the content to `anchoredPosition`, clamped like a drag.
    void SetContentPosition(const glm::vec2& anchoredPosition);

    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

private:
    RectTransform* Viewport() const;

    bool dragging_ = false;
    glm::vec2 pressLocal_{0.0f};    // the pointer in viewport space at drag start
    glm::vec2 contentStart_{0.0f};  // the content's anchoredPosition then
};

}  // namespace engine
