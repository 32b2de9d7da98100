// RotationJoystick: the look pad, a screen region over the right half of the screen. The first
// finger that presses it owns it: while that finger moves, `delta` is its speed in screen
// heights per second (zero while it rests, or below 0.01); lifting that finger raises
// PointerUp (the player's attack). A second finger is ignored, press and release alike.
// One pad exists (Instance); it hides itself when created and the match phases show it.
#pragma once

#include "engine/core/event.h"
#include "engine/input/input.h"
#include "engine/scene/component.h"

#include <glm/vec2.hpp>

namespace brakko {

class RotationJoystick : public engine::Component {
public:
    static constexpr float kMinimumDelta = 0.01f;  // screen heights per second

    static RotationJoystick* Instance;
    static glm::vec2 delta;
    static bool isPointerDown;

    engine::Event<> PointerUp;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    // The region's handlers (the engine's pointer events arrive here).
    void OnPointerDown(const engine::PointerEvent& e);
    void OnPointerUp(const engine::PointerEvent& e);
    int PointerId() const { return pointerId; }

private:
    void FitToScreen();

    int pointerId = 0;
    engine::RegionHandle region_;
    int fittedWidth_ = 0;
    int fittedHeight_ = 0;
};

}  // namespace brakko
