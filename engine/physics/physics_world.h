// PhysicsWorld: colliders, rigid bodies, joints, character controllers and queries over Bullet.
// Rules: main thread only; the caller steps it at its fixed rate (0.02 s); kinematic bodies and
// standalone colliders are moved by the caller, dynamic bodies report their poses after Step.
// Bad input (NaN, zero-length directions, degenerate sizes) yields the documented empty result.
// Queries write into the caller's buffers and allocate nothing.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "engine/physics/physics_types.h"

namespace engine::physics {

class PhysicsWorld {
public:
    explicit PhysicsWorld(glm::vec3 gravity = {0.0f, -9.81f, 0.0f});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Advances the simulation by dt seconds (> 0) and recomputes trigger overlaps. The trigger
    // event list of the previous step is replaced.
    void Step(float dt);
    // Bullet's own step of dt alone: no trigger work, no sync of attached colliders. Benchmarks
    // time it to compare the engine's frame with the library's.
    void StepLibraryOnly(float dt);
    glm::vec3 Gravity() const;

    // --- Layers -------------------------------------------------------------------------
    // Names are optional labels; NameToLayer returns -1 for an unknown name.
    void SetLayerName(int layer, std::string_view name);
    int NameToLayer(std::string_view name) const;
    LayerMask LayerMaskOf(std::string_view name) const;  // 0 when unknown
    // Symmetric 32x32 matrix; every pair collides by default.
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool LayersCollide(int layerA, int layerB) const;

    // --- Colliders ----------------------------------------------------------------------
    // Returns null (and logs) for a degenerate shape or a bad layer.
    ColliderId CreateCollider(const ColliderDef& def);
    void DestroyCollider(ColliderId id);  // trigger overlaps report exit on the next step
    bool IsValid(ColliderId id) const;
    void SetColliderEnabled(ColliderId id, bool enabled);
    bool IsColliderEnabled(ColliderId id) const;
    void SetColliderTrigger(ColliderId id, bool isTrigger);
    bool IsColliderTrigger(ColliderId id) const;
    void SetColliderLayer(ColliderId id, int layer);
    int ColliderLayer(ColliderId id) const;       // -1 for a stale handle
    uint64_t ColliderOwner(ColliderId id) const;  // 0 for a stale handle
    void SetColliderOwner(ColliderId id, uint64_t owner);
    BodyId ColliderBody(ColliderId id) const;
    ShapeType ColliderShape(ColliderId id) const;
    // World pose of a standalone collider, local pose of an attached one. NaN is refused.
    bool SetColliderPose(ColliderId id, const Pose& pose);
    Pose ColliderPose(ColliderId id) const;  // always the world pose
    // Resize in place; false (nothing changed) for degenerate sizes or the wrong shape.
    bool SetBox(ColliderId id, glm::vec3 centre, glm::vec3 size);
    bool SetSphere(ColliderId id, glm::vec3 centre, float radius);
    bool SetCapsule(ColliderId id, glm::vec3 centre, float radius, float height, Axis axis);
    Bounds ColliderBounds(ColliderId id) const;
    // The point of the collider nearest to p (p itself when inside a solid shape; meshes
    // answer with their surface). Returns p for a stale handle.
    glm::vec3 ClosestPoint(ColliderId id, glm::vec3 p) const;

