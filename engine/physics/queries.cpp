// Scene queries: ray and sphere casts through Bullet, overlap tests by broadphase plus exact
// per-shape tests. Nothing here allocates; results go to the caller's buffers.
#include "engine/physics/world_internal.h"

namespace engine::physics {

namespace {

// Closest-hit ray test that filters in needsCollision, before Bullet does the exact ray test. A
// collider the filter refuses therefore never becomes the closest hit and can't hide an accepted
// one behind it.
struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    PhysicsWorld::Impl* impl;
    QueryFilter filter;
    RayCallback(PhysicsWorld::Impl* i, QueryFilter f, const btVector3& from, const btVector3& to)
        : ClosestRayResultCallback(from, to), impl(i), filter(f) {}
    // Replaces Bullet's own group and mask check, so the QueryFilter alone decides. Objects that
    // ColliderOf can't map to a Collider are skipped, which lets Raycast call ColliderIdOf on
    // whatever was hit.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const Collider* c = impl->ColliderOf(o);
        return c != nullptr && impl->PassesFilter(*c, filter);
    }
};

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    PhysicsWorld::Impl* impl;
    QueryFilter filter;
    SweepCallback(PhysicsWorld::Impl* i, QueryFilter f, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), impl(i), filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const Collider* c = impl->ColliderOf(o);
        return c != nullptr && impl->PassesFilter(*c, filter);
    }
    // Returning the current closest fraction for a skipped contact leaves the sweep's range as it
    // was, so colliders further along can still be hit.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        // Touching or overlapping at the start is not a hit of the cast.
        if (r.m_hitFraction <= 1e-6f)
            return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
    }
};

// Shared half of the overlap queries. The broadphase calls process for each object whose bounding
// box meets the query's box; the filter runs next, and the costlier Exact test of the derived type
// comes last.
struct OverlapCallback : btBroadphaseAabbCallback {
    const PhysicsWorld::Impl* impl;
    QueryFilter filter;
    std::span<ColliderId> out;
    int count = 0;
    virtual bool Exact(const Collider& c, const btCollisionObject* o) = 0;
    bool process(const btBroadphaseProxy* proxy) override {
        // Tested before anything is written, so count never exceeds the size of out, even if the
        // broadphase goes on calling after a false.
        if (count >= static_cast<int>(out.size()))
            return false;
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        const Collider* c = const_cast<PhysicsWorld::Impl*>(impl)->ColliderOf(o);
        if (c == nullptr || !impl->PassesFilter(*c, filter) || !Exact(*c, o))
            return true;
        // Ids are stored in the order the broadphase visits them, not by distance. When the buffer
        // is full the remaining overlaps are dropped.
        out[count++] = impl->ColliderIdOf(o);
        return true;
    }
};

struct SphereOverlap : OverlapCallback {
    glm::vec3 centre;
    float radius;
    bool Exact(const Collider& c, const btCollisionObject*) override {
        return impl->OverlapsSphere(c, centre, radius);
    }
};

// Bullet can also report contact points for shapes that are near but still apart, with a positive
// distance. Only a distance of zero or less, touching or penetrating, sets hit.
struct AnyContact : btCollisionWorld::ContactResultCallback {
    bool hit = false;
    btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (p.getDistance() <= 0.0f)
            hit = true;
        return 0;
    }
};

// Runs Bullet's narrowphase between the query box and one candidate. A fresh AnyContact is made
// for each candidate so that a hit on one doesn't carry over to the next.
struct BoxOverlap : OverlapCallback {
    btCollisionWorld* world;
    btCollisionObject* box;
    bool Exact(const Collider&, const btCollisionObject* o) override {
        AnyContact contact;
        world->contactPairTest(box, const_cast<btCollisionObject*>(o), contact);
        return contact.hit;
    }
};

// Writes unit and length only when it returns true. Direction (0, 0, 5) with maxDistance 10 gives
// unit (0, 0, 1) and length 10, or kMaxQueryDistance if that is smaller. An infinite maxDistance
// is accepted and cut to the same limit.
bool UsableDirection(glm::vec3 direction, float maxDistance, glm::vec3* unit, float* length) {
    if (!IsFinite(direction) || std::isnan(maxDistance) || maxDistance <= 0.0f)
        return false;
    float len = glm::length(direction);
    // Finite components can still overflow to an infinite length when squared, and a tiny vector
    // has no usable direction. The negated comparison refuses NaN as well.
    if (!(len > 1e-12f) || !IsFinite(len))
        return false;
    *unit = direction / len;
    *length = std::min(maxDistance, kMaxQueryDistance);
    return true;
}

}  // namespace

