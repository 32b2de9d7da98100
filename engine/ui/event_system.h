// EventSystem: routes raw pointer input to widgets. The input service calls Process for every
// touch or mouse change, between frames (handlers run at once, like any input callback).
// Rules: a press goes to the topmost raycast target under it (UiSystem::Raycast); up to
// kMaxPointers pointers are followed at once by id; a Down for an id already down first
// cancels the old press; Move/Up/Cancel of an unknown id are ignored.
#pragma once

#include "engine/scene/object.h"
#include "engine/scene/world.h"

#include <glm/vec2.hpp>

#include <array>
#include <cstdint>

namespace engine {

class GameObject;
class UiSystem;

enum class UiPointerPhase {
    Down,    // finger touched / button pressed
    Move,    // moved while down
    Up,      // lifted
    Cancel,  // taken away by the system: released without a click
};

struct UiPointerInput {
    int64_t id = 0;            // finger id; the mouse is one id of its own
    glm::vec2 position{0.0f};  // screen pixels, origin top-left, y down
    UiPointerPhase phase = UiPointerPhase::Down;
};

class EventSystem : public FrameSystem {
public:
    static constexpr int kMaxPointers = 10;

    explicit EventSystem(UiSystem& ui) : ui_(ui) {}

    // Pixels a pointer must travel from its press before it drags (>= 0).
    float dragThreshold = 10.0f;

    // Routes one event. True when the pointer's press landed on a UI raycast target, so the
    // caller should not also treat it as game input.
    bool Process(const UiPointerInput& input);
    // Whether a raycast target lies under the screen point.
    bool IsPointerOverUi(const glm::vec2& screenPoint) const;
    int pressedPointerCount() const;

private:
    struct Pointer {
        bool used = false;
        int64_t id = 0;
        bool overUi = false;
        bool dragging = false;
        bool clickable = false;
        Ref<GameObject> press;  // took the press: gets the release
        Ref<GameObject> click;  // may get the click
        Ref<GameObject> drag;   // gets the drag
        glm::vec2 pressPosition{0.0f};
        glm::vec2 lastPosition{0.0f};
    };
    Pointer* Find(int64_t id);
    void Down(const UiPointerInput& input);
    void Move(Pointer& p, const UiPointerInput& input);
    void Release(Pointer& p, const UiPointerInput& input, bool allowClick);
    // What a point hits with `click`'s press animation undone.
    GameObject* RaycastAtRest(GameObject& click, const glm::vec2& position);

    UiSystem& ui_;
    std::array<Pointer, kMaxPointers> pointers_{};
};

}  // namespace engine
