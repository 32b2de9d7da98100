// PageSnap: turns a horizontal ScrollRect on the same object into pages one viewport wide (the
// shop's tabs). When a drag ends the content glides to the page nearest to where it was let go,
// or to the next page in the drag's direction once the drag passed swipeThreshold of a page.
// Glides run on unscaled time, so they work while the game is paused; a new drag stops one.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class ScrollRect;

class PageSnap : public Component, public IBeginDragHandler, public IEndDragHandler {
public:
    int pageCount = 0;             // 0: the content's active children
    float pageWidth = 0.0f;        // canvas units; 0: the viewport's width
    float pageOrigin = 0.0f;       // the content's anchoredPosition.x that shows page 0
    float snapDuration = 0.25f;    // seconds
    float swipeThreshold = 0.15f;  // fraction of a page

    // Raised when the current page changes (at the start of the glide).
    Event<int> onPageChanged;

    int currentPage() const { return current_; }
    int PageCount() const;
    // Clamped to the pages there are; without `animate` it jumps at once.
    void GoToPage(int page, bool animate = true);

    void OnBeginDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

private:
    ScrollRect* Scroll() const;
    float Width() const;

    int current_ = 0;
    float dragStartX_ = 0.0f;
    TweenHandle glide_;
};

}  // namespace engine
