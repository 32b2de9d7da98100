/*
 * Turns SDL events into Input's raw events, with Translate as the way in. Pointer and stick values
 * are scaled and pushed at once; keys and controller buttons are mapped to an Action first, and
 * Perform then updates the move keys or pushes a key event. While Input is capturing, a press goes
 * to the capture before any mapping. The move keys, both stick values and the mouse button are
 * remembered between events, because SDL reports one change at a time. PlayRumble runs the other
 * way, from Input's request to the controllers.
 */
#include "engine/input/sdl_input.h"

#include "engine/core/string_hash.h"

#include <SDL.h>

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {
namespace {

// About 0.244 of full deflection, on the same scale as the values StickValue compares with it.
constexpr float kStickDeadZone = 8000.0f / 32767.0f;

// The keys that act whatever the bindings say: the arrows move and Escape (or the phone's back
// key) pauses, so a binding can never lock the player out.
Action FixedAction(int scancode) {
    switch (scancode) {
        case SDL_SCANCODE_UP:
            return Action::MoveUp;
        case SDL_SCANCODE_DOWN:
            return Action::MoveDown;
        case SDL_SCANCODE_LEFT:
            return Action::MoveLeft;
        case SDL_SCANCODE_RIGHT:
            return Action::MoveRight;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            return Action::Pause;
        default:
            return Action::Count;
    }
}

bool IsCancelKey(int scancode) {
    return scancode == SDL_SCANCODE_ESCAPE || scancode == SDL_SCANCODE_AC_BACK;
}

// SDL's stick values to -1..1 with y up and a radial dead zone.
glm::vec2 StickValue(glm::vec2 raw) {
    // Raw (32767, 32767) becomes (1, -1), length 1.414, and is returned as (0.707, -0.707). Values
    // past the dead zone are not stretched, so the smallest non-zero reading has a length of about
    // 0.244.
    glm::vec2 v(raw.x / 32767.0f, -raw.y / 32767.0f);
    const float length = glm::length(v);
    if (length < kStickDeadZone) {
        return glm::vec2(0.0f);
    }
    return length > 1.0f ? v / length : v;
}

}  // namespace

// Input is kept by reference and must outlive this object. The stick names are hashed once here,
// since events carry hashes. Until SetWindowSize is called the window counts as screen-sized, so
// mouse positions are flipped but not scaled.
SdlInput::SdlInput(Input& input, const SdlInputNames& names)
    : input_(input),
      moveStick_(StringHash(names.moveStick)),
      lookStick_(StringHash(names.lookStick)),
      windowWidth_(input.screenWidth()),
      windowHeight_(input.screenHeight()) {}

// Each entry holds one open handle, so this must run before SDL's controller subsystem shuts down.
SdlInput::~SdlInput() {
    for (const Controller& c : controllers_) {
        SDL_GameControllerClose(c.handle);
    }
}

void SdlInput::SetWindowSize(int width, int height) {
    // FromWindow divides by both sizes, so a window reported as 0 wide or high must not be stored
    // as 0.
    windowWidth_ = std::max(width, 1);
    windowHeight_ = std::max(height, 1);
}

glm::vec2 SdlInput::FromWindow(int x, int y) const {
    // With a 960 × 540 window on a 1920 × 1080 screen both scales are 2, so the mouse at (100,
    // 100) from the top left becomes (200, 880) from the bottom left.
    const float sx = float(input_.screenWidth()) / float(windowWidth_);
    const float sy = float(input_.screenHeight()) / float(windowHeight_);
    return glm::vec2(float(x) * sx, float(input_.screenHeight()) - float(y) * sy);
}

void SdlInput::Pointer(InputEventType type, int64_t pointer, glm::vec2 position) {
    InputEvent e;
    e.type = type;
    e.pointer = pointer;
    e.position = position;
    input_.Push(e);
}

void SdlInput::PushStick(int32_t stick, StickSource source, glm::vec2 axes) {
    InputEvent e;
    e.type = InputEventType::StickAxes;
    e.stick = stick;
    e.source = source;
    e.axes = axes;
    input_.Push(e);
}

void SdlInput::PushMoveKeys() {
    // Right minus left and up minus down: opposite keys held together cancel out.
    glm::vec2 v(float(moveKeys_[3]) - float(moveKeys_[2]),
                float(moveKeys_[0]) - float(moveKeys_[1]));
    // Two keys give (0.707, 0.707) rather than (1, 1), so a diagonal is no stronger than a
    // straight push. The test also keeps normalize away from a zero vector.
    if (v.x != 0.0f && v.y != 0.0f) {
        v = glm::normalize(v);
    }
    // Pushed even when zero, since that is what lets the stick go once the last key is up.
    PushStick(moveStick_, StickSource::Keyboard, v);
}

void SdlInput::KeyChanged(int scancode, bool down) {
    // Only presses are captured. Releases go on to the mapping, so a move key held when the
    // capture began can still let go.
    if (down && input_.capturing()) {
        input_.SetCaptured({false, IsCancelKey(scancode) ? KeyBindings::kNone : scancode});
        return;
    }
    Action action = input_.bindings().ActionOfKey(scancode);
    // Bindings come first; a fixed key acts only when it is bound to nothing.
    if (action == Action::Count) {
        action = FixedAction(scancode);
    }
    // Return has no Action of its own, so while unbound it is passed on directly as a key.
    if (action == Action::Count && scancode == SDL_SCANCODE_RETURN) {
        Act(Key::Return, down);
        return;
    }
    Perform(action, down);
}

void SdlInput::Act(Key key, bool down) {
    InputEvent e;
    e.type = down ? InputEventType::KeyDown : InputEventType::KeyUp;
    e.key = key;
    input_.Push(e);
}

void SdlInput::Perform(Action action, bool down) {
    switch (action) {
        case Action::MoveUp:
        case Action::MoveDown:
        case Action::MoveLeft:
        case Action::MoveRight:
            // The action's value is the index, so the four moves must stay the first four of
            // Action, in the order up, down, left, right.
            moveKeys_[size_t(action)] = down;
            PushMoveKeys();
            break;
        case Action::Attack:
            // Readers of Input see Space for an attack and Escape for a pause, whichever key or
            // button is bound.
            Act(Key::Space, down);
            break;
        case Action::Pause:
            Act(Key::Escape, down);
            break;
        case Action::Count:
            break;
    }
}

void SdlInput::PlayRumble() {
    const std::optional<Input::Rumble> r = input_.TakeRumble();
    if (!r) {
        return;
    }
    // Clamped before the cast, as a float outside the range of Uint16 has no defined conversion. A
    // strength of 0.5 gives 32767, sent to both motors, and 0.25 seconds gives 250 ms.
    const Uint16 strength = Uint16(std::clamp(r->strength, 0.0f, 1.0f) * 65535.0f);
    const Uint32 ms = Uint32(std::max(0.0f, r->seconds) * 1000.0f);
    for (const Controller& c : controllers_) {
        SDL_GameControllerRumble(c.handle, strength, strength, ms);
    }
}

bool SdlInput::Translate(const SDL_Event& ev) {
    const float w = float(input_.screenWidth());
    const float h = float(input_.screenHeight());
    switch (ev.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL measures a finger's y from the top as 0 to 1: 0.25 on a 1080 pixel screen
            // becomes 810.
            const glm::vec2 p(ev.tfinger.x * w, (1.0f - ev.tfinger.y) * h);
            const InputEventType type = ev.type == SDL_FINGERDOWN ? InputEventType::PointerDown
                                        : ev.type == SDL_FINGERUP ? InputEventType::PointerUp
                                                                  : InputEventType::PointerMove;
            // Finger ids are small non-negative numbers on every platform SDL supports.
            Pointer(type, int64_t(ev.tfinger.fingerId), p);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // A finger already arrives as its own event, so the mouse event SDL makes from it
            // would press a second time.
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) {
                return false;
            }
            // Remembered so that motion is pushed only during a press; a hovering mouse moves no
            // pointer.
            mouseDown_ = ev.type == SDL_MOUSEBUTTONDOWN;
            Pointer(mouseDown_ ? InputEventType::PointerDown : InputEventType::PointerUp,
                    kMousePointer, FromWindow(ev.button.x, ev.button.y));
            return true;
        case SDL_MOUSEMOTION:
            if (ev.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) {
                return false;
            }
            Pointer(InputEventType::PointerMove, kMousePointer,
                    FromWindow(ev.motion.x, ev.motion.y));
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Repeats count as input but push nothing, so a held key gives one KeyDown and cannot
            // answer a capture by repeating.
            if (ev.key.repeat != 0) {
                return true;
            }
            KeyChanged(ev.key.keysym.scancode, ev.type == SDL_KEYDOWN);
            return true;
        case SDL_CONTROLLERDEVICEADDED: {
            // On arrival `which` is a device index, on removal an instance id, so the id to
            // remember is read from the opened controller.
            SDL_GameController* c = SDL_GameControllerOpen(ev.cdevice.which);
            if (c == nullptr) {
                return true;
            }
            const int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
            // The same controller can be announced twice; SDL counts opens, and the list must hold
            // it once.
            const bool known = std::any_of(controllers_.begin(), controllers_.end(),
                                           [&](const Controller& k) { return k.instanceId == id; });
            if (known) {
                SDL_GameControllerClose(c);  // balances the open above
            } else {
                controllers_.push_back(Controller{c, id});
            }
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            for (size_t i = 0; i < controllers_.size(); ++i) {
                if (controllers_[i].instanceId == ev.cdevice.which) {
                    SDL_GameControllerClose(controllers_[i].handle);
                    controllers_.erase(controllers_.begin() + std::ptrdiff_t(i));
                    break;
                }
            }
            // A removed controller sends no centring event, so without these zeros its last
            // deflection would stay. The stick values are shared by all controllers, so both
            // sticks are cleared whichever one went.
            leftStick_ = rightStick_ = glm::vec2(0.0f);
            PushStick(moveStick_, StickSource::Gamepad, glm::vec2(0.0f));
            PushStick(lookStick_, StickSource::Gamepad, glm::vec2(0.0f));
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            // An event carries one axis. The other keeps its last raw value, because the radial
            // dead zone needs both; axes other than the sticks' four are swallowed.
            const float v = float(ev.caxis.value);
            switch (ev.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX:
                    leftStick_.x = v;
                    break;
                case SDL_CONTROLLER_AXIS_LEFTY:
                    leftStick_.y = v;
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTX:
                    rightStick_.x = v;
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTY:
                    rightStick_.y = v;
                    break;
                default:
                    return true;
            }
            const bool left = ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ||
                              ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY;
            PushStick(left ? moveStick_ : lookStick_, StickSource::Gamepad,
                      StickValue(left ? leftStick_ : rightStick_));
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = ev.type == SDL_CONTROLLERBUTTONDOWN;
            const int button = ev.cbutton.button;
            if (down && input_.capturing()) {
                // Back cancels a capture, so it cannot be captured as a binding itself.
                const bool cancel = button == SDL_CONTROLLER_BUTTON_BACK;
                input_.SetCaptured({true, cancel ? KeyBindings::kNone : button});
                return true;
            }
            Action action = input_.bindings().ActionOfPad(button);
            if (action == Action::Count && button == SDL_CONTROLLER_BUTTON_BACK) {
                action = Action::Pause;  // always, like Escape
            }
            Perform(action, down);
            return true;
        }
        case SDL_APP_WILLENTERBACKGROUND: {
            InputEvent e;
            e.type = InputEventType::CancelAll;
            input_.Push(e);
            // The press was canceled with the rest, so later motion must not be pushed as if the
            // button were still held.
            mouseDown_ = false;
            return true;
        }
        default:
            return false;
    }
}

}  // namespace engine
