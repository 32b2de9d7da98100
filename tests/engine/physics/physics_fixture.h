// A small arena for physics tests: a 40 m floor (top at y = 0) and helpers to add boxes.
#pragma once

#include "engine/core/log.h"
#include "engine/physics/physics_world.h"

namespace physics_test {

using namespace engine::physics;

// With a body given, centre is ignored and the box sits at the body's origin, which is why such
// callers pass {}. The handle is returned unchecked, and it is null when the world refuses the
// definition.
inline ColliderId AddBox(PhysicsWorld& w, glm::vec3 centre, glm::vec3 size, int layer = 0,
                         bool trigger = false, BodyId body = {}) {
    ColliderDef d;
    d.shape = ShapeType::Box;
    d.size = size;
    d.pose.position = body.IsNull() ? centre : glm::vec3(0.0f);
    d.layer = layer;
    d.isTrigger = trigger;
    d.body = body;
    return w.CreateCollider(d);
}

inline ColliderId AddSphere(PhysicsWorld& w, glm::vec3 centre, float radius, int layer = 0,
                            bool trigger = false, BodyId body = {}) {
    ColliderDef d;
    d.shape = ShapeType::Sphere;
    d.radius = radius;
    d.pose.position = body.IsNull() ? centre : glm::vec3(0.0f);
    d.layer = layer;
    d.isTrigger = trigger;
    d.body = body;
    return w.CreateCollider(d);
}

inline BodyId AddBody(PhysicsWorld& w, glm::vec3 position, BodyType type, float mass = 1.0f) {
    BodyDef d;
    d.type = type;
    d.pose.position = position;
    d.mass = mass;
    return w.CreateBody(d);
}

inline ColliderId AddFloor(PhysicsWorld& w) {
    // A slab 1 m thick centred at -0.5 has its upper face at exactly 0, so heights in the tests
    // read as distance from the floor.
    return AddBox(w, {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
}

// Each step is a fixed 0.02 s, so 50 steps make one second.
inline void RunSteps(PhysicsWorld& w, int steps) {
    for (int i = 0; i < steps; ++i)
        w.Step(0.02f);
}

// Silences stderr logging for its scope. The destructor switches logging on rather than restoring
// the earlier state, so instances should not be nested.
struct QuietLog {
    QuietLog() { engine::SetStderrLogEnabled(false); }
    ~QuietLog() { engine::SetStderrLogEnabled(true); }
};

}  // namespace physics_test
