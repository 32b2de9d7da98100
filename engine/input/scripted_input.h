// ScriptedInput: drives Input the way a player would, for tests and the headless autopilot.
// Every call pushes the same raw events a device source pushes; they apply at the next frame.
// Pointer ids are the script's own choice (any number but kMousePointer).
#pragma once

#include "engine/input/input.h"

#include <string_view>

namespace engine {

class ScriptedInput {
public:
    explicit ScriptedInput(Input& input) : input_(input) {}

    void TouchBegan(int64_t pointer, glm::vec2 position);
    void TouchMoved(int64_t pointer, glm::vec2 position);
    void TouchEnded(int64_t pointer, glm::vec2 position);
    void CancelAll();
    void KeyDown(Key key);
    void KeyUp(Key key);
    // A keyboard or gamepad position for the stick named `stick`; zero lets go.
    void SetStick(std::string_view stick, StickSource source, glm::vec2 axes);

private:
    Input& input_;
};

}  // namespace engine
