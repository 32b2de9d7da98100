// Rigid bodies: creation, kinematic/dynamic switching, poses, velocities, forces, explosions
// and sleeping.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/physics/world_internal.h"

namespace engine::physics {

// The rigid body sits at pose * offset, so multiplying by the inverse offset gives the pose back.
// With an offset of 1 up and no rotation, a rigid body at y = 3 means a body pose at y = 2.
Pose PhysicsWorld::Impl::BodyPoseOf(const Body& b) const {
    return ToPose(b.rb->getWorldTransform() * b.offset.inverse());
}

namespace {

// The body frame to the rigid body's: the solid collider's pose and centre.
btTransform SolidOffset(const Collider* solid) {
    btTransform offset = btTransform::getIdentity();
    if (solid != nullptr) {
        offset = ToBt(solid->pose);
        // The centre is multiplied on the right, so it is measured in the collider's own rotated
        // frame. A mesh gets the collider pose alone.
        if (solid->type != ShapeType::Mesh) {
            offset = offset * btTransform(btQuaternion::getIdentity(), ToBt(solid->centre));
        }
    }
    return offset;
}

// Gives the diagonal inertia for setMassProps. The caller must pass active as true only with a
// non-null solid, because solid is read without another check.
btVector3 LocalInertia(const Body& b, const Collider* solid, bool active, btCollisionShape* shape) {
    btVector3 inertia(0, 0, 0);
    if (active && solid->type != ShapeType::Mesh) {
        shape->calculateLocalInertia(b.mass, inertia);
        return inertia;
    }
    // Meshes and shapeless bodies: a solid box of the bounds (or a 0.5 m cube).
    btVector3 lo(-0.25f, -0.25f, -0.25f), hi(0.25f, 0.25f, 0.25f);
    // The bounds are taken at identity, in the shape's own frame, so the body's current rotation
    // does not change the result.
    if (active)
        shape->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 e = hi - lo;
    // Solid box formula: mass / 12 times the sum of the squares of the other two sides. The 0.5 m
    // cube at 12 kg gives 0.25 + 0.25 = 0.5 on each axis.
    return btVector3(e.y() * e.y() + e.z() * e.z(), e.x() * e.x() + e.z() * e.z(),
                     e.x() * e.x() + e.y() * e.y()) *
           (b.mass / 12.0f);
}

}  // namespace

// Refits a body in place after its solid collider changed: offset, inertia and bounds are renewed
// while the body's pose stays put. Unlike RebuildBody it neither swaps the collision shape nor
// takes the body out of Bullet, so type and flags must already be right.
void PhysicsWorld::Impl::ReshapeBody(Body& b) {
    // Must be read before b.offset is overwritten, as the old transform can only be undone with
    // the old offset. If the offset goes from 1 to 2 up with the rigid body at y = 3, the pose
    // stays at y = 2 and the rigid body moves to y = 4.
    const Pose pose = BodyPoseOf(b);
    btRigidBody& rb = *b.rb;
    const Collider* solid = colliders.Get(b.solid);
    const bool active = solid != nullptr && solid->enabled;
    b.offset = SolidOffset(solid);
    if (b.type == BodyType::Dynamic) {
        rb.setMassProps(b.mass, LocalInertia(b, solid, active, rb.getCollisionShape()));
        rb.activate(true);
    }
    rb.updateInertiaTensor();
    const btTransform t = ToBt(pose) * b.offset;
    rb.setWorldTransform(t);
    // Both transforms move together, so the shift of the centre is not taken for motion of a
    // kinematic body.
    rb.setInterpolationWorldTransform(t);
    if (rb.isInWorld())
        world.updateSingleAabb(&rb);
    SyncAttached(b);
}

// Puts the body back into Bullet with its current shape, mass and type; keeps its pose.
void PhysicsWorld::Impl::RebuildBody(BodyId id, Body& b) {
    Pose pose = BodyPoseOf(b);
    btRigidBody& rb = *b.rb;
    // Bullet chooses a body's default collision group from its static and kinematic flags when it
    // is added, so the body has to leave and come back for a type change to count.
    if (rb.isInWorld())
        world.removeRigidBody(&rb);
    Collider* solid = colliders.Get(b.solid);
    bool active = solid != nullptr && solid->enabled;
    // Without an enabled solid collider the body still simulates, using the shared empty shape.
    btCollisionShape* shape = active ? solid->shape.get() : &emptyShape;
    b.offset = SolidOffset(solid);
    rb.setCollisionShape(shape);
    // The user index leads from a Bullet hit back to the collider. It counts from zero while the
    // id counts from one, so index 5 is stored as 4, and -1 stands for no collider.
    rb.setUserIndex(active ? static_cast<int>(b.solid.index - 1) : -1);
    (void)id;
    int flags = rb.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (b.type == BodyType::Dynamic) {
        rb.setMassProps(b.mass, LocalInertia(b, solid, active, shape));
        rb.setCollisionFlags(flags);
        // A body that was kinematic carries DISABLE_DEACTIVATION, which a plain setActivationState
        // or activate does not replace. Forcing the state lets it fall asleep again later.
        rb.forceActivationState(ACTIVE_TAG);
        rb.activate(true);
    } else {
        rb.setMassProps(0.0f, btVector3(0, 0, 0));
        // setMassProps with zero mass marks the body static. Writing the saved flags afterwards
        // drops that mark and leaves it kinematic only, so these two calls must keep their order.
        rb.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        // A kinematic body is moved from outside the solver, so it must not be put to sleep for
        // lying still.
        rb.forceActivationState(DISABLE_DEACTIVATION);
    }
    rb.updateInertiaTensor();
    btTransform t = ToBt(pose) * b.offset;
    rb.setWorldTransform(t);
    rb.setInterpolationWorldTransform(t);
    rb.setAngularFactor(b.freezeRotation ? 0.0f : 1.0f);
    rb.setFlags(b.useGravity ? rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                             : rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    world.addRigidBody(&rb);
    // Set after the add, because addRigidBody may itself assign the world's gravity. This last
    // call decides it, and clears gravity left from before when useGravity is off.
    rb.setGravity(b.useGravity ? world.getGravity() : btVector3(0, 0, 0));
    SyncAttached(b);
}

// Checks the definition, makes a bare rigid body with the empty shape, then lets RebuildBody give
// it its type, inertia and flags and add it to the world. A bad pose or mass returns the null id
// before anything is allocated.
BodyId PhysicsWorld::CreateBody(const BodyDef& def) {
    Pose pose;
    if (!SanitisePose(def.pose, &pose)) {
        EngineLogWarning("physics: CreateBody: bad pose; no body made");
        return {};
    }
    if (!IsFinite(def.mass) || def.mass <= 0.0f) {
        EngineLogWarning("physics: CreateBody: mass must be > 0; no body made");
        return {};
    }
    Body b;
    // Reuses the storage of a list that DestroyBody put aside, which saves an allocation when
    // colliders are attached.
    if (!impl_->spareAttached.empty()) {
        b.attached = std::move(impl_->spareAttached.back());
        impl_->spareAttached.pop_back();
    }
    b.type = def.type;
    b.mass = def.mass;
    b.useGravity = def.useGravity;
    b.freezeRotation = def.freezeRotation;
    b.owner = def.owner;
    btRigidBody::btRigidBodyConstructionInfo info(def.mass, nullptr, &impl_->emptyShape);
    info.m_startWorldTransform = ToBt(pose);
    info.m_linearDamping =
        IsFinite(def.linearDamping) ? std::clamp(def.linearDamping, 0.0f, 1.0f) : 0.0f;
    // Damping never rejects the body: 1.5 becomes 1, and NaN becomes 0.05 here but 0 for the
    // linear value.
    info.m_angularDamping =
        IsFinite(def.angularDamping) ? std::clamp(def.angularDamping, 0.0f, 1.0f) : 0.05f;
    b.rb = std::make_unique<btRigidBody>(info);
    b.rb->setUserIndex(-1);
    // The body is stored first and rebuilt afterwards. Bullet keeps the address of the
    // heap-allocated btRigidBody, which moving the Body does not change.
    BodyId id = impl_->bodies.Add<BodyId>(std::move(b));
    impl_->RebuildBody(id, *impl_->bodies.Get(id));
    return id;
}

void PhysicsWorld::DestroyBody(BodyId id) {
    Body* b = impl_->bodies.Get(id);
    if (b == nullptr)
        return;
    // Joints go first, while both of their bodies still exist, since a Bullet constraint refers to
    // the rigid bodies it connects.
    for (size_t slot = 0; slot < impl_->joints.SlotCount(); ++slot) {
        Joint* j = impl_->joints.AtSlot(static_cast<int>(slot));
        if (j != nullptr && (j->body == id || j->connectedBody == id)) {
            DestroyJoint(impl_->joints.IdAtSlot<JointId>(static_cast<int>(slot)));
        }
    }
    // Attached colliders stay where they are, as standalone colliders.
    Pose pose = impl_->BodyPoseOf(*b);
    // Moved out of the body because the list is needed again after the body has been removed.
    std::vector<ColliderId> attached = std::move(b->attached);
    for (ColliderId cid : attached) {
        Collider* c = impl_->colliders.Get(cid);
        if (c == nullptr)
            continue;
        impl_->Unbind(cid, *c);
        // Turns the pose from body space into world space: a collider 1 m along x on an unrotated
        // body at x = 10 ends up at x = 11.
        c->pose = ToPose(ToBt(pose) * ToBt(c->pose));
        c->body = {};
    }
    // Bullet holds a raw pointer to the rigid body, so it must let go before Remove destroys the
    // owner.
    if (b->rb->isInWorld())
        impl_->world.removeRigidBody(b->rb.get());
    impl_->bodies.Remove(id);
    // Binding waits until the body is gone and each collider's body id is cleared, so the
    // colliders come back as standalone ones.
    for (ColliderId cid : attached) {
        if (Collider* c = impl_->colliders.Get(cid))
            impl_->Bind(cid, *c);
    }
    // The cap keeps the store of spare lists from growing without limit after many bodies are
    // destroyed.
    if (impl_->spareAttached.size() < Impl::kSpareAttachedLists) {
        attached.clear();
        impl_->spareAttached.push_back(std::move(attached));
    }
}

bool PhysicsWorld::IsValid(BodyId id) const {
    return impl_->bodies.Get(id) != nullptr;
}

void PhysicsWorld::SetBodyType(BodyId id, BodyType type) {
    Body* b = impl_->bodies.Get(id);
    if (b == nullptr || b->type == type)
        return;
    b->type = type;
    // Mass, flags and activation state all depend on the type, so the whole body is set up again.
    impl_->RebuildBody(id, *b);
    // Pairs were filtered for the old type (kinematic bodies skip static solids).
    for (ColliderId cid : b->attached) {
        Collider* c = impl_->colliders.Get(cid);
        if (c != nullptr && c->object && c->inWorld)
            impl_->Readd(c->object.get());
    }
}

// A stale id reads as Dynamic, so use IsValid to tell it from a real dynamic body.
BodyType PhysicsWorld::GetBodyType(BodyId id) const {
    const Body* b = impl_->bodies.Get(id);
    return b != nullptr ? b->type : BodyType::Dynamic;
}

// Places the body at once without sweeping through what lies between. Its stored velocities are
// not reset, so a moving dynamic body carries on from the new place. A stale id or bad pose
// returns false and changes nothing.
bool PhysicsWorld::SetBodyPose(BodyId id, const Pose& pose) {
    Body* b = impl_->bodies.Get(id);
    Pose clean;
    if (b == nullptr || !SanitisePose(pose, &clean))
        return false;
    btTransform t = ToBt(clean) * b->offset;
    b->rb->setWorldTransform(t);
    // Kinematic bodies keep the previous transform so Bullet derives their velocity.
    if (b->type == BodyType::Dynamic) {
        b->rb->setInterpolationWorldTransform(t);
        b->rb->activate(true);
    }
    impl_->world.updateSingleAabb(b->rb.get());
    impl_->SyncAttached(*b);
    return true;
}

Pose PhysicsWorld::BodyPose(BodyId id) const {
    const Body* b = impl_->bodies.Get(id);
    return b != nullptr ? impl_->BodyPoseOf(*b) : Pose{};
}

void PhysicsWorld::SetMass(BodyId id, float kg) {
    Body* b = impl_->bodies.Get(id);
    if (b == nullptr || !IsFinite(kg) || kg <= 0.0f)
        return;
    // Kept for a kinematic body too, although Bullet sees that one with zero mass; the value takes
    // effect once the body turns dynamic.
    b->mass = kg;
    impl_->RebuildBody(id, *b);
}

float PhysicsWorld::Mass(BodyId id) const {
    const Body* b = impl_->bodies.Get(id);
    return b != nullptr ? b->mass : 0.0f;
}

void PhysicsWorld::SetLinearVelocity(BodyId id, glm::vec3 v) {
    Body* b = impl_->bodies.Get(id);
    if (b == nullptr || !IsFinite(v) || b->type != BodyType::Dynamic)
        return;
    b->rb->setLinearVelocity(ToBt(v));
    // Setting zero velocity does not wake a sleeping body.
    if (glm::dot(v, v) > 0.0f)
        b->rb->activate(true);
}

glm::vec3 PhysicsWorld::LinearVelocity(BodyId id) const {
    const Body* b = impl_->bodies.Get(id);
    return b != nullptr ? ToGlm(b->rb->getLinearVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::SetAngularVelocity(BodyId id, glm::vec3 w) {
    Body* b = impl_->bodies.Get(id);
    if (b == nullptr || !IsFinite(w) || b->type != BodyType::Dynamic)
        return;
    // The angular factor is zero for a body with frozen rotation, so the request leaves it without
    // spin.
    b->rb->setAngularVelocity(ToBt(w) * b->rb->getAngularFactor());
    if (glm::dot(w, w) > 0.0f)
        b->rb->activate(true);
}

glm::vec3 PhysicsWorld::AngularVelocity(BodyId id) const {
    const Body* b = impl_->bodies.Get(id);
    return b != nullptr ? ToGlm(b->rb->getAngularVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::SetFreezeRotation(BodyId id, bool freeze) {
    Body* b = impl_->bodies.Get(id);
    if (b == nullptr)
        return;
    b->freezeRotation = freeze;
    b->rb->setAngularFactor(freeze ? 0.0f : 1.0f);
    // The factor scales later torques and impulses but not spin already present, so that is
    // cleared here. Unfreezing does not bring it back.
    if (freeze)
        b->rb->setAngularVelocity(btVector3(0, 0, 0));
}

void PhysicsWorld::SetUseGravity(BodyId id, bool useGravity) {
    Body* b = impl_->bodies.Get(id);
    if (b == nullptr || b->useGravity == useGravity)
        return;
    b->useGravity = useGravity;
    // The rebuild also wakes a dynamic body, so one asleep in mid-air starts to fall when gravity
    // is turned on.
    impl_->RebuildBody(id, *b);
}

namespace {

// Shared gate of the force functions: gives the rigid body, awake, or null for a stale id or a
// kinematic body. Callers test their vectors first, so non-finite input does not wake anything.
btRigidBody* Pushable(PhysicsWorld::Impl& impl, BodyId id) {
    Body* b = impl.bodies.Get(id);
    if (b == nullptr || b->type != BodyType::Dynamic)
        return nullptr;
    b->rb->activate(true);
    return b->rb.get();
}

}  // namespace

// Force and Acceleration build up until the next simulation step, while the other two modes change
// velocity at once. Acceleration and VelocityChange multiply by mass to cancel Bullet's division:
// 3 m/s on a 2 kg body is an impulse of 6, and 6 / 2 = 3.
void PhysicsWorld::AddForce(BodyId id, glm::vec3 force, ForceMode mode) {
    btRigidBody* rb = IsFinite(force) ? Pushable(*impl_, id) : nullptr;
    if (rb == nullptr)
        return;
    float mass = impl_->bodies.Get(id)->mass;
    btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            rb->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            rb->applyCentralForce(f * mass);
            break;
        case ForceMode::Impulse:
            rb->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            rb->applyCentralImpulse(f * mass);
            break;
    }
}

void PhysicsWorld::AddForceAtPosition(BodyId id, glm::vec3 force, glm::vec3 worldPoint,
                                      ForceMode mode) {
    btRigidBody* rb = IsFinite(force) && IsFinite(worldPoint) ? Pushable(*impl_, id) : nullptr;
    if (rb == nullptr)
        return;
    float mass = impl_->bodies.Get(id)->mass;
    btVector3 f = ToBt(force);
    // Bullet wants the lever arm from the centre of mass in world axes, not a world point.
    btVector3 rel = ToBt(worldPoint) - rb->getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force:
            rb->applyForce(f, rel);
            break;
        case ForceMode::Acceleration:
            rb->applyForce(f * mass, rel);
            break;
        case ForceMode::Impulse:
            rb->applyImpulse(f, rel);
            break;
        case ForceMode::VelocityChange:
            // The mass factor makes only the linear change exact; the spin that comes with it
            // still depends on the inertia.
            rb->applyImpulse(f * mass, rel);
            break;
    }
}

void PhysicsWorld::AddTorque(BodyId id, glm::vec3 torque, ForceMode mode) {
    btRigidBody* rb = IsFinite(torque) ? Pushable(*impl_, id) : nullptr;
    if (rb == nullptr)
        return;
    btVector3 t = ToBt(torque);
    // Mass-independent modes scale by the world inertia so the rate change is exact.
    btMatrix3x3 invInertia = rb->getInvInertiaTensorWorld();
    // An inverse inertia with a zero axis cannot be inverted, and Acceleration mode then does
    // nothing.
    bool invertible = std::abs(invInertia.determinant()) > 1e-12f;
    switch (mode) {
        case ForceMode::Force:
            rb->applyTorque(t);
            break;
        case ForceMode::Impulse:
            rb->applyTorqueImpulse(t);
            break;
        case ForceMode::Acceleration:
            if (invertible)
                rb->applyTorque(invInertia.inverse() * t);
            break;
        case ForceMode::VelocityChange:
            // Written straight into the velocity, so no inertia is needed; the angular factor
            // still holds a frozen body.
            rb->setAngularVelocity(rb->getAngularVelocity() + t * rb->getAngularFactor());
            break;
    }
}

void PhysicsWorld::AddExplosionForce(BodyId id, float force, glm::vec3 centre, float radius,
                                     float upwardsModifier, ForceMode mode) {
    Body* b = impl_->bodies.Get(id);
    if (b == nullptr || b->type != BodyType::Dynamic || !IsFinite(force) || !IsFinite(centre) ||
        !IsFinite(radius) || !IsFinite(upwardsModifier) || radius < 0.0f) {
        return;
    }
    glm::vec3 point = ToGlm(b->rb->getCenterOfMassPosition());
    const Collider* solid = impl_->colliders.Get(b->solid);
    // With an enabled solid collider the nearest surface point is used, so a large body is reached
    // even when its centre lies outside the radius.
    if (solid != nullptr && solid->enabled)
        point = impl_->ClosestPointOf(*solid, centre);
    float distance = glm::length(point - centre);
    if (radius > 0.0f && distance > radius)
        return;
    // Falls off linearly: at 4 m of a 10 m radius, 1 - 0.4 leaves 0.6 of the force. A radius of
    // zero means no limit and full force at any distance.
    float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // Lowering the origin tilts the push upwards without touching the falloff. With a modifier of
    // 1, a point 1 m to the side at the same height is pushed at 45 degrees.
    glm::vec3 from = centre - glm::vec3(0.0f, upwardsModifier, 0.0f);
    glm::vec3 dir = point - from;
    float len = glm::length(dir);
    // When the point coincides with the lowered origin there is no direction to normalise, so the
    // push goes straight up.
    dir = len > 1e-6f ? dir / len : glm::vec3(0.0f, 1.0f, 0.0f);
    AddForceAtPosition(id, dir * (force * falloff), point, mode);
}

bool PhysicsWorld::IsSleeping(BodyId id) const {
    const Body* b = impl_->bodies.Get(id);
    // A kinematic body holds DISABLE_DEACTIVATION and so never reports as sleeping.
    return b != nullptr && b->rb->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::Sleep(BodyId id) {
    Body* b = impl_->bodies.Get(id);
    if (b == nullptr || b->type != BodyType::Dynamic)
        return;
    // Velocities are cleared first so that the body does not resume its old motion when something
    // wakes it.
    b->rb->setLinearVelocity(btVector3(0, 0, 0));
    b->rb->setAngularVelocity(btVector3(0, 0, 0));
    b->rb->setActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld::WakeUp(BodyId id) {
    Body* b = impl_->bodies.Get(id);
    if (b != nullptr && b->type == BodyType::Dynamic)
        b->rb->activate(true);
}

uint64_t PhysicsWorld::BodyOwner(BodyId id) const {
    const Body* b = impl_->bodies.Get(id);
    // Zero is returned for a stale id as well as for a body whose owner is zero.
    return b != nullptr ? b->owner : 0;
}

void PhysicsWorld::SetBodyOwner(BodyId id, uint64_t owner) {
    if (Body* b = impl_->bodies.Get(id))
        b->owner = owner;
}

}  // namespace engine::physics
