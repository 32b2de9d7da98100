// Joints: components that tie this object's Rigidbody to connectedBody (or to the world when
// it is null). The anchor is in this object's local space, the connected anchor in the
// connected body's (world space without one); both scale with the Transforms. With
// autoConfigureConnectedAnchor the connected anchor is computed to meet the anchor where it
// is when the joint is made. The joint exists while the component is enabled and both bodies
// exist; it is remade when either body is remade.
#pragma once

#include "engine/physics/physics_types.h"
#include "engine/scene/component.h"

namespace engine {

class PhysicsSystem;
class Rigidbody;

class Joint : public Component {
public:
    Rigidbody* connectedBody() const { return connectedBody_.Get(); }
    void SetConnectedBody(Rigidbody* body);
    const glm::vec3& anchor() const { return anchor_; }
    void SetAnchor(const glm::vec3& anchor);
    // The configured value, or the computed one while auto-configured and made.
    glm::vec3 connectedAnchor() const;
    void SetConnectedAnchor(const glm::vec3& anchor);
    bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
    void SetAutoConfigureConnectedAnchor(bool autoConfigure);
    // Local to this object: the hinge axis, or the twist axis of a character joint.
    const glm::vec3& axis() const { return axis_; }
    void SetAxis(const glm::vec3& axis);
    physics::JointId id() const { return id_; }

    void OnEnable() override;
    void OnDisable() override;
    // Makes the joint when it is missing and both bodies exist. PhysicsSystem only.
    void SyncToWorld(PhysicsSystem& system);
    int registryIndex = -1;

protected:
    virtual void FillDef(physics::JointDef& def) const = 0;
    void Remake();

    Ref<Rigidbody> connectedBody_;
    glm::vec3 anchor_{0.0f};
    glm::vec3 connectedAnchor_{0.0f};
    glm::vec3 axis_{1.0f, 0.0f, 0.0f};
    bool autoConfigure_ = true;

private:
    physics::JointId id_;
    physics::BodyId madeWith_[2];
};

// One rotation axis with optional limits (doors, wheels, elbows).
class HingeJoint : public Joint {
public:
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool useLimits);
    // Degrees about the axis, min <= max, within -180..180.
    float minAngle() const { return min_; }
    float maxAngle() const { return max_; }
    void SetLimits(float minDegrees, float maxDegrees);

protected:
    void FillDef(physics::JointDef& def) const override;

private:
    bool useLimits_ = false;
    float min_ = -180.0f;
    float max_ = 180.0f;
};

// Ball and socket with twist and swing limits (ragdoll limbs).
class CharacterJoint : public Joint {
public:
    const glm::vec3& swingAxis() const { return swingAxis_; }
    void SetSwingAxis(const glm::vec3& axis);
    // Twist about the axis, degrees within -180..180.
    float lowTwistLimit() const { return lowTwist_; }
    float highTwistLimit() const { return highTwist_; }
    void SetTwistLimits(float lowDegrees, float highDegrees);
    // Swing away from the axis, degrees 0..180.
    float swingLimit() const { return swing_; }
    void SetSwingLimit(float degrees);

protected:
    void FillDef(physics::JointDef& def) const override;

private:
    glm::vec3 swingAxis_{0.0f, 1.0f, 0.0f};
    float lowTwist_ = -20.0f;
    float highTwist_ = 70.0f;
    float swing_ = 40.0f;
};

}  // namespace engine
