// Colliders: shapes, their place in the Bullet world, and the exact point/sphere tests the
// overlap queries use.
#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/physics/world_internal.h"

namespace engine::physics {

namespace {

// Boxes and capsules that take new dimensions in place. Each Reshape repeats what the Bullet
// constructor does, so a reshaped shape is exactly the shape a new one would be, and the
// collision object keeps its place in the world (no broadphase proxy remade, no allocation).
class ResizableBox : public btBoxShape {
public:
    // btBoxShape's setMargin takes the margin change out of the inner box, so the outer size stays
    // at `half`.
    ResizableBox(const btVector3& half, btScalar margin) : btBoxShape(half) { setMargin(margin); }
    void Reshape(const btVector3& half, btScalar margin) {
        // The base class's setMargin is named on purpose: btBoxShape's own would also adjust the
        // old inner dimensions, which the next lines replace. With half 0.05 on each axis and
        // margin 0.01, the inner box ends at 0.04 and the outer one at 0.05.
        btConvexInternalShape::setMargin(CONVEX_DISTANCE_MARGIN);
        const btVector3 defaultMargin(getMargin(), getMargin(), getMargin());
        m_implicitShapeDimensions = half * m_localScaling - defaultMargin;
        setSafeMargin(half);
        setMargin(margin);
    }
};

class ResizableCapsule : public btCapsuleShape {
public:
    // The base default constructor sets only the shape type, so Reshape has to fill in the margin,
    // axis and dimensions.
    ResizableCapsule(btScalar radius, btScalar cylinder, Axis axis) {
        Reshape(radius, cylinder, axis);
    }
    void Reshape(btScalar radius, btScalar cylinder, Axis axis) {
        // Bullet treats a capsule as a segment with its radius as the margin. `cylinder` is the
        // length between the cap centres, and half of it goes on the up axis.
        m_collisionMargin = radius;
        const btScalar half = 0.5f * cylinder;
        switch (axis) {
            case Axis::X:
                m_upAxis = 0;
                m_implicitShapeDimensions.setValue(half, radius, radius);
                break;
            case Axis::Z:
                m_upAxis = 2;
                m_implicitShapeDimensions.setValue(radius, radius, half);
                break;
            default:
                m_upAxis = 1;
                m_implicitShapeDimensions.setValue(radius, half, radius);
                break;
        }
    }
};

// Bullet keeps the margin inside the box; thin boxes need a thinner one.
btScalar BoxMargin(const glm::vec3& half) {
    const float smallest = std::min({half.x, half.y, half.z});
    // A box 0.1 thick has half 0.05 and gets a margin of 0.01; from a smallest half of 0.2 upwards
    // the margin stays at 0.04.
    return std::min(0.04f, smallest * 0.2f);
}

float CapsuleCylinder(const Collider& c) {
    // Height is end to end, so both caps come off: height 2 with radius 0.5 leaves 1. At twice the
    // radius it is 0 and the capsule is a sphere.
    return std::max(c.height - 2.0f * c.radius, 0.0f);
}

// Gives `c`'s shape its current dimensions without replacing it; false for meshes.
bool ReshapeInPlace(Collider& c) {
    switch (c.type) {
        case ShapeType::Box: {
            const glm::vec3 half = c.size * 0.5f;
            // The casts hold because MakeShape picks the class from the same `type`, which is not
            // changed after creation.
            static_cast<ResizableBox&>(*c.shape).Reshape(ToBt(half), BoxMargin(half));
            return true;
        }
        case ShapeType::Sphere:
            static_cast<btSphereShape&>(*c.shape).setUnscaledRadius(c.radius);
            return true;
        case ShapeType::Capsule:
            static_cast<ResizableCapsule&>(*c.shape).Reshape(c.radius, CapsuleCylinder(c), c.axis);
            return true;
        case ShapeType::Mesh:
            return false;
    }
    return false;
}

// Ericson, Real-Time Collision Detection 5.1.5.
glm::vec3 ClosestOnTriangle(glm::vec3 p, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    glm::vec3 ab = b - a, ac = c - a, ap = p - a;
    float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    // Tests the corners, then the edges, then the face; each test relies on the earlier ones
    // having failed.
    if (d1 <= 0.0f && d2 <= 0.0f)
        return a;
    glm::vec3 bp = p - b;
    float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3)
        return b;
    // vc is c's unscaled weight; at or below zero, the projection lies on or beyond edge ab. For a
    // (0,0,0), b (2,0,0), c (0,2,0) and p (1,-1,3), d1 is 2, d3 is -2 and vc is -8, so the result
    // is halfway along ab at (1,0,0).
    float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f)
        return a + ab * (d1 / (d1 - d3));
    glm::vec3 cp = p - c;
    float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6)
        return c;
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f)
        return a + ac * (d2 / (d2 - d6));
    float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f) {
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    }
    // Inside the face the three weights are scaled to sum to one. With the same triangle and p
    // (0.5,0.5,3), va is 8 and vb and vc are 4, so the result is (0.5,0.5,0).
    float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

