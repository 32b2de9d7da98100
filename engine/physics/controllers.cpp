// Character controllers: a capsule moved by sweeps. Each move first pushes the capsule out of
// anything it overlaps, lifts it by the step offset, slides it along what it meets, then
// sweeps it down onto the ground. Trigger colliders never block it.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/physics/world_internal.h"

namespace engine::physics {

namespace {

// Each pass of Slide makes one sweep and deals with one surface, so motion still left after the
// last pass is dropped.
constexpr int kSlideIterations = 4;
// Recover stops early once nothing overlaps. A capsule still stuck after the last pass stays where
// that pass left it, and the next Move tries again.
constexpr int kRecoverIterations = 4;

// The one rule on what stops the capsule, shared by the sweeps and the overlap test. The layer
// indexes layerMatrix directly, so it must lie in 0..kLayerCount - 1; CreateController checks
// that.
struct BlockerFilter {
    PhysicsWorld::Impl* impl;
    const btCollisionObject* self;
    int layer;
    bool Blocks(const btCollisionObject* o) const {
        if (o == self)
            return false;
        const Collider* c = impl->ColliderOf(o);
        return c != nullptr && !c->isTrigger &&
               (impl->layerMatrix[layer] & LayerBit(c->layer)) != 0;
    }
};

struct ControllerSweep : btCollisionWorld::ClosestConvexResultCallback {
    BlockerFilter blockers;
    btVector3 direction;
    // normalized() divides by the sweep's length, so from and to must differ. Sweep turns away
    // distances of 1e-6 or less before it builds one of these.
    ControllerSweep(BlockerFilter f, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), blockers(f), direction((to - from).normalized()) {}
    // Replaces Bullet's own group and mask test, so Blocks alone decides which objects are swept
    // against.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return blockers.Blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    // Returning the current closest fraction leaves the best hit so far as it was, so the sweep
    // can still find a wall beyond an ignored surface. Walking along (1, 0, 0) over a floor with
    // normal (0, 1, 0) gives a dot product of 0, and the floor is skipped.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        // direction is in world space, so a normal given in the hit object's frame is rotated out
        // of it before the two are compared.
        btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                          r.m_hitNormalLocal;
        // Surfaces we move away from or along (the floor under a walk) do not block.
        if (n.dot(direction) >= -1e-4f)
            return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
    }
};

// Boils all contacts of one contactTest down to a single push, which Recover applies to the
// capsule's centre.
struct Penetrations : btCollisionWorld::ContactResultCallback {
    BlockerFilter blockers;
    btVector3 push{0, 0, 0};
    bool any = false;
    explicit Penetrations(BlockerFilter f) : blockers(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return blockers.Blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Bullet gives overlaps a negative distance. Contacts that only touch or come close must
        // not set any, or Recover would keep going with nothing to push out of.
        if (p.getDistance() >= 0.0f)
            return 0;
        // The normal points from B to A; move the capsule along it, out of B.
        btVector3 n =
            a->getCollisionObject() == blockers.self ? p.m_normalWorldOnB : -p.m_normalWorldOnB;
        btVector3 step = n * -p.getDistance();
        // Keep the deepest push along each axis rather than summing overlapping contacts.
        for (int i = 0; i < 3; ++i) {
            // Two floor contacts 0.03 and 0.05 deep push up by 0.05; their sum, 0.08, would throw
            // the capsule clear of the floor.
            if (std::abs(step[i]) > std::abs(push[i]))
                push[i] = step[i];
        }
        any = true;
        return 0;
    }
};

// distance runs along the sweep to the contact, before any skin is taken off. Without a hit the
// other fields hold just their defaults.
struct SweepHit {
    bool hit = false;
    float distance = 0.0f;
    glm::vec3 normal{0.0f};
    glm::vec3 point{0.0f};
};

class Mover {
public:
    // The collider's shape must be convex, as convexSweepTest takes nothing else; CreateController
    // gives it a capsule.
    Mover(PhysicsWorld::Impl& impl, Controller& k, Collider& c)
        : impl_(impl),
          k_(k),
          object_(c.object.get()),
          shape_(static_cast<btConvexShape*>(c.shape.get())),
          blockers_{&impl, c.object.get(), c.layer} {}

    glm::vec3 Centre() const { return k_.position + k_.centre; }

