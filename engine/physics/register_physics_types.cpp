#include "engine/physics/register_physics_types.h"

#include "engine/content/type_registry.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_colliders.h"

namespace engine {
namespace {

// Collider fields are registered on each concrete type (the registry knows no inheritance).
template <class T>
TypeBuilder<T>& ColliderFields(TypeBuilder<T>& b) {
    return b.Property("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger)
        .Property("center", &Collider::center, &Collider::SetCenter);
}

// Joint fields, likewise on each concrete joint. The connected body is a reference, so a
// template's joints tie the copy's own bodies together.
Ref<Rigidbody> ConnectedBody(const Joint& j) {
    return Ref<Rigidbody>(j.connectedBody());
}
void SetConnectedBody(Joint& j, Ref<Rigidbody> body) {
    j.SetConnectedBody(body.Get());
}
glm::vec2 TwistLimits(const CharacterJoint& j) {
    return {j.lowTwistLimit(), j.highTwistLimit()};
}
void SetTwistLimits(CharacterJoint& j, glm::vec2 limits) {
    j.SetTwistLimits(limits.x, limits.y);
}
glm::vec2 HingeLimits(const HingeJoint& j) {
    return {j.minAngle(), j.maxAngle()};
}
void SetHingeLimits(HingeJoint& j, glm::vec2 limits) {
    j.SetLimits(limits.x, limits.y);
}

template <class T>
TypeBuilder<T>& JointFields(TypeBuilder<T>& b) {
    return b.Property("connectedBody", &ConnectedBody, &SetConnectedBody)
        .Property("anchor", &Joint::anchor, &Joint::SetAnchor)
        .Property("autoConfigureConnectedAnchor", &Joint::autoConfigureConnectedAnchor,
                  &Joint::SetAutoConfigureConnectedAnchor)
        .Property("connectedAnchor", &Joint::connectedAnchor, &Joint::SetConnectedAnchor)
        .Property("axis", &Joint::axis, &Joint::SetAxis);
}

}  // namespace

void RegisterPhysicsTypes(TypeRegistry& r) {
    auto box = r.Component<BoxCollider>("BoxCollider");
    ColliderFields(box).Property("size", &BoxCollider::size, &BoxCollider::SetSize);
    auto sphere = r.Component<SphereCollider>("SphereCollider");
    ColliderFields(sphere).Property("radius", &SphereCollider::radius, &SphereCollider::SetRadius);
    auto capsule = r.Component<CapsuleCollider>("CapsuleCollider");
    ColliderFields(capsule)
        .Property("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius)
        .Property("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight)
        .Property("direction", &CapsuleCollider::direction, &CapsuleCollider::SetDirection);
    r.Component<Rigidbody>("Rigidbody")
        .Property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetIsKinematic)
        .Property("mass", &Rigidbody::mass, &Rigidbody::SetMass)
        .Property("useGravity", &Rigidbody::useGravity, &Rigidbody::SetUseGravity)
        .Property("freezeRotation", &Rigidbody::freezeRotation, &Rigidbody::SetFreezeRotation)
        .Property("drag", &Rigidbody::drag, &Rigidbody::SetDrag);
    auto hinge = r.Component<HingeJoint>("HingeJoint");
    JointFields(hinge)
        .Property("useLimits", &HingeJoint::useLimits, &HingeJoint::SetUseLimits)
        .Property("limits", &HingeLimits, &SetHingeLimits);
    auto character = r.Component<CharacterJoint>("CharacterJoint");
    JointFields(character)
        .Property("swingAxis", &CharacterJoint::swingAxis, &CharacterJoint::SetSwingAxis)
        .Property("twistLimits", &TwistLimits, &SetTwistLimits)
        .Property("swingLimit", &CharacterJoint::swingLimit, &CharacterJoint::SetSwingLimit);
    r.Component<CharacterController>("CharacterController")
        .Property("center", &Collider::center, &Collider::SetCenter)
        .Property("radius", &CharacterController::radius, &CharacterController::SetRadius)
        .Property("height", &CharacterController::height, &CharacterController::SetHeight)
        .Property("stepOffset", &CharacterController::stepOffset,
                  &CharacterController::SetStepOffset)
        .Property("slopeLimit", &CharacterController::slopeLimit,
                  &CharacterController::SetSlopeLimit);
}

}  // namespace engine