// Nearest triangle point to a local-space point, over the triangles touching an AABB.
struct NearestTriangle : btTriangleCallback {
    glm::vec3 p{0.0f};
    glm::vec3 best{0.0f};
    // Starts near the largest float, so the first triangle replaces it. If no triangle is visited
    // it stays huge, and a radius test against it fails.
    float bestSq = 3.4e38f;
    void processTriangle(btVector3* t, int, int) override {
        glm::vec3 q = ClosestOnTriangle(p, ToGlm(t[0]), ToGlm(t[1]), ToGlm(t[2]));
        float d = glm::dot(q - p, q - p);
        if (d < bestSq) {
            bestSq = d;
            best = q;
        }
    }
};

glm::vec3 AxisVector(Axis axis) {
    return axis == Axis::X   ? glm::vec3(1, 0, 0)
           : axis == Axis::Y ? glm::vec3(0, 1, 0)
                             : glm::vec3(0, 0, 1);
}

bool ValidLayer(int layer) {
    return layer >= 0 && layer < kLayerCount;
}

bool PositiveFinite(float f) {
    return IsFinite(f) && f > 0.0f;
}

// Returns an empty string when the definition is usable, else the offending field.
std::string CheckShape(const ColliderDef& d) {
    if (!IsFinite(d.centre))
        return "centre";
    switch (d.shape) {
        case ShapeType::Box:
            if (!PositiveFinite(d.size.x) || !PositiveFinite(d.size.y) ||
                !PositiveFinite(d.size.z)) {
                return "size";
            }
            break;
        case ShapeType::Sphere:
            if (!PositiveFinite(d.radius))
                return "radius";
            break;
        case ShapeType::Capsule:
            if (!PositiveFinite(d.radius))
                return "radius";
            // A height below twice the radius passes here; CreateCollider and Resize raise it
            // instead of refusing it.
            if (!PositiveFinite(d.height))
                return "height";
            break;
        case ShapeType::Mesh:
            if (d.indices.empty() || d.indices.size() % 3 != 0)
                return "indices";
            // CreateCollider indexes the vertices without checks of its own, so an index out of
            // range has to be caught here.
            for (uint32_t i : d.indices) {
                if (i >= d.vertices.size())
                    return "indices";
            }
            for (glm::vec3 v : d.vertices) {
                if (!IsFinite(v))
                    return "vertices";
            }
            break;
    }
    return {};
}

}  // namespace

// --- Impl plumbing ------------------------------------------------------------------------

Collider* PhysicsWorld::Impl::ColliderOf(const btCollisionObject* object) {
    return colliders.AtSlot(object->getUserIndex());
}

ColliderId PhysicsWorld::Impl::ColliderIdOf(const btCollisionObject* object) const {
    return colliders.IdAtSlot<ColliderId>(object->getUserIndex());
}

btTransform PhysicsWorld::Impl::ShapeFrame(const Collider& c) const {
    // Composes body, then pose, then centre, so the centre turns with the pose. Without rotation,
    // a body at (10,0,0), a pose offset of (0,1,0) and a centre of (0,0.5,0) give (10,1.5,0). A
    // mesh does not use its centre, and without a body the pose is already in world space.
    btTransform local = ToBt(c.pose);
    if (c.type != ShapeType::Mesh)
        local = local * btTransform(btQuaternion::getIdentity(), ToBt(c.centre));
    if (const Body* b = bodies.Get(c.body))
        return ToBt(BodyPoseOf(*b)) * local;
    return local;
}