    // dir must have unit length, because the hit fraction is scaled by distance to get metres. The
    // identity rotations keep the capsule upright whatever the collider's pose.
    SweepHit Sweep(glm::vec3 from, glm::vec3 dir, float distance) const {
        SweepHit out;
        if (distance <= 1e-6f)
            return out;
        btTransform a(btQuaternion::getIdentity(), ToBt(from));
        btTransform b(btQuaternion::getIdentity(), ToBt(from + dir * distance));
        ControllerSweep cb(blockers_, a.getOrigin(), b.getOrigin());
        impl_.world.convexSweepTest(shape_, a, b, cb, 0.0f);
        if (!cb.hasHit())
            return out;
        out.hit = true;
        out.distance = cb.m_closestHitFraction * distance;
        btVector3 n = cb.m_hitNormalWorld;
        // A zero normal cannot be normalized, so the surface is then taken to face straight back
        // along the sweep.
        out.normal = n.length2() > 0.0f ? ToGlm(n.normalized()) : -dir;
        out.point = ToGlm(cb.m_hitPointWorld);
        return out;
    }

    // Moves along dir by up to distance; stops a skin short along the surface normal.
    glm::vec3 Advance(glm::vec3 from, glm::vec3 dir, float distance, SweepHit* hitOut) const {
        // Sweeping a skin further than asked finds surfaces the move would end too close to. With
        // a skin of 0.02 and a distance of 1.0, a wall at 1.01 is still hit and travel ends at
        // 0.99.
        SweepHit hit = Sweep(from, dir, distance + k_.skinWidth);
        if (hitOut != nullptr)
            *hitOut = hit;
        if (!hit.hit)
            return from + dir * distance;
        // A surface already nearer than the skin gives zero travel rather than a step backwards.
        float travel = std::max(hit.distance - k_.skinWidth, 0.0f);
        return from + dir * travel;
    }

    // Moves *centre out of overlaps in place. Each pass tests again from the new spot, since
    // leaving one collider can lead into another. The extra half skin leaves a gap: a push of 0.04
    // with a skin of 0.02 moves the centre 0.05.
    void Recover(glm::vec3* centre) {
        for (int i = 0; i < kRecoverIterations; ++i) {
            // contactTest works from the object's own transform, so the object has to follow the
            // centre on each pass. PlaceCapsule sets the final transform after the move.
            object_->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(*centre)));
            Penetrations cb(blockers_);
            impl_.world.contactTest(object_, cb);
            if (!cb.any)
                return;
            glm::vec3 push = ToGlm(cb.push);
            float len = glm::length(push);
            // Pushes this small have no usable direction, and the division by len below would blow
            // up.
            if (len < 1e-6f)
                return;
            *centre += push + push / len * (k_.skinWidth * 0.5f);
        }
    }

    // flattenSteep: walking motion; steep faces stop it instead of lifting it.
    glm::vec3 Slide(glm::vec3 pos, glm::vec3 motion, bool flattenSteep) const {
        // A face counts as walkable when its normal's y reaches this cosine. At a limit of 45
        // degrees that is about 0.707, so a 60 degree slope, with y = 0.5, is steep.
        const float cosSlope = std::cos(glm::radians(k_.slopeLimit));
        // Kept unchanged so that later deflections can be checked against the direction first
        // asked for.
        glm::vec3 wanted = motion;
        for (int i = 0; i < kSlideIterations; ++i) {
            float len = glm::length(motion);
            if (len < 1e-5f)
                break;
            glm::vec3 dir = motion / len;
            SweepHit hit;
            glm::vec3 next = Advance(pos, dir, len, &hit);
            if (!hit.hit)
                return next;
            float travelled = glm::length(next - pos);
            pos = next;
            // The length not yet covered, still along the old direction; the surface normal bends
            // it below.
            motion = dir * std::max(len - travelled, 0.0f);
            glm::vec3 n = hit.normal;
            // Walls too steep to walk on slide us sideways only, never up them.
            if (flattenSteep && n.y < cosSlope) {
                // Dropping y makes the steep face act as an upright wall. Ceilings have a negative
                // y and take the same path.
                n.y = 0.0f;
                float nl = glm::length(n);
                // The normal was all but vertical, so no horizontal direction is left to slide
                // against.
                if (nl < 1e-4f)
                    break;
                n /= nl;
            }
            // Removes the part of the motion that runs into the surface. On a 30 degree slope with
            // normal (-0.5, 0.866, 0), a motion of (1, 0, 0) becomes (0.75, 0.433, 0), which is
            // how walking climbs.
            motion -= n * glm::dot(motion, n);
            // In a corner the second wall can turn the motion back on itself; stopping here keeps
            // the capsule from bouncing between the two.
            if (glm::dot(motion, wanted) <= 0.0f)
                break;
        }
        return pos;
    }

    // Both attempts start from the same recovered position, so a rejected step leaves no trace in
    // the result. Stepping is allowed only if the previous move ended grounded.
    void Move(glm::vec3 displacement) {
        glm::vec3 pos = Centre();
        Recover(&pos);
        bool grounded = false;
        glm::vec3 end = Attempt(pos, displacement, k_.grounded, &grounded);
        // A step that leaves us hanging on an edge too high to climb is not taken.
        if (!grounded && k_.grounded)
            end = Attempt(pos, displacement, false, &grounded);
        // Stored after both attempts, because the retry test above still needs the previous move's
        // value.
        k_.grounded = grounded;
        Recover(&end);
        k_.position = end - k_.centre;
    }

