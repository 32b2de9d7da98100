// Collider: a component giving its GameObject a shape in the physics world. The shape exists
// while the component is active and enabled (created in OnEnable, removed in OnDisable, so
// overlapping triggers report exit), takes the object's layer, and scales with the Transform's
// lossyScale. Under a Rigidbody (this object or a parent) it moves with that body; otherwise
// the PhysicsSystem follows its Transform. Shape setters take effect at once.
#pragma once

#include "engine/physics/physics_types.h"
#include "engine/scene/component.h"

namespace engine {
namespace physics {
class PhysicsWorld;
}

class PhysicsSystem;
class Rigidbody;

class Collider : public Component {
public:
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool isTrigger);
    // Local offset of the shape, scaled with the Transform.
    const glm::vec3& center() const { return center_; }
    void SetCenter(const glm::vec3& center);

    // World-space box around the shape; a point at the object while not in the world.
    physics::Bounds bounds() const;
    // The point of the shape nearest to `point` (the point itself when inside, or while the
    // collider is not in the world).
    glm::vec3 ClosestPoint(const glm::vec3& point) const;
    // The body this collider moves with, or null.
    Rigidbody* attachedRigidbody() const;
    // The world's handle; null while the collider is not in the world.
    physics::ColliderId id() const { return id_; }

    void OnEnable() override;
    void OnDisable() override;

    // Leaves and re-enters the world (a body appeared or went). PhysicsSystem and Rigidbody.
    void Rebuild();
    // Pushes Transform, scale and layer changes to the world. PhysicsSystem only.
    virtual void SyncToWorld(PhysicsSystem& system);
    int registryIndex = -1;  // slot in the PhysicsSystem's list

protected:
    // Shape fields of a definition at a lossy scale; false (after logging) when unusable.
    virtual bool FillShape(physics::ColliderDef& def, glm::vec3 scale) const = 0;
    // Resizes the existing world shape for a new scale; false asks for a rebuild.
    virtual bool ResizeShape(physics::PhysicsWorld& world, glm::vec3 scale) const = 0;
    // Makes and removes the world object; CharacterController replaces them.
    virtual void AddToWorld(PhysicsSystem& system);
    virtual void RemoveFromWorld(PhysicsSystem& system);
    // A shape field changed: resize in place, or rebuild.
    void ShapeChanged();
    // Logs a bad shape field naming this component's object.
    void LogBadShape(const char* what) const;

    physics::ColliderId id_;
    glm::vec3 center_{0.0f};
    bool isTrigger_ = false;
    // What was last pushed, for the dirty check.
    physics::Pose pushedPose_;
    glm::vec3 pushedScale_{1.0f};
    int pushedLayer_ = 0;

private:
    physics::Pose LocalPoseOnBody(const Rigidbody& body) const;

    Ref<Rigidbody> body_;
    physics::BodyId bodyId_;
};

}  // namespace engine
