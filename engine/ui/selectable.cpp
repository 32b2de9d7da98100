/*
 * Drives the tint and the press animation of pressable widgets, and the click handling of Button
 * and Toggle. Pointer events change a press count and start an animation; LateUpdate then
 * refreshes the tint and steps the animation. The animation owns only a factor on the scale, and
 * restScale separates that factor from scales set elsewhere.
 */
#include "engine/ui/selectable.h"

#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/tween/ease.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

#include <algorithm>

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && GroupsAllowInteraction(*this);
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (IsInteractable()) {
        ++presses_;
        ApplyTint();
        AnimateTo(pressScale, kPressSeconds, false);
    }
}

void Selectable::OnPointerUp(const PointerEventData&) {
    // A press made while not interactable was never counted, so its release must not take the
    // count below zero.
    if (presses_ > 0) {
        --presses_;
        ApplyTint();
        if (presses_ == 0) {
            AnimateTo(1.0f, kReleaseSeconds, true);
        }
    }
}

void Selectable::OnDisable() {
    presses_ = 0;
    ApplyTint();
    // Hidden mid-press, it comes back at its rest size.
    if (factor_ != 1.0f) {
        // Must be read before factor_ is reset: at a factor of 1 restScale returns the current,
        // shrunken scale.
        const glm::vec3 rest = restScale();
        factor_ = 1.0f;
        animating_ = false;
        transform().SetLocalScale(rest);
    }
}

void Selectable::LateUpdate() {
    ApplyTint();
    if (animating_) {
        StepPressAnimation(Time::unscaledDeltaTime());
    }
}

glm::vec3 Selectable::restScale() const {
    const glm::vec3& now = transform().localScale();
    return factor_ != 1.0f && now == written_ ? base_ : now;
}

void Selectable::AnimateTo(float factor, float seconds, bool spring) {
    factor = std::clamp(factor, 0.01f, 1.0f);
    if (factor == factor_ && !animating_) {
        return;
    }
    base_ = restScale();
    // Starting from the current factor lets a release in mid-press turn round without a jump.
    from_ = factor_;
    to_ = factor;
    elapsed_ = 0.0f;
    seconds_ = seconds;
    spring_ = spring;
    animating_ = true;
}

void Selectable::StepPressAnimation(float dt) {
    // Someone else set the scale (a screen's tween): that is the new rest size.
    base_ = restScale();
    elapsed_ += dt;
    const float k = seconds_ > 0.0f ? std::min(elapsed_ / seconds_, 1.0f) : 1.0f;
    const float eased = EaseValue(spring_ ? Ease::OutElastic : Ease::OutQuad, k);
    // The end value is assigned exactly, since restScale and AnimateTo compare factor_ for
    // equality; a rounding error would keep the widget from counting as at rest.
    factor_ = k >= 1.0f ? to_ : from_ + (to_ - from_) * eased;
    animating_ = k < 1.0f;
    WriteScale();
}

void Selectable::WriteScale() {
    written_ = base_ * factor_;
    transform().SetLocalScale(written_);
}

void Selectable::ApplyTint() {
    Graphic* g = targetGraphic.Get();
    if (g == nullptr) {
        g = GetComponent<Graphic>();
    }
    if (g == nullptr) {
        return;
    }
    // Disabled wins over pressed, so a widget switched off while held shows the disabled colour.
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
    // The state and the graphic are updated before the event, so listeners see the new value.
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
