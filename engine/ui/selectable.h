// Selectable: the shared part of Button and Toggle: interactable (also false while a canvas
// group above says so, or while the component is disabled), the colour transition that tints
// the target graphic normal, pressed or disabled, and the press animation: held, the widget
// shrinks to pressScale; let go, it springs back past its size and settles (unscaled time). The
// animation multiplies whatever scale the widget has, so a screen's own scale tweens still
// apply; a release is judged against the widget at its rest size (EventSystem), so a finger
// near the edge of a shrunk button still clicks it. A non-interactable selectable still
// catches pointers (nothing behind it gets them) but ignores them.
// Button raises onClick on a click; Toggle flips isOn and raises onValueChanged, showing its
// `graphic` (the check mark) only while on.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/pointer_events.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Graphic;

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable = true;
    // The graphic tinted by the transition; empty: the Graphic on this object.
    Ref<Graphic> targetGraphic;
    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // Size while held, a fraction of the rest size in (0, 1]; 1: no press animation.
    float pressScale = 0.92f;
    static constexpr float kPressSeconds = 0.08f;
    static constexpr float kReleaseSeconds = 0.45f;

    bool IsInteractable() const;
    // Held down by at least one pointer that pressed it while interactable.
    bool isPressed() const { return presses_ > 0; }
    // The press animation's factor on the rest scale now (1 at rest).
    float pressFactor() const { return factor_; }
    // The widget's scale without the press animation.
    glm::vec3 restScale() const;

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void LateUpdate() override;
    void OnDisable() override;

protected:
    void ApplyTint();

private:
    void AnimateTo(float factor, float seconds, bool spring);
    void StepPressAnimation(float dt);
    void WriteScale();

    int presses_ = 0;
    float factor_ = 1.0f;
    float from_ = 1.0f;
    float to_ = 1.0f;
    float elapsed_ = 0.0f;
    float seconds_ = 0.0f;
    bool spring_ = false;
    bool animating_ = false;
    glm::vec3 base_{1.0f};     // the rest scale the factor multiplies
    glm::vec3 written_{1.0f};  // what the animation last wrote; anything else is a new rest
};

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(const PointerEventData& e) override;
};

class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool isOn = true;
    Ref<Graphic> graphic;  // shown while on
    Event<bool> onValueChanged;

    // Sets the state; raises onValueChanged when it changed and `notify` is set.
    void SetIsOn(bool on, bool notify = true);

    void Start() override { ShowState(); }
    void OnPointerClick(const PointerEventData& e) override;

private:
    void ShowState();
};

}  // namespace engine
