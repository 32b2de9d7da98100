/*
 * Turns the registered canvases into one draw list and finds the graphic under a screen point.
 * Render hashes what the drawing depends on and rebuilds the list only when that hash or the font
 * atlas version differs from the last build. HashElement, DrawElement and HitElement walk the same
 * tree of RectTransforms and must agree on what is hidden; a property that affects drawing but is
 * not hashed would leave an old picture on screen. Drawing goes through the canvases in sorted
 * order and hit testing goes through them backwards, so the topmost graphic wins.
 */
#include "engine/ui/ui_system.h"

#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mesh_writer.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_internal.h"

#include <glm/matrix.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>
#include <typeinfo>

namespace engine {

using namespace ui_detail;

namespace {

// Unique across lists, so a list made where a dropped one lived never looks uploaded.
std::atomic<uint64_t> g_nextListRevision{1};

// The first enabled group counts; a disabled one is passed over. HashElement must pick the same
// one.
const CanvasGroup* EnabledGroup(const GameObject& o) {
    for (const auto& c : o.components()) {
        const auto* g = dynamic_cast<const CanvasGroup*>(c.get());
        if (g != nullptr && g->enabled()) {
            return g;
        }
    }
    return nullptr;
}

Graphic* EnabledGraphic(const GameObject& o) {
    for (const auto& c : o.components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (g != nullptr && g->enabled()) {
            return g;
        }
    }
    return nullptr;
}

// Rects that do not overlap give a zero size, not a negative one: x ranges 0 to 100 and 120 to 200
// give x 120 and width 0.
UiClipRect Intersect(const UiClipRect& a, const UiClipRect& b) {
    const int x0 = std::max(a.x, b.x);
    const int y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.width, b.x + b.width);
    const int y1 = std::min(a.y + a.height, b.y + b.height);
    return UiClipRect{x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

// Rounds outwards so that partly covered pixels stay visible: 10.4 to 20.2 becomes 10 to 21, a
// width of 11.
UiClipRect ToClip(const UiRect& screen) {
    const int x0 = int(std::floor(screen.min.x));
    const int y0 = int(std::floor(screen.min.y));
    const int x1 = int(std::ceil(screen.max().x));
    const int y1 = int(std::ceil(screen.max().y));
    return UiClipRect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

UiSystem::UiSystem(const UiCapacity& capacity) {
    list_.vertices.reserve(size_t(capacity.vertices));
    list_.indices.reserve(size_t(capacity.indices));
    list_.commands.reserve(size_t(capacity.commands));
    canvases_.reserve(size_t(capacity.canvases));
    // Stores the capacity really obtained, which reserve may make larger than asked, as the
    // baseline for WarnOnGrowth.
    reserved_[0] = list_.vertices.capacity();
    reserved_[1] = list_.indices.capacity();
    reserved_[2] = list_.commands.capacity();
}

UiSystem::~UiSystem() = default;

UiSystem* UiSystem::Current() {
    return World::HasCurrent() ? World::Current().GetSystem<UiSystem>() : nullptr;
}

void UiSystem::SetScreenSize(const glm::ivec2& pixels) {
    if (pixels.x <= 0 || pixels.y <= 0) {
        EngineLogWarning("UiSystem: screen size " + std::to_string(pixels.x) + " x " +
                         std::to_string(pixels.y) + " refused; keeping " +
                         std::to_string(screen_.x) + " x " + std::to_string(screen_.y));
        return;
    }
    screen_ = pixels;
}

void UiSystem::AddCanvas(Canvas* canvas) {
    // A canvas added twice would be drawn twice.
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) {
        canvases_.push_back(canvas);
    }
}

void UiSystem::RemoveCanvas(Canvas* canvas) {
    // erase keeps the enabling order of the others, which breaks sortOrder ties.
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), canvas), canvases_.end());
}

void UiSystem::SortCanvases() {
    // Insertion sort: stable, in place (std::stable_sort may allocate), and the list is short
    // and almost always sorted already.
    for (size_t i = 1; i < canvases_.size(); ++i) {
        Canvas* c = canvases_[i];
        size_t j = i;
        // The strict comparison leaves equal orders in place: 5a, 1, 5b becomes 1, 5a, 5b.
        for (; j > 0 && canvases_[j - 1]->sortOrder > c->sortOrder; --j) {
            canvases_[j] = canvases_[j - 1];
        }
        canvases_[j] = c;
    }
}

void UiSystem::Render() {
    if (!drawListWanted_) {
        return;
    }
    const uint64_t inputs = HashDrawInputs();
    // built_ forces the first build. The atlas version is checked apart from the hash because
    // glyphs can be baked without any element changing.
    if (built_ && inputs == builtFrom_ && fonts_.version() == builtFontVersion_) {
        return;
    }
    BuildDrawList();
    builtFrom_ = inputs;
    // Building may bake glyphs: the atlas as it is now is what the list was built with.
    builtFontVersion_ = fonts_.version();
}

