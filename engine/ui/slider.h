// Slider: a horizontal value between minValue and maxValue that a press or a drag sets from
// where the pointer is along the slider's own rect. `fillRect` (anchored at the left) stretches
// to the value and `handleRect` sits at its end. Values are clamped and, with `step` > 0,
// snapped to whole steps from minValue. onValueChanged is raised only when the value changes.
#pragma once

#include "engine/ui/selectable.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public IBeginDragHandler, public IDragHandler {
public:
    // A slider follows the finger; it does not shrink under it.
    Slider() { pressScale = 1.0f; }

    float minValue = 0.0f;
    float maxValue = 1.0f;
    float step = 0.0f;
    float value = 1.0f;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Event<float> onValueChanged;

    // Clamps and snaps `v`, shows it, and raises onValueChanged when it changed and `notify`.
    void SetValue(float v, bool notify = true);
    // Where the value sits between the ends, 0..1.
    float normalizedValue() const;

    void Start() override { ShowValue(); }
    void OnPointerDown(const PointerEventData& e) override;
    void OnBeginDrag(const PointerEventData& e) override { SetFromScreen(e.position); }
    void OnDrag(const PointerEventData& e) override { SetFromScreen(e.position); }

private:
    float Snap(float v) const;
    void SetFromScreen(const glm::vec2& screenPoint);
    void ShowValue();
};

}  // namespace engine
