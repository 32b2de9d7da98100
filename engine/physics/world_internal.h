// Private side of PhysicsWorld: the Bullet objects behind each handle and the helpers the
// implementation files share. Never included outside engine/physics.
#pragma once

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/physics_world.h"

namespace engine::physics {

// Slots with a generation; a freed slot bumps it so old handles go stale.
template <class T>
class Pool {
public:
    struct Slot {
        T value{};
        uint32_t generation = 1;
        bool alive = false;
    };

    template <class Id>
    Id Add(T value) {
        uint32_t slot;
        if (!free_.empty()) {
            slot = free_.back();
            free_.pop_back();
        } else {
            slot = static_cast<uint32_t>(slots_.size());
            slots_.emplace_back();
        }
        slots_[slot].value = std::move(value);
        slots_[slot].alive = true;
        return Id{slot + 1, slots_[slot].generation};
    }
    template <class Id>
    T* Get(Id id) {
        if (id.index == 0 || id.index > slots_.size())
            return nullptr;
        Slot& s = slots_[id.index - 1];
        return s.alive && s.generation == id.generation ? &s.value : nullptr;
    }
    template <class Id>
    const T* Get(Id id) const {
        return const_cast<Pool*>(this)->Get(id);
    }
    template <class Id>
    void Remove(Id id) {
        Slot& s = slots_[id.index - 1];
        s.value = T{};
        s.alive = false;
        ++s.generation;
        free_.push_back(id.index - 1);
    }
    // The live object in a raw slot (used to map Bullet user indices back).
    T* AtSlot(int slot) {
        if (slot < 0 || static_cast<size_t>(slot) >= slots_.size())
            return nullptr;
        return slots_[slot].alive ? &slots_[slot].value : nullptr;
    }
    template <class Id>
    Id IdAtSlot(int slot) const {
        return Id{static_cast<uint32_t>(slot) + 1, slots_[slot].generation};
    }
    size_t SlotCount() const { return slots_.size(); }

private:
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

struct Collider {
    ShapeType type = ShapeType::Box;
    glm::vec3 centre{0.0f};
    glm::vec3 size{1.0f};
    float radius = 0.5f;
    float height = 2.0f;
    Axis axis = Axis::Y;
    bool isTrigger = false;
    bool enabled = true;
    int layer = 0;
    uint64_t owner = 0;
    Pose pose;  // world when standalone, local to the body when attached
    BodyId body;
    ControllerId controller;
    std::unique_ptr<btTriangleMesh> mesh;
    std::unique_ptr<btCollisionShape> shape;
    // Own object (standalone, trigger on a body, controller capsule); null while the
    // collider is its body's solid shape.
    std::unique_ptr<btCollisionObject> object;
    bool inWorld = false;
};

struct Body {
    BodyType type = BodyType::Dynamic;
    float mass = 1.0f;
    bool useGravity = true;
    bool freezeRotation = false;
    uint64_t owner = 0;
    std::unique_ptr<btRigidBody> rb;
    ColliderId solid;                                 // the collider whose shape the body takes
    btTransform offset = btTransform::getIdentity();  // body frame -> rigid body frame
    std::vector<ColliderId> attached;                 // every collider attached, solid one included
};

struct Joint {
    JointType type = JointType::Hinge;
    BodyId body;
    BodyId connectedBody;
    glm::vec3 anchor{0.0f};
    glm::vec3 connectedAnchor{0.0f};
    glm::vec3 axis{1.0f, 0.0f, 0.0f};
    glm::vec3 swingAxis{0.0f, 1.0f, 0.0f};
    bool autoConfigure = true;
    std::unique_ptr<btTypedConstraint> constraint;
};

struct Controller {
    ColliderId collider;
    glm::vec3 position{0.0f};
    glm::vec3 centre{0.0f, 1.0f, 0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    float stepOffset = 0.3f;
    float slopeLimit = 45.0f;
    float skinWidth = 0.02f;
    float verticalSpeed = 0.0f;
    bool grounded = false;
    bool enabled = true;
    glm::vec3 velocity{0.0f};
};

struct PairKey {
    ColliderId trigger;
    ColliderId other;
    friend bool operator==(const PairKey&, const PairKey&) = default;
    friend auto operator<=>(const PairKey&, const PairKey&) = default;
};

// Decides which broadphase pairs Bullet keeps: layers, enabled state, and that one side moves.
struct PairFilter : btOverlapFilterCallback {
    PhysicsWorld::Impl* impl = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btEmptyShape emptyShape;
    PairFilter filter;

