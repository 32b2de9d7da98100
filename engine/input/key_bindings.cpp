/*
 * Keeps two tables from action to code, one for keys and one for controller buttons, and searches
 * them backwards to turn a pressed code into its action. Binding a code first clears it from the
 * action that had it, which keeps the search unambiguous. The name functions make display text
 * from a code and fall back to "#" and the number when SDL has no name for it.
 */
#include "engine/input/key_bindings.h"

#include <SDL.h>

#include <cctype>

namespace engine {

KeyBindings KeyBindings::Defaults() {
    KeyBindings b;
    // Listed in the order of Action, whose value is the index: up, down, left, right, attack,
    // pause.
    b.keys = {SDL_SCANCODE_W, SDL_SCANCODE_S,     SDL_SCANCODE_A,
              SDL_SCANCODE_D, SDL_SCANCODE_SPACE, SDL_SCANCODE_ESCAPE};
    b.pads = {SDL_CONTROLLER_BUTTON_DPAD_UP,   SDL_CONTROLLER_BUTTON_DPAD_DOWN,
              SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
              SDL_CONTROLLER_BUTTON_A,         SDL_CONTROLLER_BUTTON_START};
    return b;
}

// The old owner is cleared before the write; the other way round, the loop would wipe the new
// binding too. The action's previous code is overwritten, and passing kNone just unbinds the
// action. Action::Count is not a valid argument, as it would index past the end.
void KeyBindings::BindKey(Action a, int scancode) {
    for (int& k : keys) {
        if (k == scancode) {
            k = kNone;
        }
    }
    keys[size_t(a)] = scancode;
}

void KeyBindings::BindPad(Action a, int button) {
    for (int& p : pads) {
        if (p == button) {
            p = kNone;
        }
    }
    pads[size_t(a)] = button;
}

Action KeyBindings::ActionOfKey(int scancode) const {
    for (size_t i = 0; i < keys.size(); ++i) {
        // Unbound slots hold kNone, so without this test a lookup of kNone would return the first
        // unbound action.
        if (scancode != kNone && keys[i] == scancode) {
            return Action(i);
        }
    }
    return Action::Count;
}

Action KeyBindings::ActionOfPad(int button) const {
    for (size_t i = 0; i < pads.size(); ++i) {
        if (button != kNone && pads[i] == button) {
            return Action(i);
        }
    }
    return Action::Count;
}

std::string KeyBindings::KeyName(int scancode) {
    if (scancode <= kNone || scancode >= SDL_NUM_SCANCODES) {
        return "-";
    }
    const char* name = SDL_GetScancodeName(SDL_Scancode(scancode));
    // SDL gives an empty string, not null, for a scancode without a name.
    return name != nullptr && name[0] != '\0' ? name : "#" + std::to_string(scancode);
}

std::string KeyBindings::PadName(int button) {
    if (button <= kNone || button >= SDL_CONTROLLER_BUTTON_MAX) {
        return "-";
    }
    const char* raw = SDL_GameControllerGetStringForButton(SDL_GameControllerButton(button));
    std::string name = raw != nullptr ? raw : "#" + std::to_string(button);
    // "dpup" -> "D-pad up", "a" -> "A", "start" -> "Start"
    if (name.rfind("dp", 0) == 0) {
        return "D-pad " + name.substr(2);
    }
    if (!name.empty()) {
        name[0] = char(std::toupper(static_cast<unsigned char>(name[0])));
    }
    return name;
}

const char* KeyBindings::ActionName(Action a) {
    switch (a) {
        case Action::MoveUp:
            return "FORWARD";
        case Action::MoveDown:
            return "BACK";
        case Action::MoveLeft:
            return "LEFT";
        case Action::MoveRight:
            return "RIGHT";
        case Action::Attack:
            return "ATTACK";
        case Action::Pause:
            return "PAUSE";
        case Action::Count:
            break;
    }
    return "";
}

}  // namespace engine
