/*
 * Describes the physics components to the TypeRegistry, so that their fields can be read and set
 * by name. RegisterPhysicsTypes opens a builder for each component and chains properties onto it,
 * each with a getter, a setter and, for numeric fields, a range. Fields shared by colliders or
 * joints come from two templates that return the builder they were given, so a type's own fields
 * continue the same chain. Small adapter functions turn a pair of limits into one vector and a
 * body pointer into a Ref.
 */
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
    // The member pointers name Collider, so T has to derive from it. The builder comes back by
    // reference and the caller can go on chaining.
    return b.Property("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger)
        .Property("center", &Collider::center, &Collider::SetCenter, kWorldRange);
}

// Joint fields, likewise on each concrete joint. The connected body is a reference, so a
// template's joints tie the copy's own bodies together.
Ref<Rigidbody> ConnectedBody(const Joint& j) {
    return Ref<Rigidbody>(j.connectedBody());
}
// Passes on whatever the Ref resolves to now; one that resolves to nothing hands the joint a null
// body.
void SetConnectedBody(Joint& j, Ref<Rigidbody> body) {
    j.SetConnectedBody(body.Get());
}
glm::vec2 TwistLimits(const CharacterJoint& j) {
    return {j.lowTwistLimit(), j.highTwistLimit()};
}
// x is the low limit and y the high one, as TwistLimits returns them. Both go in by one call, so
// the joint never sees a new low beside an old high: going from (10, 20) to (30, 40) one at a time
// would pass through 30 and 20.
void SetTwistLimits(CharacterJoint& j, glm::vec2 limits) {
    j.SetTwistLimits(limits.x, limits.y);
}
glm::vec2 HingeLimits(const HingeJoint& j) {
    return {j.minAngle(), j.maxAngle()};
}
// Sets both ends together for the same reason as the twist limits, with x as the minimum and y as
// the maximum.
void SetHingeLimits(HingeJoint& j, glm::vec2 limits) {
    j.SetLimits(limits.x, limits.y);
}

template <class T>
TypeBuilder<T>& JointFields(TypeBuilder<T>& b) {
    return b.Property("connectedBody", &ConnectedBody, &SetConnectedBody)
        .Property("anchor", &Joint::anchor, &Joint::SetAnchor, kWorldRange)
        .Property("autoConfigureConnectedAnchor", &Joint::autoConfigureConnectedAnchor,
                  &Joint::SetAutoConfigureConnectedAnchor)
        .Property("connectedAnchor", &Joint::connectedAnchor, &Joint::SetConnectedAnchor,
                  kWorldRange)
        .Property("axis", &Joint::axis, &Joint::SetAxis, kDirectionRange);
}

}  // namespace

void RegisterPhysicsTypes(TypeRegistry& r) {
    // Builders that take shared fields are named variables because the templates need a non-const
    // reference, which can't bind to a temporary.
    auto box = r.Component<BoxCollider>("BoxCollider");
    ColliderFields(box).Property("size", &BoxCollider::size, &BoxCollider::SetSize, kSizeRange);
    auto sphere = r.Component<SphereCollider>("SphereCollider");
    ColliderFields(sphere).Property("radius", &SphereCollider::radius, &SphereCollider::SetRadius,
                                    kSizeRange);
    // The direction range matches the check in CapsuleCollider::SetDirection, which uses the value
    // as an axis index.
    auto capsule = r.Component<CapsuleCollider>("CapsuleCollider");
    ColliderFields(capsule)
        .Property("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius, kSizeRange)
        .Property("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight, kSizeRange)
        .Property("direction", &CapsuleCollider::direction, &CapsuleCollider::SetDirection, {0, 2});
    r.Component<Rigidbody>("Rigidbody")
        .Property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetIsKinematic)
        .Property("mass", &Rigidbody::mass, &Rigidbody::SetMass, {0, 1e6})
        .Property("useGravity", &Rigidbody::useGravity, &Rigidbody::SetUseGravity)
        .Property("freezeRotation", &Rigidbody::freezeRotation, &Rigidbody::SetFreezeRotation)
        .Property("drag", &Rigidbody::drag, &Rigidbody::SetDrag, {0, 1000});
    auto hinge = r.Component<HingeJoint>("HingeJoint");
    JointFields(hinge)
        .Property("useLimits", &HingeJoint::useLimits, &HingeJoint::SetUseLimits)
        .Property("limits", &HingeLimits, &SetHingeLimits, kDegreesRange);
    auto character = r.Component<CharacterJoint>("CharacterJoint");
    JointFields(character)
        .Property("swingAxis", &CharacterJoint::swingAxis, &CharacterJoint::SetSwingAxis,
                  kDirectionRange)
        .Property("twistLimits", &TwistLimits, &SetTwistLimits, {-180, 180})
        .Property("swingLimit", &CharacterJoint::swingLimit, &CharacterJoint::SetSwingLimit,
                  {0, 180});
    // Takes its centre from Collider but registers no isTrigger, which is why it doesn't go
    // through ColliderFields.
    r.Component<CharacterController>("CharacterController")
        .Property("center", &Collider::center, &Collider::SetCenter, kWorldRange)
        .Property("radius", &CharacterController::radius, &CharacterController::SetRadius,
                  {0.01, 100})
        .Property("height", &CharacterController::height, &CharacterController::SetHeight, {0, 100})
        .Property("stepOffset", &CharacterController::stepOffset,
                  &CharacterController::SetStepOffset, {0, 100})
        .Property("slopeLimit", &CharacterController::slopeLimit,
                  &CharacterController::SetSlopeLimit, {0, 90});
}

}  // namespace engine