uint64_t UiSystem::HashDrawInputs() {
    UiStateHash hash;
    hash.Add(screen_);
    hash.Add(fonts_.textScale());
    hash.Add(style_.panelCornerRadius);
    hash.Add(style_.panelShadows);
    hash.Add(style_.textShadows);
    // Sorting first makes the hash depend on the drawing order, so a changed sortOrder causes a
    // rebuild only if it moves a canvas past another.
    SortCanvases();
    for (Canvas* canvas : canvases_) {
        RectTransform* root = canvas->GetComponent<RectTransform>();
        if (root == nullptr || root->parentRect() != nullptr) {
            continue;
        }
        hash.Add(canvas);
        hash.Add(canvas->scale());
        HashElement(*root, hash);
    }
    return hash.value();
}

void UiSystem::HashElement(RectTransform& rt, UiStateHash& hash) {
    GameObject& o = rt.gameObject();
    // The address stands for the element's identity, so swapping two otherwise equal siblings
    // still changes the hash.
    hash.Add(&rt);
    // A hidden element adds only this flag: changes below it cost no rebuild, while showing it
    // again flips the flag.
    if (!o.activeSelf() || !rt.enabled()) {
        hash.Add(false);
        return;
    }
    hash.Add(true);
    hash.Add(rt.anchorMin);
    hash.Add(rt.anchorMax);
    hash.Add(rt.pivot);
    hash.Add(rt.anchoredPosition);
    hash.Add(rt.sizeDelta);
    const Transform& t = o.transform();
    hash.Add(t.localPosition());
    hash.Add(t.localRotation());
    hash.Add(t.localScale());
    // One pass over the components, as drawing would find them: the first enabled group and
    // graphic, and any mask.
    const CanvasGroup* group = nullptr;
    const Graphic* graphic = nullptr;
    bool mask = false;
    for (const auto& c : o.components()) {
        const Component* component = c.get();
        if (component == &rt) {
            continue;
        }
        // Exact type checks, where drawing uses dynamic_cast and GetComponent; the two agree as
        // long as nothing derives from CanvasGroup or RectMask.
        if (typeid(*component) == typeid(CanvasGroup)) {
            if (group == nullptr && component->enabled()) {
                group = static_cast<const CanvasGroup*>(component);
            }
        } else if (typeid(*component) == typeid(RectMask)) {
            mask = true;
        } else if (graphic == nullptr && component->enabled()) {
            graphic = dynamic_cast<const Graphic*>(component);
        }
    }
    if (group != nullptr) {
        hash.Add(group->alpha);
        // The alpha is hashed before leaving, so a fade back in from zero is noticed.
        if (!(group->alpha > 0.0f)) {
            return;  // nothing below draws
        }
    }
    if (graphic != nullptr) {
        hash.Add(graphic);
        graphic->HashDrawState(hash);
    }
    hash.Add(mask);
    hash.Add(t.childCount());
    for (int i = 0; i < t.childCount(); ++i) {
        if (auto* child = t.GetChild(i)->gameObject().GetComponent<RectTransform>()) {
            HashElement(*child, hash);
        }
    }
}

void UiSystem::BuildDrawList() {
    ++builds_;
    built_ = true;
    list_.Clear();
    // A fresh revision on each build tells a user of the list that its contents changed.
    list_.revision = g_nextListRevision++;
    list_.screenSize = screen_;
    SortCanvases();
    const UiClipRect screenClip{0, 0, screen_.x, screen_.y};
    for (Canvas* canvas : canvases_) {
        RectTransform* root = canvas->GetComponent<RectTransform>();
        if (root == nullptr || root->parentRect() != nullptr) {
            continue;  // nested canvases are drawn by their outer canvas
        }
        DrawElement(*root, nullptr, glm::mat3(1.0f), 1.0f, screenClip, canvas->scale());
    }
    // After drawing: a text in a font not used before bakes it (and may grow the atlas).
    list_.fontAtlas =
        UiAtlasImage{fonts_.pixels(), fonts_.width(), fonts_.height(), fonts_.version()};
    WarnOnGrowth();
}