std::unique_ptr<btCollisionShape> PhysicsWorld::Impl::MakeShape(const Collider& c) const {
    switch (c.type) {
        case ShapeType::Box: {
            const glm::vec3 half = c.size * 0.5f;
            return std::make_unique<ResizableBox>(ToBt(half), BoxMargin(half));
        }
        case ShapeType::Sphere:
            return std::make_unique<btSphereShape>(c.radius);
        case ShapeType::Capsule:
            return std::make_unique<ResizableCapsule>(c.radius, CapsuleCylinder(c), c.axis);
        case ShapeType::Mesh:
            // The shape points at the triangle data without owning it, so c.mesh must outlive it.
            // Because the mesh is held by pointer, its address stays the same when the Collider is
            // moved into storage.
            return std::make_unique<btBvhTriangleMeshShape>(c.mesh.get(), true);
    }
    return nullptr;
}

void PhysicsWorld::Impl::AddObject(btCollisionObject* o) {
    // A rigid body must go in through addRigidBody to be simulated; a plain collision object only
    // takes part in collision detection.
    if (btRigidBody* rb = btRigidBody::upcast(o)) {
        world.addRigidBody(rb);
    } else {
        world.addCollisionObject(o);
    }
}

void PhysicsWorld::Impl::Readd(btCollisionObject* o) {
    // Going out and in again makes the broadphase treat it as new, so its earlier pairs are
    // dropped and found afresh.
    world.removeCollisionObject(o);
    AddObject(o);
}

// A collider enters the world in one of two ways. The one solid collider of a body lends its shape
// to that body and has no object of its own. Triggers, controller capsules and colliders without a
// body each get a separate collision object, placed by ShapeFrame.
void PhysicsWorld::Impl::Bind(ColliderId id, Collider& c) {
    Body* b = bodies.Get(c.body);
    if (b != nullptr && !c.isTrigger && (b->solid.IsNull() || b->solid == id)) {
        // Frees the object without taking it out of the world, so a collider that is already in
        // the world must go through Unbind first.
        c.object.reset();
        c.inWorld = false;
        b->solid = id;
        RebuildBody(c.body, *b);
        return;
    }
    if (!c.object)
        c.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *c.object;
    o.setCollisionShape(c.shape.get());
    // The slot is one less than the handle's index. ColliderOf and ColliderIdOf use it to get from
    // a Bullet object back to its collider.
    o.setUserIndex(static_cast<int>(id.index - 1));
    int flags =
        IsMoving(c) ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.isTrigger)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    o.setActivationState(DISABLE_DEACTIVATION);
    o.setWorldTransform(ShapeFrame(c));
    // Kept equal to the world transform, so the object does not appear to come from an older
    // place.
    o.setInterpolationWorldTransform(o.getWorldTransform());
    if (c.enabled && !c.inWorld) {
        AddObject(&o);
        c.inWorld = true;
    }
}

// Undoes either form of Bind. The setters call it, change a field that Bind reads, then call Bind.
// A separate object is kept for reuse, only out of the world.
void PhysicsWorld::Impl::Unbind(ColliderId id, Collider& c) {
    if (c.object && c.inWorld)
        world.removeCollisionObject(c.object.get());
    c.inWorld = false;
    Body* b = bodies.Get(c.body);
    if (b != nullptr && b->solid == id) {
        // Cleared before the rebuild, so the body is rebuilt without this shape.
        b->solid = {};
        RebuildBody(c.body, *b);
    }
}

void PhysicsWorld::Impl::SyncAttached(Body& b) {
    for (ColliderId id : b.attached) {
        Collider* c = colliders.Get(id);
        // The body's solid is in the list too but has no object, since it moves with the body
        // itself.
        if (c == nullptr || !c->object)
            continue;
        c->object->setWorldTransform(ShapeFrame(*c));
        // Setting a transform does not move the broadphase box, so without this the object would
        // still be found at its old place.
        if (c->inWorld)
            world.updateSingleAabb(c->object.get());
    }
}

bool PhysicsWorld::Impl::IsMoving(const Collider& c) const {
    return !c.body.IsNull() || !c.controller.IsNull();
}

bool PhysicsWorld::Impl::IsDynamicSolid(const Collider& c) const {
    const Body* b = bodies.Get(c.body);
    return b != nullptr && b->type == BodyType::Dynamic && !c.isTrigger;
}

bool PhysicsWorld::Impl::PassesFilter(const Collider& c, const QueryFilter& f) const {
    if ((f.mask & LayerBit(c.layer)) == 0)
        return false;
    return f.triggers == TriggerQuery::Collide || !c.isTrigger;
}