    // --- Rigid bodies -------------------------------------------------------------------
    BodyId CreateBody(const BodyDef& def);  // null for bad mass or pose
    // Destroys the body, its joints, and detaches (keeps) its colliders as standalone.
    void DestroyBody(BodyId id);
    bool IsValid(BodyId id) const;
    void SetBodyType(BodyId id, BodyType type);
    BodyType GetBodyType(BodyId id) const;
    bool SetBodyPose(BodyId id, const Pose& pose);  // teleports; NaN refused
    Pose BodyPose(BodyId id) const;
    void SetMass(BodyId id, float kg);
    float Mass(BodyId id) const;
    void SetLinearVelocity(BodyId id, glm::vec3 metresPerSecond);
    glm::vec3 LinearVelocity(BodyId id) const;
    void SetAngularVelocity(BodyId id, glm::vec3 radiansPerSecond);
    glm::vec3 AngularVelocity(BodyId id) const;
    void SetFreezeRotation(BodyId id, bool freeze);
    void SetUseGravity(BodyId id, bool useGravity);
    // Forces act on dynamic bodies only and wake them.
    void AddForce(BodyId id, glm::vec3 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(BodyId id, glm::vec3 force, glm::vec3 worldPoint,
                            ForceMode mode = ForceMode::Force);
    void AddTorque(BodyId id, glm::vec3 torque, ForceMode mode = ForceMode::Force);
    // Pushes away from centre, applied at the point of the body's collider nearest to centre.
    // The magnitude falls off linearly to zero at radius; radius 0 means full strength at any
    // distance. upwardsModifier lowers the apparent centre (metres) so pieces fly upwards.
    void AddExplosionForce(BodyId id, float force, glm::vec3 centre, float radius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);
    bool IsSleeping(BodyId id) const;
    void Sleep(BodyId id);
    void WakeUp(BodyId id);
    uint64_t BodyOwner(BodyId id) const;
    void SetBodyOwner(BodyId id, uint64_t owner);

    // --- Joints -------------------------------------------------------------------------
    JointId CreateJoint(const JointDef& def);  // null when body is not a valid body
    void DestroyJoint(JointId id);
    bool IsValid(JointId id) const;
    void SetJointAnchor(JointId id, glm::vec3 anchor);
    glm::vec3 JointAnchor(JointId id) const;
    void SetJointConnectedAnchor(JointId id, glm::vec3 connectedAnchor);
    glm::vec3 JointConnectedAnchor(JointId id) const;
    void SetJointAutoConfigureConnectedAnchor(JointId id, bool autoConfigure);
    bool JointAutoConfigureConnectedAnchor(JointId id) const;

    // --- Character controllers ------------------------------------------------------------
    ControllerId CreateController(const ControllerDef& def);  // null for a degenerate capsule
    void DestroyController(ControllerId id);
    bool IsValid(ControllerId id) const;
    // Moves horizontally at velocity (m/s, y ignored) for dt seconds with gravity applied by
    // the world; slides along walls and climbs ledges up to the step offset. Returns grounded.
    bool SimpleMove(ControllerId id, glm::vec3 velocity, float dt);
    // Moves by a displacement (metres) with the same sliding and stepping; no gravity.
    bool Move(ControllerId id, glm::vec3 displacement);
    void Teleport(ControllerId id, glm::vec3 position);  // no sweep; clears vertical speed
    glm::vec3 ControllerPosition(ControllerId id) const;
    bool IsGrounded(ControllerId id) const;
    glm::vec3 ControllerVelocity(ControllerId id) const;  // of the last move, m/s
    void SetControllerEnabled(ControllerId id, bool enabled);
    bool IsControllerEnabled(ControllerId id) const;
    // Resizes the capsule; false for a degenerate one.
    bool SetControllerShape(ControllerId id, glm::vec3 centre, float radius, float height);
    float ControllerRadius(ControllerId id) const;
    float ControllerHeight(ControllerId id) const;
    glm::vec3 ControllerCentre(ControllerId id) const;
    void SetStepOffset(ControllerId id, float metres);
    ColliderId ControllerCollider(ControllerId id) const;  // its capsule, seen by queries

    // --- Queries (nothing allocated; bad input gives no hit) --------------------------------
    // Nearest hit along a ray of maxDistance metres (direction need not be unit length).
    bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RayHit* hit,
                 QueryFilter filter = {}) const;
    // Nearest hit of a sphere of radius swept along direction. Colliders the sphere already
    // overlaps at the start are not reported (test them with OverlapSphere).
    bool SphereCast(glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance,
                    RayHit* hit, QueryFilter filter = {}) const;
    // Writes up to results.size() colliders overlapping the volume and returns that count.
    int OverlapSphere(glm::vec3 centre, float radius, std::span<ColliderId> results,
                      QueryFilter filter = {}) const;
    int OverlapBox(glm::vec3 centre, glm::vec3 halfExtents, glm::quat rotation,
                   std::span<ColliderId> results, QueryFilter filter = {}) const;

    // --- Trigger events ---------------------------------------------------------------------
    // Valid until the next Step. A pair reports only when one side moves: it is attached to a
    // rigid body (kinematic or dynamic) or it is a character controller.
    std::span<const TriggerEvent> TriggerEvents() const;
    std::span<const TriggerPair> TriggerOverlaps() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::physics
