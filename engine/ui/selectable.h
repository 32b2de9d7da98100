// Selectable: the shared part of Button and Toggle: interactable (also false while a canvas
// group above says so, or while the component is disabled), and the colour transition that
// tints the target graphic normal, pressed or disabled. A non-interactable selectable still
// catches pointers (nothing behind it gets them) but ignores them.
// Button raises onClick on a click; Toggle flips isOn and raises onValueChanged, showing its
// `graphic` (the check mark) only while on.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/pointer_events.h"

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

    bool IsInteractable() const;
    // Held down by at least one pointer that pressed it while interactable.
    bool isPressed() const { return presses_ > 0; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void LateUpdate() override { ApplyTint(); }
    void OnDisable() override;

protected:
    void ApplyTint();

private:
    int presses_ = 0;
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