glm::vec3 PhysicsWorld::Impl::ClosestPointOf(const Collider& c, glm::vec3 p) const {
    btTransform frame = ShapeFrame(c);
    glm::vec3 local = ToGlm(frame.invXform(ToBt(p)));
    // Starting from the point itself covers the inside case for box, sphere and capsule. A mesh
    // has no inside here: the answer is always on a triangle.
    glm::vec3 q = local;
    switch (c.type) {
        case ShapeType::Box: {
            glm::vec3 half = c.size * 0.5f;
            q = glm::clamp(local, -half, half);
            break;
        }
        case ShapeType::Sphere: {
            float len = glm::length(local);
            // Comparing first also keeps a point at the exact centre from dividing by zero.
            if (len > c.radius)
                q = local * (c.radius / len);
            break;
        }
        case ShapeType::Capsule: {
            // Finds the nearest point on the segment between the cap centres, then goes out by at
            // most the radius. With height 2, radius 0.5 and axis Y, halfSegment is 0.5; the local
            // point (3,0.2,0) gives the segment point (0,0.2,0) and the result (0.5,0.2,0).
            float halfSegment = std::max(c.height * 0.5f - c.radius, 0.0f);
            glm::vec3 axis = AxisVector(c.axis);
            glm::vec3 onSegment =
                axis * glm::clamp(glm::dot(local, axis), -halfSegment, halfSegment);
            glm::vec3 d = local - onSegment;
            float len = glm::length(d);
            if (len > c.radius)
                q = onSegment + d * (c.radius / len);
            break;
        }
        case ShapeType::Mesh: {
            NearestTriangle nearest;
            nearest.p = local;
            // A box this large makes every triangle a candidate, so the cost grows with the size
            // of the mesh.
            btVector3 big(1e30f, 1e30f, 1e30f);
            static_cast<btBvhTriangleMeshShape*>(c.shape.get())
                ->processAllTriangles(&nearest, -big, big);
            q = nearest.best;
            break;
        }
    }
    return ToGlm(frame(ToBt(q)));
}

bool PhysicsWorld::Impl::OverlapsSphere(const Collider& c, glm::vec3 centre, float radius) const {
    // A mesh is tested as a surface: only triangles near the sphere are visited, and a sphere
    // wholly inside a closed mesh does not overlap. For the other shapes a centre inside gives
    // distance zero and counts. Touching counts for both.
    if (c.type == ShapeType::Mesh) {
        btTransform frame = ShapeFrame(c);
        NearestTriangle nearest;
        nearest.p = ToGlm(frame.invXform(ToBt(centre)));
        btVector3 r(radius, radius, radius);
        static_cast<btBvhTriangleMeshShape*>(c.shape.get())
            ->processAllTriangles(&nearest, ToBt(nearest.p) - r, ToBt(nearest.p) + r);
        return nearest.bestSq <= radius * radius;
    }
    glm::vec3 d = ClosestPointOf(c, centre) - centre;
    return glm::dot(d, d) <= radius * radius;
}

// --- Public collider API ----------------------------------------------------------------

ColliderId PhysicsWorld::CreateCollider(const ColliderDef& def) {
    std::string bad = CheckShape(def);
    Pose pose;
    if (bad.empty() && !SanitisePose(def.pose, &pose))
        bad = "pose";
    if (bad.empty() && !ValidLayer(def.layer))
        bad = "layer";
    Body* body = impl_->bodies.Get(def.body);
    // A null handle is valid and means no body; a handle that is set but finds nothing is refused.
    if (bad.empty() && !def.body.IsNull() && body == nullptr)
        bad = "body (stale handle)";
    // Bind would give a second solid its own object instead of the body's shape, so it is refused
    // before anything is made.
    if (bad.empty() && body != nullptr && !def.isTrigger && !body->solid.IsNull()) {
        bad = "isTrigger (a body takes one solid collider)";
    }
    if (!bad.empty()) {
        EngineLogWarning("physics: CreateCollider: bad " + bad + "; no collider made");
        return {};
    }
    Collider c;
    c.type = def.shape;
    c.centre = def.centre;
    c.size = def.size;
    c.radius = def.radius;
    // Keeps the caps from overlapping: radius 0.5 with height 0.6 is stored as height 1.
    c.height = std::max(def.height, 2.0f * def.radius);
    c.axis = def.axis;
    c.isTrigger = def.isTrigger;
    c.enabled = def.enabled;
    c.layer = def.layer;
    c.owner = def.owner;
    c.pose = pose;
    c.body = def.body;
    if (def.shape == ShapeType::Mesh) {
        c.mesh = std::make_unique<btTriangleMesh>();
        // The corners are copied, so the definition's arrays are not needed after this call.
        for (size_t i = 0; i < def.indices.size(); i += 3) {
            c.mesh->addTriangle(ToBt(def.vertices[def.indices[i]]),
                                ToBt(def.vertices[def.indices[i + 1]]),
                                ToBt(def.vertices[def.indices[i + 2]]));
        }
    }
    c.shape = impl_->MakeShape(c);
    ColliderId id = impl_->colliders.Add<ColliderId>(std::move(c));
    // `c` has been moved from, so binding must use the stored collider.
    Collider& stored = *impl_->colliders.Get(id);
    if (body != nullptr)
        body->attached.push_back(id);
    impl_->Bind(id, stored);
    return id;
}

