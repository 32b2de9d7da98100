// KeyBindings: which keyboard key and which game-controller button perform each of the player's
// actions. Codes are SDL scancodes and SDL controller buttons (-1: none). The arrow keys always
// move as well, and Escape and the phone's back key always pause, so no binding can leave the
// player without a way to move or to reach the settings. A key or button is bound to one action
// at most: binding it elsewhere takes it from its old action.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace engine {

enum class Action : uint8_t { MoveUp, MoveDown, MoveLeft, MoveRight, Attack, Pause, Count };

struct KeyBindings {
    static constexpr int kNone = -1;
    std::array<int, size_t(Action::Count)> keys{};
    std::array<int, size_t(Action::Count)> pads{};

    // W, S, A, D, Space, Escape; the d-pad, A and Start.
    static KeyBindings Defaults();

    int Key(Action a) const { return keys[size_t(a)]; }
    int Pad(Action a) const { return pads[size_t(a)]; }
    void BindKey(Action a, int scancode);
    void BindPad(Action a, int button);
    // The action of a key or button, or Action::Count for none.
    Action ActionOfKey(int scancode) const;
    Action ActionOfPad(int button) const;

    // What a player reads: "W", "Space", "A", "Start"; "-" for none.
    static std::string KeyName(int scancode);
    static std::string PadName(int button);
    static const char* ActionName(Action a);
};

}  // namespace engine
