// Raw input: the events an input source (SDL, a script, the autopilot) pushes into Input, and the
// per-frame values Input reports. Screen positions are pixels with the origin at the bottom-left
// corner and y up. Pointer ids of events are the source's own (SDL finger ids, kMousePointer);
// Input hands out small finger ids of its own.
#pragma once

#include <glm/vec2.hpp>

#include <cstdint>

namespace engine {

enum class Key : uint8_t { None, W, A, S, D, Up, Down, Left, Right, Space, Escape, Return, Count };

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

// Who moved a named stick other than a finger on it.
enum class StickSource : uint8_t { Keyboard, Gamepad, Count };

enum class InputEventType : uint8_t {
    PointerDown,
    PointerMove,
    PointerUp,
    CancelAll,  // the application lost focus: every touch is canceled, no releases are reported
    KeyDown,
    KeyUp,
    StickAxes,  // a keyboard or gamepad position for the stick named by `stick`
};

inline constexpr int64_t kMousePointer = -1;

struct InputEvent {
    InputEventType type = InputEventType::PointerDown;
    int64_t pointer = 0;
    glm::vec2 position{0.0f};  // screen pixels
    Key key = Key::None;
    int32_t stick = 0;  // StringHash of the stick's name
    StickSource source = StickSource::Keyboard;
    glm::vec2 axes{0.0f};  // each -1 to 1
};

struct Touch {
    int fingerId = 0;  // the lowest id free when the touch began; stable for its life
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};  // pixels moved since the last frame
    float deltaTime = 0.0f;         // unscaled seconds since the last frame it was reported in
    TouchPhase phase = TouchPhase::Began;
    bool onUi = false;  // the press landed on the UI: no stick or region has it
};

// A screen rectangle in pixels; min inclusive, max exclusive.
struct ScreenRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y;
    }
};

// What a region's handlers receive.
struct PointerEvent {
    int pointerId = 0;  // the touch's finger id
    glm::vec2 position{0.0f};
};

}  // namespace engine