void PhysicsWorld::DestroyCollider(ColliderId id) {
    Collider* c = impl_->colliders.Get(id);
    if (c == nullptr)
        return;
    if (!c->controller.IsNull()) {
        EngineLogWarning(
            "physics: DestroyCollider: a controller's capsule goes with its controller");
        return;
    }
    // The object leaves the world, or the body is rebuilt without the shape, before Remove lets go
    // of the memory they use.
    impl_->Unbind(id, *c);
    if (Body* b = impl_->bodies.Get(c->body))
        std::erase(b->attached, id);
    impl_->colliders.Remove(id);
}

bool PhysicsWorld::IsValid(ColliderId id) const {
    return impl_->colliders.Get(id) != nullptr;
}

void PhysicsWorld::SetColliderEnabled(ColliderId id, bool enabled) {
    Collider* c = impl_->colliders.Get(id);
    if (c == nullptr || c->enabled == enabled || !c->controller.IsNull())
        return;
    // `enabled` changes between the two calls because Bind reads it when it decides whether to add
    // the object.
    impl_->Unbind(id, *c);
    c->enabled = enabled;
    impl_->Bind(id, *c);
}

bool PhysicsWorld::IsColliderEnabled(ColliderId id) const {
    const Collider* c = impl_->colliders.Get(id);
    return c != nullptr && c->enabled;
}

void PhysicsWorld::SetColliderTrigger(ColliderId id, bool isTrigger) {
    Collider* c = impl_->colliders.Get(id);
    if (c == nullptr || c->isTrigger == isTrigger)
        return;
    Body* b = impl_->bodies.Get(c->body);
    // The collider is still a trigger here, so a solid on the body must be another one. The
    // refusal is only logged; callers learn of it from IsColliderTrigger.
    if (!isTrigger && b != nullptr && !b->solid.IsNull()) {
        EngineLogWarning("physics: SetColliderTrigger: the body already has a solid collider");
        return;
    }
    impl_->Unbind(id, *c);
    c->isTrigger = isTrigger;
    impl_->Bind(id, *c);
}

bool PhysicsWorld::IsColliderTrigger(ColliderId id) const {
    const Collider* c = impl_->colliders.Get(id);
    return c != nullptr && c->isTrigger;
}

void PhysicsWorld::SetColliderLayer(ColliderId id, int layer) {
    Collider* c = impl_->colliders.Get(id);
    if (c == nullptr || c->layer == layer)
        return;
    if (!ValidLayer(layer)) {
        EngineLogWarning("physics: SetColliderLayer: layer out of 0..31, layer unchanged");
        return;
    }
    // Re-entering the world makes the broadphase look for pairs again, now with the new layer in
    // place.
    impl_->Unbind(id, *c);
    c->layer = layer;
    impl_->Bind(id, *c);
}

int PhysicsWorld::ColliderLayer(ColliderId id) const {
    const Collider* c = impl_->colliders.Get(id);
    return c != nullptr ? c->layer : -1;
}

uint64_t PhysicsWorld::ColliderOwner(ColliderId id) const {
    const Collider* c = impl_->colliders.Get(id);
    return c != nullptr ? c->owner : 0;
}

void PhysicsWorld::SetColliderOwner(ColliderId id, uint64_t owner) {
    if (Collider* c = impl_->colliders.Get(id))
        c->owner = owner;
}

BodyId PhysicsWorld::ColliderBody(ColliderId id) const {
    const Collider* c = impl_->colliders.Get(id);
    return c != nullptr ? c->body : BodyId{};
}

ShapeType PhysicsWorld::ColliderShape(ColliderId id) const {
    const Collider* c = impl_->colliders.Get(id);
    // A stale handle reads as Box, so use IsValid to tell the two apart.
    return c != nullptr ? c->type : ShapeType::Box;
}