private:
    // Goes up, sideways, then down, in that order: the lift clears low obstacles before the walk,
    // and the final sweep takes the lift back.
    glm::vec3 Attempt(glm::vec3 pos, glm::vec3 displacement, bool allowStep, bool* grounded) {
        const float cosSlope = std::cos(glm::radians(k_.slopeLimit));
        // Taken before the lift, so a ledge's height is judged from where the feet began. With the
        // foot at 0 and a step offset of 0.3, an edge at 0.25 is low enough and one at 0.5 is not.
        const float startFoot = pos.y - k_.height * 0.5f;
        glm::vec3 horizontal(displacement.x, 0.0f, displacement.z);
        bool moving = glm::dot(horizontal, horizontal) > 1e-10f;

        float lifted = 0.0f;
        if (allowStep && moving && k_.stepOffset > 0.0f) {
            glm::vec3 up = Advance(pos, {0, 1, 0}, k_.stepOffset, nullptr);
            // The rise actually achieved. Under a low ceiling it may be 0.1 of a 0.3 offset, and
            // only that much must be undone later.
            lifted = up.y - pos.y;
            pos = up;
        }
        if (displacement.y > 0.0f)
            pos = Advance(pos, {0, 1, 0}, displacement.y, nullptr);
        pos = Slide(pos, horizontal, true);

        // An upward displacement adds nothing here, so a jump is not cancelled by the downward
        // sweep.
        float down = lifted + std::max(-displacement.y, 0.0f);
        // Probe a little further than we move so resting on the floor reads as grounded.
        SweepHit probe = Sweep(pos, {0, -1, 0}, down + 2.0f * k_.skinWidth);
        *grounded = false;
        if (!probe.hit)
            return pos - glm::vec3(0.0f, down, 0.0f);
        // With down at 0.12 and a skin of 0.02, a floor at 0.05 gives a travel of 0.03. A floor at
        // 0.15 is within the probe but travel stays at 0.12.
        float travel = std::clamp(probe.distance - k_.skinWidth, 0.0f, down);
        pos.y -= travel;
        // Standing on a ledge's edge counts as ground when the edge is low enough to step
        // onto from where we started, so the next move can lift us over it.
        bool lowEdge =
            probe.normal.y > 0.0f && probe.point.y - startFoot <= k_.stepOffset + k_.skinWidth;
        *grounded = probe.normal.y >= cosSlope || lowEdge;
        // Otherwise slide off the steep face with what is left of the fall.
        if (!*grounded)
            pos = Slide(pos, {0.0f, -(down - travel), 0.0f}, false);
        return pos;
    }

    PhysicsWorld::Impl& impl_;
    Controller& k_;
    btCollisionObject* object_;
    btConvexShape* shape_;
    BlockerFilter blockers_;
};

// A height below twice the radius passes; callers raise it to that minimum.
bool ValidCapsule(glm::vec3 centre, float radius, float height) {
    return IsFinite(centre) && IsFinite(radius) && IsFinite(height) && radius > 0.0f &&
           height > 0.0f;
}

