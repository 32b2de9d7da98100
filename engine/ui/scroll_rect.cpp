/*
 * Moves a content rect by pointer drags while keeping its viewport covered. OnBeginDrag records
 * where the pointer and the content started, OnDrag turns the pointer's travel since then into a
 * target, and SetContentPosition clamps that target before storing it.
 */
#include "engine/ui/scroll_rect.h"

#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform* ScrollRect::Viewport() const {
    RectTransform* v = viewport.Get();
    return v != nullptr ? v : GetComponent<RectTransform>();
}

void ScrollRect::SetContentPosition(const glm::vec2& anchoredPosition) {
    RectTransform* c = content.Get();
    RectTransform* v = Viewport();
    if (c == nullptr || v == nullptr) {
        return;
    }
    glm::vec2 target = anchoredPosition;
    if (!horizontal) {
        target.x = c->anchoredPosition.x;
    }
    if (!vertical) {
        target.y = c->anchoredPosition.y;
    }
    // Bounds of the content in the viewport's space at the target position.
    const UiRect view = v->rect();
    const glm::vec2 shift = target - c->anchoredPosition;
    const glm::vec2 low = c->pivotInParent() + c->rect().min + shift;
    const glm::vec2 high = low + c->rect().size;
    for (int axis = 0; axis < 2; ++axis) {
        float offset = 0.0f;
        // Content larger than the view can leave a gap at one end only, so one correction is
        // enough. With a view of 0 to 100 and 300-wide content aimed at 20 to 320, the offset is
        // -20.
        if (high[axis] - low[axis] <= view.size[axis]) {
            target[axis] = c->anchoredPosition[axis];
        } else if (low[axis] > view.min[axis]) {
            offset = view.min[axis] - low[axis];
        } else if (high[axis] < view.max()[axis]) {
            offset = view.max()[axis] - high[axis];
        }
        target[axis] += offset;
    }
    c->anchoredPosition = target;
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    RectTransform* c = content.Get();
    RectTransform* v = Viewport();
    if (c == nullptr || v == nullptr || !v->ScreenToLocal(e.pressPosition, pressLocal_)) {
        return;
    }
    contentStart_ = c->anchoredPosition;
    dragging_ = true;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    RectTransform* v = Viewport();
    glm::vec2 local;
    if (!dragging_ || v == nullptr || !v->ScreenToLocal(e.position, local)) {
        return;
    }
    // Measured from the start of the drag, not added up per event, so after pulling past an end
    // the finger must come back the same distance before the content moves.
    SetContentPosition(contentStart_ + (local - pressLocal_));
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    dragging_ = false;
}

}  // namespace engine
