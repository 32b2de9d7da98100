/*
 * Computes each element's rect from its anchors and its parent's rect, and builds the matrices
 * that carry it to canvas and screen space. Rects are cached: Refresh walks to the root, then
 * updates downwards, and stamps tell a child whether its parent's rect changed. Matrices are not
 * cached but multiplied up the parent chain on each call, from pivots that Refresh must have
 * brought up to date.
 */
#include "engine/ui/rect_transform.h"

#include "engine/ui/canvas.h"
#include "engine/ui/ui_internal.h"

#include <glm/common.hpp>
#include <glm/matrix.hpp>

#include <cmath>

namespace engine {

namespace ui_detail {

// The first stamp is 1, which leaves 0 to mean "never computed". One counter serves all callers,
// so no two changes share a stamp.
uint64_t NextLayoutStamp() {
    static uint64_t stamp = 0;
    return ++stamp;
}

// All four corners are needed because a rotation can make any of them the extreme: a 100 x 100
// rect turned by 45 degrees has bounds about 141 wide.
UiRect TransformBounds(const glm::mat3& m, const UiRect& r) {
    const glm::vec2 corners[4] = {Apply(m, r.min), Apply(m, {r.max().x, r.min.y}),
                                  Apply(m, r.max()), Apply(m, {r.min.x, r.max().y})};
    glm::vec2 lo = corners[0];
    glm::vec2 hi = corners[0];
    for (const glm::vec2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return UiRect{lo, hi - lo};
}

}  // namespace ui_detail

using namespace ui_detail;

void RectTransform::Stretch(float inset) {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    anchoredPosition = {0.0f, 0.0f};
    // The inset counts twice, once per side: in a parent 400 wide with a centred pivot, an inset
    // of 10 gives a width of 380, from 10 to 390.
    sizeDelta = {-2.0f * inset, -2.0f * inset};
}

// Looks only one level up, so a parent object without a RectTransform makes this element a root.
RectTransform* RectTransform::parentRect() const {
    const Transform* p = transform().parent();
    return p != nullptr ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
    const RectTransform* top = this;
    while (RectTransform* p = top->parentRect()) {
        top = p;
    }
    // Only the topmost element is asked, so a Canvas further down the tree is not returned.
    return top->GetComponent<Canvas>();
}

void RectTransform::RefreshFrom(RectTransform* parent) {
    const Inputs inputs{anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta};
    UiRect parentArea;
    uint64_t parentStamp = 0;
    uint64_t parentId = 0;
    Canvas* rootCanvas = parent == nullptr ? GetComponent<Canvas>() : nullptr;
    if (parent != nullptr) {
        parentArea = parent->rect_;
        parentStamp = parent->stamp_;
        parentId = parent->instanceId();
    } else if (rootCanvas != nullptr) {
        rootCanvas->Refresh();
        parentStamp = rootCanvas->stamp();
        parentId = rootCanvas->instanceId();
    }
    // The parent's id is compared as well as its stamp, so moving to another parent forces a new
    // computation.
    if (stamp_ != 0 && inputs == computedFrom_ && parentStamp == parentStamp_ &&
        parentId == parentId_) {
        return;
    }
    UiRect rect;
    glm::vec2 pivotAt;
    if (rootCanvas != nullptr) {
        // The canvas covers the screen whatever its layout fields say.
        rect.size = rootCanvas->size();
        rect.min = -pivot * rect.size;
        pivotAt = pivot * rect.size;
    } else {
        const glm::vec2 lo = parentArea.min + anchorMin * parentArea.size;
        const glm::vec2 hi = parentArea.min + anchorMax * parentArea.size;
        // Example on one axis: a parent from -200 to 200 with anchors 0.25 and 0.75 gives lo =
        // -100 and hi = 100. A sizeDelta of -20 makes the size 180, and pivot 0.5 puts min at -90
        // and the pivot at 0 plus anchoredPosition.
        rect.size = hi - lo + sizeDelta;
        rect.min = -pivot * rect.size;
        pivotAt = lo + (hi - lo) * pivot + anchoredPosition;
    }
    computedFrom_ = inputs;
    parentStamp_ = parentStamp;
    parentId_ = parentId;
    pivotInParent_ = pivotAt;
    // The stamp moves only with the rect. Changing just anchoredPosition shifts pivotInParent_, so
    // the children's cached rects stay valid.
    if (stamp_ == 0 || !(rect == rect_)) {
        rect_ = rect;
        stamp_ = NextLayoutStamp();
    }
}

void RectTransform::Refresh() {
    RectTransform* parent = parentRect();
    if (parent != nullptr) {
        // The parent goes first because RefreshFrom reads its rect_ and stamp_ directly.
        parent->Refresh();
    }
    RefreshFrom(parent);
}

UiRect RectTransform::rect() {
    Refresh();
    return rect_;
}

glm::vec2 RectTransform::pivotInParent() {
    Refresh();
    return pivotInParent_;
}

glm::mat3 RectTransform::localMatrix() const {
    const Transform& t = transform();
    const glm::quat& q = t.localRotation();
    const glm::vec3& s = t.localScale();
    const glm::vec3 x = q * glm::vec3(1, 0, 0);
    const glm::vec3 y = q * glm::vec3(0, 1, 0);
    glm::mat3 m(1.0f);
    // The columns are the rotated, scaled x and y axes and then the translation; z is dropped
    // throughout.
    m[0] = glm::vec3(glm::vec2(x) * s.x, 0.0f);
    m[1] = glm::vec3(glm::vec2(y) * s.y, 0.0f);
    m[2] = glm::vec3(pivotInParent_ + glm::vec2(t.localPosition()), 1.0f);
    return m;
}

glm::mat3 RectTransform::ComputeCanvasMatrix() {
    RectTransform* parent = parentRect();
    if (parent == nullptr) {
        // A root canvas ignores its Transform: shifting by its pivot alone puts the lower-left
        // corner at the origin.
        return GetComponent<Canvas>() != nullptr ? Translation(pivotInParent_) : localMatrix();
    }
    return parent->ComputeCanvasMatrix() * localMatrix();
}

glm::mat3 RectTransform::canvasMatrix() {
    Refresh();
    return ComputeCanvasMatrix();
}

UiRect RectTransform::canvasRect() {
    Refresh();
    return TransformBounds(ComputeCanvasMatrix(), rect_);
}

UiRect RectTransform::screenRect() {
    Refresh();
    Canvas* c = canvas();
    if (c == nullptr) {
        // With no canvas there is no screen mapping, so the bounds stay in the root's space.
        return TransformBounds(ComputeCanvasMatrix(), rect_);
    }
    const glm::mat3 toScreen = CanvasToScreenMatrix(c->scale(), c->screenSize().y);
    return TransformBounds(toScreen * ComputeCanvasMatrix(), rect_);
}

bool RectTransform::ScreenToLocal(const glm::vec2& screenPoint, glm::vec2& local) {
    Canvas* c = canvas();
    if (c == nullptr) {
        return false;
    }
    Refresh();
    const glm::mat3 m = ComputeCanvasMatrix();
    // A scale of zero on either axis leaves no inverse; `local` is then untouched.
    if (std::abs(glm::determinant(m)) < 1e-12f) {
        return false;
    }
    local = Apply(glm::inverse(m), c->ScreenToCanvas(screenPoint));
    return true;
}

}  // namespace engine