// Brings the collider's pose and the Bullet object into line with the controller. The bounds are
// refreshed at once so that queries made before the next simulation step find the capsule in its
// new place.
void PlaceCapsule(PhysicsWorld::Impl& impl, const Controller& k, Collider& c) {
    c.pose.position = k.position;
    c.centre = k.centre;
    c.object->setWorldTransform(impl.ShapeFrame(c));
    if (c.inWorld)
        impl.world.updateSingleAabb(c.object.get());
}

}  // namespace

ControllerId PhysicsWorld::CreateController(const ControllerDef& def) {
    if (!ValidCapsule(def.centre, def.radius, def.height) || !IsFinite(def.position) ||
        def.layer < 0 || def.layer >= kLayerCount) {
        EngineLogWarning(
            "physics: CreateController: bad radius, height, centre, position or "
            "layer; no controller made");
        return {};
    }
    Controller k;
    k.position = def.position;
    k.centre = def.centre;
    k.radius = def.radius;
    // A capsule cannot be shorter than its two end caps: radius 0.5 with height 0.6 becomes height
    // 1.0.
    k.height = std::max(def.height, 2.0f * def.radius);
    k.stepOffset = IsFinite(def.stepOffset) ? std::max(def.stepOffset, 0.0f) : 0.0f;
    k.slopeLimit = IsFinite(def.slopeLimit) ? std::clamp(def.slopeLimit, 0.0f, 90.0f) : 45.0f;
    k.skinWidth =
        IsFinite(def.skinWidth) ? std::clamp(def.skinWidth, 0.001f, def.radius * 0.5f) : 0.02f;
    k.enabled = def.enabled;
    // The controller is added first because its collider stores this id; the collider's own id is
    // written back once it exists.
    ControllerId id = impl_->controllers.Add<ControllerId>(std::move(k));

    Collider c;
    c.type = ShapeType::Capsule;
    c.radius = def.radius;
    c.height = std::max(def.height, 2.0f * def.radius);
    c.centre = def.centre;
    c.pose.position = def.position;
    c.layer = def.layer;
    c.owner = def.owner;
    c.enabled = def.enabled;
    c.controller = id;
    c.shape = impl_->MakeShape(c);
    ColliderId cid = impl_->colliders.Add<ColliderId>(std::move(c));
    impl_->Bind(cid, *impl_->colliders.Get(cid));
    impl_->controllers.Get(id)->collider = cid;
    return id;
}

void PhysicsWorld::DestroyController(ControllerId id) {
    Controller* k = impl_->controllers.Get(id);
    if (k == nullptr)
        return;
    // The collider is unbound before its record goes, and the controller is removed last because
    // k->collider is read from it.
    if (Collider* c = impl_->colliders.Get(k->collider)) {
        impl_->Unbind(k->collider, *c);
        impl_->colliders.Remove(k->collider);
    }
    impl_->controllers.Remove(id);
}

bool PhysicsWorld::IsValid(ControllerId id) const {
    return impl_->controllers.Get(id) != nullptr;
}

// False can mean airborne, but also an unknown or disabled controller or a non-finite
// displacement, in which case nothing moves.
bool PhysicsWorld::Move(ControllerId id, glm::vec3 displacement) {
    Controller* k = impl_->controllers.Get(id);
    if (k == nullptr || !k->enabled || !IsFinite(displacement))
        return false;
    // Relies on the collider living as long as its controller does.
    Collider& c = *impl_->colliders.Get(k->collider);
    glm::vec3 before = k->position;
    Mover(*impl_, *k, c).Move(displacement);
    PlaceCapsule(*impl_, *k, c);
    k->velocity = k->position - before;  // per move; SimpleMove turns it into m/s
    return k->grounded;
}

bool PhysicsWorld::SimpleMove(ControllerId id, glm::vec3 velocity, float dt) {
    Controller* k = impl_->controllers.Get(id);
    if (k == nullptr || !k->enabled || !IsFinite(velocity) || !IsFinite(dt) || dt <= 0.0f) {
        return false;
    }
    k->verticalSpeed += impl_->world.getGravity().y() * dt;
    glm::vec3 displacement(velocity.x * dt, k->verticalSpeed * dt, velocity.z * dt);
    bool grounded = Move(id, displacement);
    k = impl_->controllers.Get(id);
    // Without this reset the fall speed would build up while standing, and stepping off a ledge
    // would start at that speed.
    if (grounded)
        k->verticalSpeed = 0.0f;
    k->velocity /= dt;
    return grounded;
}

