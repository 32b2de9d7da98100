// ManualMover: the player's movement behaviour. The "Movement" stick moves the character
// relative to its own facing at full Speed for any deflection; the look pad's delta turns the
// body (yaw) and tilts the camera rig (pitch, accumulated within [-90, 15] degrees); lifting
// the pad's finger attacks. It listens to the pad until Clear() or its destruction.
#pragma once

#include "engine/scene/object.h"
#include "game/characters/move_behaviour.h"

#include <glm/vec3.hpp>

namespace engine {
class Transform;
}

namespace brakko {

class RotationJoystick;

class ManualMover : public MoveBehaviour {
public:
    static constexpr float sensitivityX = 300.0f;  // degrees of yaw per pad unit per second
    static constexpr float sensitivityY = 300.0f;  // degrees of tilt per pad unit per second
    static constexpr float minimumY = -90.0f;
    static constexpr float maximumY = 15.0f;
    static constexpr float kObstacleRadius = 1.0f;  // metres; bots' paths keep off the player
    // The player's look settings: a factor on both sensitivities, and the tilt flipped.
    static inline float lookSpeed = 1.0f;
    static inline bool invertY = false;

    explicit ManualMover(Character& character);
    ~ManualMover() override;

    // The velocity of this tick, metres per second.
    glm::vec3 GetNextPosition() override;
    void Move() override;
    void Rotate();
    // Stops listening to the pad's release.
    void Clear();
    void InvokePlayerAttack();

    float RotationY() const { return rotationY; }
    // Turns the body and tilts the camera so the eye looks at `point` (the tilt kept within
    // its limits); the look pad goes on from there.
    void LookToward(const glm::vec3& point);

private:
    engine::Transform& transform;
    engine::Transform* cameraTransform;
    float rotationY = 0.0f;
    engine::Ref<RotationJoystick> pad_;
    engine::EventToken padToken_;
};

}  // namespace brakko