bool PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RayHit* hit,
                           QueryFilter filter) const {
    glm::vec3 dir;
    float length;
    if (!IsFinite(origin) || !UsableDirection(direction, maxDistance, &dir, &length))
        return false;
    // The ray is a finite segment from origin to origin + dir * length, so hit fractions run from
    // 0 to 1 along it.
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    RayCallback cb(impl_.get(), filter, from, to);
    impl_->world.rayTest(from, to, cb);
    if (!cb.hasHit())
        return false;
    if (hit != nullptr) {
        hit->point = ToGlm(cb.m_hitPointWorld);
        btVector3 n = cb.m_hitNormalWorld;
        // A zero normal can't be normalised, so the direction back along the ray stands in for it.
        hit->normal = n.length2() > 0.0f ? ToGlm(n.normalized()) : -dir;
        // dir has unit length, so the fraction scales straight to distance: 0.25 of a 40 unit ray
        // is 10.
        hit->distance = cb.m_closestHitFraction * length;
        hit->collider = impl_->ColliderIdOf(cb.m_collisionObject);
    }
    return true;
}

// Sweeps a sphere along the segment with no rotation. The reported distance is how far the
// sphere's centre travels before contact, not the distance from origin to the contact point.
bool PhysicsWorld::SphereCast(glm::vec3 origin, float radius, glm::vec3 direction,
                              float maxDistance, RayHit* hit, QueryFilter filter) const {
    glm::vec3 dir;
    float length;
    if (!IsFinite(origin) || !IsFinite(radius) || radius <= 0.0f ||
        !UsableDirection(direction, maxDistance, &dir, &length)) {
        return false;
    }
    btSphereShape sphere(radius);
    btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * length));
    SweepCallback cb(impl_.get(), filter, from.getOrigin(), to.getOrigin());
    impl_->world.convexSweepTest(&sphere, from, to, cb, 0.0f);
    if (!cb.hasHit())
        return false;
    if (hit != nullptr) {
        hit->point = ToGlm(cb.m_hitPointWorld);
        btVector3 n = cb.m_hitNormalWorld;
        hit->normal = n.length2() > 0.0f ? ToGlm(n.normalized()) : -dir;
        hit->distance = cb.m_closestHitFraction * length;
        hit->collider = impl_->ColliderIdOf(cb.m_hitCollisionObject);
    }
    return true;
}

// Returns how many ids were written to the front of results. A radius of zero is accepted and
// tests a single point; a negative one finds nothing.
int PhysicsWorld::OverlapSphere(glm::vec3 centre, float radius, std::span<ColliderId> results,
                                QueryFilter filter) const {
    if (!IsFinite(centre) || !IsFinite(radius) || radius < 0.0f || results.empty())
        return 0;
    SphereOverlap cb;
    cb.impl = impl_.get();
    cb.filter = filter;
    cb.out = results;
    cb.centre = centre;
    cb.radius = radius;
    btVector3 r(radius, radius, radius);
    // The bounds are the cube around the sphere, so candidates near its corners can lie outside
    // the sphere; OverlapsSphere rejects those.
    impl_->broadphase.aabbTest(ToBt(centre) - r, ToBt(centre) + r, cb);
    return cb.count;
}

int PhysicsWorld::OverlapBox(glm::vec3 centre, glm::vec3 halfExtents, glm::quat rotation,
                             std::span<ColliderId> results, QueryFilter filter) const {
    Pose pose;
    if (!SanitisePose({centre, rotation}, &pose) || !IsFinite(halfExtents) ||
        halfExtents.x <= 0.0f || halfExtents.y <= 0.0f || halfExtents.z <= 0.0f ||
        results.empty()) {
        return 0;
    }
    btBoxShape shape(ToBt(halfExtents));
    shape.setMargin(0.0f);
    // A temporary object that is never added to the world. It keeps only a pointer to shape, so
    // shape has to be declared first and live as long as the query.
    btCollisionObject box;
    box.setCollisionShape(&shape);
    box.setWorldTransform(ToBt(pose));
    BoxOverlap cb;
    cb.impl = impl_.get();
    cb.filter = filter;
    cb.out = results;
    cb.world = &impl_->world;
    cb.box = &box;
    btVector3 lo, hi;
    // These are world-axis bounds of the turned box, larger than the box itself. A cube with half
    // extents of 1 turned 45 degrees about y spans about 1.41 each way in x and z; contactPairTest
    // then removes the extra candidates.
    shape.getAabb(box.getWorldTransform(), lo, hi);
    impl_->broadphase.aabbTest(lo, hi, cb);
    return cb.count;
}

}  // namespace engine::physics
