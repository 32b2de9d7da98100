// Rigidbody: puts its GameObject under the simulation. Colliders on this object and its
// children move with it; the first solid one gives it its shape (more solid ones are refused).
// A dynamic body writes its pose into the Transform after each physics step, and moving the
// Transform by hand teleports it. A kinematic body follows its Transform (or MovePosition) and
// pushes dynamic ones; kinematic bodies make their trigger colliders report contacts.
// Settings made before the body exists are kept and applied when it is made (OnEnable).
#pragma once

#include "engine/physics/physics_types.h"
#include "engine/scene/component.h"

namespace engine {

class PhysicsSystem;
using physics::ForceMode;

class Rigidbody : public Component {
public:
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    float mass() const { return mass_; }
    void SetMass(float kg);  // > 0; others are refused with a logged message
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);
    // Rotation is frozen on every axis or none.
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);
    // Linear damping, 1/s in 0..1; applied when the body is made.
    float drag() const { return drag_; }
    void SetDrag(float drag) { drag_ = drag; }

    // m/s and rad/s; zero while there is no body. Setting acts on dynamic bodies only.
    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& metresPerSecond);
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(const glm::vec3& radiansPerSecond);
    glm::vec3 position() const;
    glm::quat rotation() const;

    // Forces act on dynamic bodies and wake them; see ForceMode for the units.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint,
                            ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    // Pushes away from `position`, fading linearly to zero at `radius` metres (0: no fade);
    // upwardsModifier lowers the apparent centre by that many metres so pieces fly up.
    void AddExplosionForce(float force, const glm::vec3& position, float radius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    // Kinematic bodies: reach this pose during the next physics step (velocity is derived, so
    // dynamic bodies are pushed). Dynamic bodies are teleported.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

    physics::BodyId id() const { return id_; }
    // Makes the body now if it is due (a collider on this object enabling first).
    void EnsureBody();

    void OnEnable() override;
    void OnDisable() override;

    // PhysicsSystem only: Transform or MovePosition to the world before the step, and the
    // simulated pose back to the Transform after it.
    void PushPose(PhysicsSystem& system);
    void PullPose(PhysicsSystem& system);
    int registryIndex = -1;

private:
    void RebuildColliders(PhysicsSystem& system);

    physics::BodyId id_;
    bool isKinematic_ = false;
    float mass_ = 1.0f;
    bool useGravity_ = true;
    bool freezeRotation_ = false;
    float drag_ = 0.0f;
    bool hasMove_ = false;
    bool leaving_ = false;  // OnDisable running: colliders must not bring the body back
    physics::Pose move_;
    physics::Pose pushedPose_;
};

}  // namespace engine
