/*
 * Turns the screen's pixel size into a scale and a size in canvas units, and converts points
 * between the two spaces. Nothing announces a resize: the public getters and conversions call
 * Refresh first, which recomputes from the UiSystem's current screen size and takes a new layout
 * stamp only on a change. stamp() alone does not refresh, so it reports the state as of the last
 * Refresh.
 */
#include "engine/ui/canvas.h"

#include "engine/core/log.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_internal.h"
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

void Canvas::OnEnable() {
    system_ = UiSystem::Current();
    if (system_ == nullptr) {
        EngineLogError("Canvas '" + gameObject().name() +
                       "': the World has no UiSystem; the canvas is not drawn");
        return;
    }
    system_->AddCanvas(this);
}

void Canvas::OnDisable() {
    if (system_ != nullptr) {
        system_->RemoveCanvas(this);
    }
}

void Canvas::Refresh() {
    // A canvas that joined no system still gets usable numbers: it tries the current system, then
    // falls back to a 1 x 1 screen.
    UiSystem* system = system_ != nullptr ? system_ : UiSystem::Current();
    const glm::ivec2 pixels = system != nullptr ? system->screenSize() : glm::ivec2(1, 1);
    const glm::vec2 screen(pixels);
    float scale = 1.0f;
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) {
        scale = scaleFactor > 0.0f ? scaleFactor : 1.0f;
    } else if (scaleMode == CanvasScaleMode::FitReference && referenceResolution.x > 0.0f &&
               referenceResolution.y > 0.0f) {
        scale = std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
    } else if (referenceResolution.x > 0.0f && referenceResolution.y > 0.0f) {
        // Blending the logarithms keeps a 2x wider screen and a 2x taller one symmetric.
        const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
        // Reference 1080 x 1920 on a 2160 x 1920 screen gives logarithms 1 and 0; a match of 0.5
        // yields 2^0.5, about 1.41. A 1080 x 3840 screen gives the same.
        const float logWidth = std::log2(screen.x / referenceResolution.x);
        const float logHeight = std::log2(screen.y / referenceResolution.y);
        scale = std::exp2(logWidth + (logHeight - logWidth) * match);
    }
    const glm::vec2 size = screen / scale;
    // Stamp 0 means never computed, so the first call always takes a stamp, even if the results
    // equal the defaults.
    if (stamp_ == 0 || scale != scale_ || size != size_ || screen != screen_) {
        scale_ = scale;
        size_ = size;
        screen_ = screen;
        stamp_ = ui_detail::NextLayoutStamp();
    }
}

uint64_t Canvas::stamp() {
    return stamp_;
}

float Canvas::scale() {
    Refresh();
    return scale_;
}

glm::vec2 Canvas::size() {
    Refresh();
    return size_;
}

glm::vec2 Canvas::screenSize() {
    Refresh();
    return screen_;
}

glm::vec2 Canvas::ScreenToCanvas(const glm::vec2& screen) {
    Refresh();
    // The flip happens in pixels, before the division: on a screen 1080 high at scale 0.5, pixel
    // (100, 80) becomes (200, 2000).
    return glm::vec2(screen.x, screen_.y - screen.y) / scale_;
}

glm::vec2 Canvas::CanvasToScreen(const glm::vec2& canvasPoint) {
    Refresh();
    return glm::vec2(canvasPoint.x * scale_, screen_.y - canvasPoint.y * scale_);
}

// Walks from the component's own object up to the root. One enabled, non-interactable group
// anywhere on the way blocks it, and a nearer interactable group cannot lift that.
bool GroupsAllowInteraction(const Component& component) {
    for (const Transform* t = &component.transform(); t != nullptr; t = t->parent()) {
        for (const auto& c : t->gameObject().components()) {
            const auto* group = dynamic_cast<const CanvasGroup*>(c.get());
            if (group != nullptr && group->enabled() && !group->interactable) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace engine