// Draws parents before children. `alpha` and `clip` are passed by value, so what a group or mask
// does to them reaches this element's subtree but not its siblings.
void UiSystem::DrawElement(RectTransform& rt, RectTransform* parent, const glm::mat3& parentMatrix,
                           float alpha, UiClipRect clip, float scale) {
    GameObject& o = rt.gameObject();
    if (!o.activeSelf() || !rt.enabled()) {
        return;
    }
    // Must come before rect_, pivotInParent_ and localMatrix() are read, and after the parent's
    // own refresh, which the walk from the root down ensures.
    rt.RefreshFrom(parent);
    // A root is only moved to its pivot; its local matrix is not applied.
    const glm::mat3 matrix =
        parent != nullptr ? parentMatrix * rt.localMatrix() : Translation(rt.pivotInParent_);
    if (const CanvasGroup* group = EnabledGroup(o)) {
        // Nested groups multiply: 0.5 inside 0.5 draws at 0.25.
        alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
    }
    if (!(alpha > 0.0f)) {
        return;  // nothing below can show
    }
    // Scales and flips y last: with scale 2 on a screen 1080 tall, canvas point (10, 20) lands at
    // (20, 1040).
    const glm::mat3 toScreen = CanvasToScreenMatrix(scale, float(screen_.y)) * matrix;
    if (Graphic* g = EnabledGraphic(o)) {
        UiMeshWriter writer(list_, fonts_, style_);
        writer.BeginElement(toScreen, clip, alpha, scale);
        g->Populate(writer, rt.rect_);
    }
    // Narrowed after the element's own graphic is drawn, so a mask cuts its children but not
    // itself. The clip is an upright pixel rect, so a rotated mask clips to its bounds.
    if (o.GetComponent<RectMask>() != nullptr) {
        clip = Intersect(clip, ToClip(TransformBounds(toScreen, rt.rect_)));
        if (clip.width == 0 || clip.height == 0) {
            return;
        }
    }
    const Transform& t = o.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        if (auto* child = t.GetChild(i)->gameObject().GetComponent<RectTransform>()) {
            DrawElement(*child, &rt, matrix, alpha, clip, scale);
        }
    }
}

Graphic* UiSystem::Raycast(const glm::vec2& screenPoint) {
    // A press may arrive before this frame's Render, so the order is brought up to date here as
    // well.
    SortCanvases();
    for (size_t i = canvases_.size(); i-- > 0;) {
        Canvas* canvas = canvases_[i];
        RectTransform* root = canvas->GetComponent<RectTransform>();
        if (root == nullptr || root->parentRect() != nullptr) {
            continue;
        }
        const glm::vec2 p = canvas->ScreenToCanvas(screenPoint);
        if (Graphic* hit = HitElement(*root, nullptr, glm::mat3(1.0f), p)) {
            return hit;
        }
    }
    return nullptr;
}

// Asks the children first and the element itself last, the reverse of drawing. A group that blocks
// no raycasts removes its whole subtree from the test.
Graphic* UiSystem::HitElement(RectTransform& rt, RectTransform* parent,
                              const glm::mat3& parentMatrix, const glm::vec2& canvasPoint) {
    GameObject& o = rt.gameObject();
    if (!o.activeSelf() || !rt.enabled()) {
        return nullptr;
    }
    const CanvasGroup* group = EnabledGroup(o);
    // A faded-out group is hidden: like drawing, hitting skips it and all below it, so an
    // invisible control never takes a press meant for what shows under it.
    if (group != nullptr && (!group->blocksRaycasts || !(group->alpha > 0.0f))) {
        return nullptr;
    }
    // Refreshed here too, so hits use the current layout even if nothing has been drawn since it
    // changed.
    rt.RefreshFrom(parent);
    const glm::mat3 matrix =
        parent != nullptr ? parentMatrix * rt.localMatrix() : Translation(rt.pivotInParent_);
    // The inverse below divides by the determinant, so a matrix this close to singular has to
    // leave first.
    if (std::abs(glm::determinant(matrix)) < 1e-12f) {
        return nullptr;  // scaled to nothing: neither it nor its children can be hit
    }
    const glm::vec2 local = Apply(glm::inverse(matrix), canvasPoint);
    // Tested in the element's own space, so rotation is taken into account. A point outside the
    // mask rules out the children only; the element's own graphic is still asked below, as it is
    // drawn unclipped.
    const bool masked = o.GetComponent<RectMask>() != nullptr && !rt.rect_.Contains(local);
    if (!masked) {
        // Later children are drawn on top, so they are asked first.
        const Transform& t = o.transform();
        for (int i = t.childCount(); i-- > 0;) {
            if (auto* child = t.GetChild(i)->gameObject().GetComponent<RectTransform>()) {
                if (Graphic* hit = HitElement(*child, &rt, matrix, canvasPoint)) {
                    return hit;
                }
            }
        }
    }
    Graphic* g = EnabledGraphic(o);
    if (g != nullptr && g->raycastTarget && g->HitTest(local, rt.rect_)) {
        return g;
    }
    return nullptr;
}

// Warns once per growth: after going from 1000 to 1500 the baseline becomes 1500, and nothing more
// is logged until that is exceeded.
void UiSystem::WarnOnGrowth() {
    const size_t now[3] = {list_.vertices.capacity(), list_.indices.capacity(),
                           list_.commands.capacity()};
    static constexpr const char* kNames[3] = {"vertices", "indices", "commands"};
    for (int i = 0; i < 3; ++i) {
        if (now[i] > reserved_[i]) {
            EngineLogWarning(std::string("UI draw list grew to ") + std::to_string(now[i]) + " " +
                             kNames[i] + "; raise UiCapacity to keep frames allocation-free");
            reserved_[i] = now[i];
        }
    }
}

}  // namespace engine
