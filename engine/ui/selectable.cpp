#include "engine/ui/selectable.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && GroupsAllowInteraction(*this);
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (IsInteractable()) {
        ++presses_;
        ApplyTint();
    }
}

void Selectable::OnPointerUp(const PointerEventData&) {
    if (presses_ > 0) {
        --presses_;
        ApplyTint();
    }
}

void Selectable::OnDisable() {
    presses_ = 0;
    ApplyTint();
}

void Selectable::ApplyTint() {
    Graphic* g = targetGraphic.Get();
    if (g == nullptr) {
        g = GetComponent<Graphic>();
    }
    if (g == nullptr) {
        return;
    }
    g->tint = !IsInteractable() ? disabledColor : isPressed() ? pressedColor : normalColor;
}

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) {
        onClick.Raise();
    }
}

void Toggle::SetIsOn(bool on, bool notify) {
    const bool changed = on != isOn;
    isOn = on;
    ShowState();
    if (changed && notify) {
        onValueChanged.Raise(isOn);
    }
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) {
        SetIsOn(!isOn);
    }
}

void Toggle::ShowState() {
    if (Graphic* g = graphic.Get()) {
        g->SetEnabled(isOn);
    }
}

}  // namespace engine
