// ButtonPresser: taps UI buttons the way a finger does: down on the button's centre for one
// frame, up the next, through Input, so the UI's own routing decides what the tap hits (a
// covered or moving button is missed as a person would miss it).
#pragma once

#include "engine/input/scripted_input.h"

#include <glm/vec2.hpp>

namespace engine {
class Button;
class Input;
}  // namespace engine

namespace brakko {

class ButtonPresser {
public:
    static constexpr int64_t kFinger = 7;  // apart from the look pad's finger

    ButtonPresser(engine::Input& input, engine::ScriptedInput& script)
        : input_(input), script_(script) {}

    // Starts a tap on `button` when it is shown and interactable; false otherwise, or while a
    // tap is under way.
    bool Tap(engine::Button* button);
    // Lifts the finger of a tap begun at the last step; true while a tap was under way.
    bool Step();
    bool busy() const { return down_; }

private:
    engine::Input& input_;
    engine::ScriptedInput& script_;
    bool down_ = false;
    glm::vec2 at_{0.0f};
};

}  // namespace brakko
