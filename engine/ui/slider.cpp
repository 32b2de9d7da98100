/*
 * Maps a pointer position along the slider's rect to a value and shows it through the anchors of
 * the fill and handle. Presses and drags meet in SetFromScreen, which calls SetValue to snap,
 * store, show and notify, in that order.
 */
#include "engine/ui/slider.h"

#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Slider::Snap(float v) const {
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (step > 0.0f) {
        // Rounds to the nearest step, then caps at the upper end: from 0 to 1 with step 0.6, 0.5
        // gives 0.6, while 1 rounds to 1.2 and is cut to 1.
        v = std::min(hi, lo + std::round((v - lo) / step) * step);
    }
    return v;
}

float Slider::normalizedValue() const {
    const float span = maxValue - minValue;
    // Equal ends would divide by zero, so they read as 0.
    return span == 0.0f ? 0.0f : std::clamp((value - minValue) / span, 0.0f, 1.0f);
}

void Slider::SetValue(float v, bool notify) {
    const float snapped = Snap(v);
    const bool changed = snapped != value;
    value = snapped;
    ShowValue();
    if (changed && notify) {
        onValueChanged.Raise(value);
    }
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    SetFromScreen(e.position);
}

void Slider::SetFromScreen(const glm::vec2& screenPoint) {
    RectTransform* own = gameObject().GetComponent<RectTransform>();
    glm::vec2 local;
    if (!IsInteractable() || own == nullptr || !own->ScreenToLocal(screenPoint, local)) {
        return;
    }
    const UiRect r = own->rect();
    if (r.size.x <= 0.0f) {
        return;
    }
    const float t = std::clamp((local.x - r.min.x) / r.size.x, 0.0f, 1.0f);
    // A quarter of the way from 10 to 20 gives 12.5 before snapping.
    SetValue(minValue + t * (maxValue - minValue));
}

void Slider::ShowValue() {
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        fill->anchorMin = {0.0f, fill->anchorMin.y};
        fill->anchorMax = {t, fill->anchorMax.y};
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->anchorMin = {t, handle->anchorMin.y};
        handle->anchorMax = {t, handle->anchorMax.y};
    }
}

}  // namespace engine