bool PhysicsWorld::SetColliderPose(ColliderId id, const Pose& pose) {
    Collider* c = impl_->colliders.Get(id);
    Pose clean;
    if (c == nullptr || !c->controller.IsNull() || !SanitisePose(pose, &clean))
        return false;
    c->pose = clean;
    // A separate object is simply moved. A body's solid sits at an offset within the body, so a
    // new pose means rebuilding that body.
    if (c->object) {
        c->object->setWorldTransform(impl_->ShapeFrame(*c));
        if (c->inWorld)
            impl_->world.updateSingleAabb(c->object.get());
    } else if (Body* b = impl_->bodies.Get(c->body)) {
        impl_->RebuildBody(c->body, *b);
    }
    return true;
}

Pose PhysicsWorld::ColliderPose(ColliderId id) const {
    const Collider* c = impl_->colliders.Get(id);
    if (c == nullptr)
        return {};
    if (const Body* b = impl_->bodies.Get(c->body)) {
        // The pose is stored relative to the body and returned in world space. The centre offset
        // is not included, unlike in ShapeFrame.
        return ToPose(ToBt(impl_->BodyPoseOf(*b)) * ToBt(c->pose));
    }
    return c->pose;
}

static bool Resize(PhysicsWorld::Impl& impl, ColliderId id, ShapeType type,
                   const ColliderDef& def) {
    Collider* c = impl.colliders.Get(id);
    // Everything is checked before the first write, so a failed call leaves the old shape whole.
    // The type must match, because reshaping casts to the class for that type.
    if (c == nullptr || c->type != type || !CheckShape(def).empty())
        return false;
    c->centre = def.centre;
    c->size = def.size;
    c->radius = def.radius;
    c->height = std::max(def.height, 2.0f * def.radius);
    c->axis = def.axis;
    if (!ReshapeInPlace(*c)) {
        // The old shape is freed only once no object in the world uses it.
        impl.Unbind(id, *c);
        c->shape = impl.MakeShape(*c);
        impl.Bind(id, *c);
        return true;
    }
    Body* b = impl.bodies.Get(c->body);
    // The solid has no object to refresh, so its body is told of the new shape. A separate object
    // gets a new frame, since the centre may have moved, and a new broadphase box.
    if (!c->object && b != nullptr && b->solid == id) {
        impl.ReshapeBody(*b);
    } else if (c->object) {
        c->object->setWorldTransform(impl.ShapeFrame(*c));
        if (c->inWorld)
            impl.world.updateSingleAabb(c->object.get());
    }
    return true;
}

bool PhysicsWorld::SetBox(ColliderId id, glm::vec3 centre, glm::vec3 size) {
    const Collider* c = impl_->colliders.Get(id);
    if (c == nullptr)
        return false;
    ColliderDef def;
    def.shape = ShapeType::Box;
    def.centre = centre;
    def.size = size;
    return Resize(*impl_, id, ShapeType::Box, def);
}

bool PhysicsWorld::SetSphere(ColliderId id, glm::vec3 centre, float radius) {
    ColliderDef def;
    def.shape = ShapeType::Sphere;
    def.centre = centre;
    def.radius = radius;
    return Resize(*impl_, id, ShapeType::Sphere, def);
}

bool PhysicsWorld::SetCapsule(ColliderId id, glm::vec3 centre, float radius, float height,
                              Axis axis) {
    const Collider* c = impl_->colliders.Get(id);
    // A controller's capsule cannot be resized through this call.
    if (c == nullptr || !c->controller.IsNull())
        return false;
    ColliderDef def;
    def.shape = ShapeType::Capsule;
    def.centre = centre;
    def.radius = radius;
    def.height = height;
    def.axis = axis;
    return Resize(*impl_, id, ShapeType::Capsule, def);
}

Bounds PhysicsWorld::ColliderBounds(ColliderId id) const {
    const Collider* c = impl_->colliders.Get(id);
    if (c == nullptr)
        return {};
    btVector3 lo, hi;
    // Worked out from the shape and its current frame, not from the broadphase, so it also holds
    // for a disabled collider or a body's solid. Bullet includes the collision margin.
    c->shape->getAabb(impl_->ShapeFrame(*c), lo, hi);
    return {ToGlm(lo), ToGlm(hi)};
}

glm::vec3 PhysicsWorld::ClosestPoint(ColliderId id, glm::vec3 p) const {
    const Collider* c = impl_->colliders.Get(id);
    if (c == nullptr || !IsFinite(p))
        return p;
    return impl_->ClosestPointOf(*c, p);
}

}  // namespace engine::physics
