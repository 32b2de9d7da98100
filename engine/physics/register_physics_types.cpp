#include "engine/physics/register_physics_types.h"

#include "engine/content/type_registry.h"
#include "engine/physics/character_controller.h"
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
