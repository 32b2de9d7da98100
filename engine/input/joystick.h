// Joystick: an on-screen stick, registered with Input under a name ("Movement"). A finger that
// lands in its area grabs it; with floating placement the stick centres where the finger landed,
// otherwise at its rest centre. Axes run -1 to 1: the handle's offset over handleRange pixels,
// clamped to the unit circle, and 0 inside the dead zone. Without a finger the keyboard's then
// the gamepad's position for it are read. A disabled stick reads 0 and lets go of its finger.
#pragma once

#include "engine/input/input_event.h"

#include <array>
#include <string>

namespace engine {

struct JoystickDef {
    ScreenRect area;          // where a finger may grab it
    glm::vec2 restCenter{0};  // where it is drawn when no finger holds it
    float handleRange = 100;  // pixels of handle travel for full deflection, > 0
    float deadZone = 0.1f;    // 0 to 1, a fraction of handleRange
    bool floating = true;
    int order = 0;  // among screen regions; higher is on top
};

// A floating stick on the left half of a `width` × `height` pixel screen.
JoystickDef LeftHalfStick(int width, int height);

class Joystick {
public:
    Joystick(std::string name, const JoystickDef& def) : name_(std::move(name)), def_(def) {
        center_ = def.restCenter;
    }

    const std::string& name() const { return name_; }
    const JoystickDef& def() const { return def_; }
    void SetDef(const JoystickDef& def);

    float Horizontal() const { return Axes().x; }
    float Vertical() const { return Axes().y; }
    glm::vec2 Axes() const;

    bool enabled() const { return enabled_; }
    void Enable() { enabled_ = true; }
    void Disable();
    bool isHeld() const { return finger_ >= 0; }
    // Where it is drawn: the centre and the handle, in screen pixels.
    glm::vec2 center() const { return center_; }
    glm::vec2 handlePosition() const { return center_ + handle_; }
    // Lets go and returns to the rest centre (after a pause or a change of screen size).
    void ResetPlacement();

private:
    friend class Input;
    void Grab(int finger, glm::vec2 position);
    void Drag(glm::vec2 position);
    void Release();

    std::string name_;
    JoystickDef def_;
    glm::vec2 center_{0.0f};
    glm::vec2 handle_{0.0f};  // offset from the centre, pixels
    std::array<glm::vec2, size_t(StickSource::Count)> external_{};
    int finger_ = -1;
    bool enabled_ = true;
};

}  // namespace engine
