/*
 * Keeps a scroll view's content resting on whole pages by moving its anchoredPosition.x. Page n
 * rests at pageOrigin - n * width, and a drag's end inverts that formula to find the page, then
 * hands it to GoToPage. GoToPage clamps the page, replaces any running glide and raises the event
 * if the page changed.
 */
#include "engine/ui/page_snap.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

namespace engine {

ScrollRect* PageSnap::Scroll() const {
    return GetComponent<ScrollRect>();
}

float PageSnap::Width() const {
    if (pageWidth > 0.0f) {
        return pageWidth;
    }
    // Falls back from the viewport to this object's own rect; a result of 0 makes the callers
    // leave the content alone.
    ScrollRect* s = Scroll();
    RectTransform* v = s != nullptr ? s->viewport.Get() : nullptr;
    if (v == nullptr) {
        v = GetComponent<RectTransform>();
    }
    return v != nullptr ? v->rect().size.x : 0.0f;
}

int PageSnap::PageCount() const {
    if (pageCount > 0) {
        return pageCount;
    }
    ScrollRect* s = Scroll();
    RectTransform* c = s != nullptr ? s->content.Get() : nullptr;
    if (c == nullptr) {
        return 0;
    }
    int n = 0;
    for (int i = 0; i < c->transform().childCount(); ++i) {
        n += c->transform().GetChild(i)->gameObject().activeSelf() ? 1 : 0;
    }
    return n;
}

void PageSnap::GoToPage(int page, bool animate) {
    ScrollRect* s = Scroll();
    RectTransform* c = s != nullptr ? s->content.Get() : nullptr;
    const float width = Width();
    // Written as a negation so that a NaN width is refused too.
    if (c == nullptr || !(width > 0.0f)) {
        return;
    }
    // With no pages the range becomes 0..0, so the page is 0.
    page = std::clamp(page, 0, std::max(PageCount() - 1, 0));
    const bool changed = page != current_;
    current_ = page;
    glide_.Kill();
    glide_ = TweenHandle{};
    const float target = pageOrigin - float(page) * width;
    if (animate && snapDuration > 0.0f) {
        // The glide may outlive the content, so each step looks it up again through the Ref.
        Ref<RectTransform> content(c);
        glide_ = Tween::Float(c->anchoredPosition.x, target, snapDuration,
                              [content](float x) {
                                  if (RectTransform* r = content.Get()) {
                                      r->anchoredPosition.x = x;
                                  }
                              })
                     .SetEase(Ease::OutCubic)
                     .SetUpdate(true)
                     .SetLink(&gameObject());
    }
    // Covers animate being false, a zero snapDuration and a tween that gave back a null handle.
    if (glide_.IsNull()) {
        c->anchoredPosition.x = target;
    }
    if (changed) {
        onPageChanged.Raise(current_);
    }
}

void PageSnap::OnBeginDrag(const PointerEventData&) {
    // A running glide would go on writing x against the finger.
    glide_.Kill();
    ScrollRect* s = Scroll();
    RectTransform* c = s != nullptr ? s->content.Get() : nullptr;
    dragStartX_ = c != nullptr ? c->anchoredPosition.x : 0.0f;
}

void PageSnap::OnEndDrag(const PointerEventData&) {
    ScrollRect* s = Scroll();
    RectTransform* c = s != nullptr ? s->content.Get() : nullptr;
    const float width = Width();
    if (c == nullptr || !(width > 0.0f)) {
        return;
    }
    const float x = c->anchoredPosition.x;
    const float moved = dragStartX_ - x;  // > 0 towards later pages
    int target = int(std::lround((pageOrigin - x) / width));
    // Only a drag that still rounds to the current page needs the swipe test. With width 400,
    // origin 0 and page 1 at x = -400, letting go at -480 rounds 1.2 to 1; moved is 80, above 0.15
    // * 400 = 60, so the target is page 2.
    if (target == current_ && std::abs(moved) > swipeThreshold * width) {
        target += moved > 0.0f ? 1 : -1;
    }
    GoToPage(target);
}

}  // namespace engine
