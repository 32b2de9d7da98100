/*
 * Turns a finger's grab, drag and release, or the positions held in external_, into axes. Grab
 * fixes the centre and hands over to Drag, which stores the handle as an offset cut to the range;
 * Axes divides that offset by the range on each call. Release clears finger and offset, and
 * SetDef, Disable and ResetPlacement all run it.
 */
#include "engine/input/joystick.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {

JoystickDef LeftHalfStick(int width, int height) {
    JoystickDef def;
    def.area = ScreenRect{{0.0f, 0.0f}, {float(width) * 0.5f, float(height)}};
    def.restCenter = {float(width) * 0.15f, float(height) * 0.25f};
    def.handleRange = float(height) * 0.1f;
    return def;
}

void Joystick::SetDef(const JoystickDef& def) {
    def_ = def;
    def_.handleRange = std::max(def_.handleRange, 1.0f);
    ResetPlacement();
}

glm::vec2 Joystick::Axes() const {
    if (!enabled_) {
        return glm::vec2(0.0f);
    }
    if (finger_ >= 0) {
        // An offset of (30, 40) over a range of 100 gives (0.3, 0.4), length 0.5. The floor of 1
        // matters here because the constructor, unlike SetDef, stores its def as given.
        glm::vec2 a = handle_ / std::max(def_.handleRange, 1.0f);
        const float length = glm::length(a);
        if (length <= def_.deadZone) {
            // A held finger at rest still hides the keyboard and gamepad: external_ is not
            // reached.
            return glm::vec2(0.0f);
        }
        return length > 1.0f ? a / length : a;
    }
    for (const glm::vec2& e : external_) {
        if (e.x != 0.0f || e.y != 0.0f) {
            return glm::clamp(e, glm::vec2(-1.0f), glm::vec2(1.0f));
        }
    }
    return glm::vec2(0.0f);
}

void Joystick::Disable() {
    enabled_ = false;
    Release();
}

void Joystick::ResetPlacement() {
    Release();
    center_ = def_.restCenter;
}

void Joystick::Grab(int finger, glm::vec2 position) {
    finger_ = finger;
    // Set before Drag, which measures from it: a floating stick starts at 0, a fixed one may start
    // deflected.
    center_ = def_.floating ? position : def_.restCenter;
    Drag(position);
}

void Joystick::Drag(glm::vec2 position) {
    handle_ = position - center_;
    const float length = glm::length(handle_);
    if (length > def_.handleRange) {
        // With a range of 100, (300, 400) has length 500 and becomes (60, 80).
        handle_ *= def_.handleRange / length;
    }
}

void Joystick::Release() {
    finger_ = -1;
    handle_ = glm::vec2(0.0f);
    center_ = def_.restCenter;
}

}  // namespace engine