    Pool<Collider> colliders;
    Pool<Body> bodies;
    // Emptied collider lists of destroyed bodies, kept for the next bodies: a pooled object's
    // body is destroyed and made again each time it is switched off and on.
    std::vector<std::vector<ColliderId>> spareAttached;
    static constexpr size_t kSpareAttachedLists = 256;
    Pool<Joint> joints;
    Pool<Controller> controllers;

    std::array<std::string, kLayerCount> layerNames;
    std::array<uint32_t, kLayerCount> layerMatrix;  // bit b of row a: a and b collide

    std::vector<PairKey> overlaps;      // sorted, end of last step
    std::vector<PairKey> nextOverlaps;  // scratch
    std::vector<TriggerEvent> events;
    std::vector<TriggerPair> overlapView;

    Impl();
    ~Impl();

    // Adds or re-adds an object so Bullet re-runs the pair filter on it (colliders.cpp).
    void AddObject(btCollisionObject* o);
    void Readd(btCollisionObject* o);

    // Collider plumbing (colliders.cpp).
    Collider* ColliderOf(const btCollisionObject* object);
    const Collider* ColliderOf(const btCollisionObject* object) const {
        return const_cast<Impl*>(this)->ColliderOf(object);
    }
    ColliderId ColliderIdOf(const btCollisionObject* object) const;
    btTransform ShapeFrame(const Collider& c) const;  // world transform of the shape
    std::unique_ptr<btCollisionShape> MakeShape(const Collider& c) const;
    void Bind(ColliderId id, Collider& c);    // puts the collider into the world as it says
    void Unbind(ColliderId id, Collider& c);  // takes it out
    void SyncAttached(Body& b);               // moves attached trigger objects to the body
    bool IsMoving(const Collider& c) const;
    bool IsDynamicSolid(const Collider& c) const;
    bool PassesFilter(const Collider& c, const QueryFilter& f) const;
    glm::vec3 ClosestPointOf(const Collider& c, glm::vec3 p) const;
    bool OverlapsSphere(const Collider& c, glm::vec3 centre, float radius) const;

    // Bodies (bodies.cpp).
    void RebuildBody(BodyId id, Body& b);
    // After the solid collider's shape changed in place: offset, mass and pose as RebuildBody
    // sets them, the body staying in the world.
    void ReshapeBody(Body& b);
    Pose BodyPoseOf(const Body& b) const;

    // Joints (joints.cpp).
    void UpdateJointFrames(Joint& j);

    // Triggers (world.cpp).
    void UpdateTriggerOverlaps();
};

// Conversions and validation.
inline btVector3 ToBt(glm::vec3 v) {
    return btVector3(v.x, v.y, v.z);
}
inline btQuaternion ToBt(glm::quat q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline btTransform ToBt(const Pose& p) {
    return btTransform(ToBt(p.rotation), ToBt(p.position));
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline glm::quat ToGlm(const btQuaternion& q) {
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}
inline Pose ToPose(const btTransform& t) {
    return {ToGlm(t.getOrigin()), ToGlm(t.getRotation())};
}

inline bool IsFinite(float f) {
    return std::isfinite(f);
}
inline bool IsFinite(glm::vec3 v) {
    return IsFinite(v.x) && IsFinite(v.y) && IsFinite(v.z);
}
inline bool IsFinite(glm::quat q) {
    return IsFinite(q.x) && IsFinite(q.y) && IsFinite(q.z) && IsFinite(q.w);
}
// A pose usable by Bullet: finite, with a rotation that normalises.
inline bool SanitisePose(const Pose& in, Pose* out) {
    if (!IsFinite(in.position) || !IsFinite(in.rotation))
        return false;
    float len = glm::length(in.rotation);
    if (len < 1e-6f)
        return false;
    *out = {in.position, in.rotation / len};
    return true;
}
// Queries never hand Bullet more than this (infinite distances overflow its maths).
constexpr float kMaxQueryDistance = 1.0e5f;

}  // namespace engine::physics