// Goes straight to the position without sweeping; any overlap there is left for the next Move to
// resolve. Clearing grounded also keeps that move from stepping up. Disabled controllers can be
// teleported too.
void PhysicsWorld::Teleport(ControllerId id, glm::vec3 position) {
    Controller* k = impl_->controllers.Get(id);
    if (k == nullptr || !IsFinite(position))
        return;
    k->position = position;
    k->verticalSpeed = 0.0f;
    k->velocity = glm::vec3(0.0f);
    k->grounded = false;
    PlaceCapsule(*impl_, *k, *impl_->colliders.Get(k->collider));
}

glm::vec3 PhysicsWorld::ControllerPosition(ControllerId id) const {
    const Controller* k = impl_->controllers.Get(id);
    return k != nullptr ? k->position : glm::vec3(0.0f);
}

bool PhysicsWorld::IsGrounded(ControllerId id) const {
    const Controller* k = impl_->controllers.Get(id);
    return k != nullptr && k->grounded;
}

glm::vec3 PhysicsWorld::ControllerVelocity(ControllerId id) const {
    const Controller* k = impl_->controllers.Get(id);
    return k != nullptr ? k->velocity : glm::vec3(0.0f);
}

void PhysicsWorld::SetControllerEnabled(ControllerId id, bool enabled) {
    Controller* k = impl_->controllers.Get(id);
    if (k == nullptr || k->enabled == enabled)
        return;
    k->enabled = enabled;
    Collider& c = *impl_->colliders.Get(k->collider);
    // Unbind runs while the collider still has its old state, and Bind after the change.
    impl_->Unbind(k->collider, c);
    c.enabled = enabled;
    impl_->Bind(k->collider, c);
}

bool PhysicsWorld::IsControllerEnabled(ControllerId id) const {
    const Controller* k = impl_->controllers.Get(id);
    return k != nullptr && k->enabled;
}

// Invalid sizes leave the old shape in place. The position is kept, so a larger capsule may
// overlap its surroundings until the next Move pushes it out.
bool PhysicsWorld::SetControllerShape(ControllerId id, glm::vec3 centre, float radius,
                                      float height) {
    Controller* k = impl_->controllers.Get(id);
    if (k == nullptr || !ValidCapsule(centre, radius, height))
        return false;
    k->centre = centre;
    k->radius = radius;
    k->height = std::max(height, 2.0f * radius);
    // The skin only ever shrinks here; growing the radius again does not bring the old value back.
    k->skinWidth = std::min(k->skinWidth, radius * 0.5f);
    Collider& c = *impl_->colliders.Get(k->collider);
    impl_->Unbind(k->collider, c);
    c.centre = centre;
    c.radius = radius;
    c.height = k->height;
    c.shape = impl_->MakeShape(c);
    impl_->Bind(k->collider, c);
    return true;
}

float PhysicsWorld::ControllerRadius(ControllerId id) const {
    const Controller* k = impl_->controllers.Get(id);
    return k != nullptr ? k->radius : 0.0f;
}

float PhysicsWorld::ControllerHeight(ControllerId id) const {
    const Controller* k = impl_->controllers.Get(id);
    return k != nullptr ? k->height : 0.0f;
}

glm::vec3 PhysicsWorld::ControllerCentre(ControllerId id) const {
    const Controller* k = impl_->controllers.Get(id);
    return k != nullptr ? k->centre : glm::vec3(0.0f);
}

// Negative values become 0, which turns stepping off; non-finite ones are ignored.
void PhysicsWorld::SetStepOffset(ControllerId id, float metres) {
    Controller* k = impl_->controllers.Get(id);
    if (k != nullptr && IsFinite(metres))
        k->stepOffset = std::max(metres, 0.0f);
}

ColliderId PhysicsWorld::ControllerCollider(ControllerId id) const {
    const Controller* k = impl_->controllers.Get(id);
    return k != nullptr ? k->collider : ColliderId{};
}

}  // namespace engine::physics
