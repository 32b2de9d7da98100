/*
 * Hands the physics world degenerate arguments (NaN, zero or negative sizes, bad indices, an
 * unknown handle) and checks that each is refused without damage. One world with a floor, a box, a
 * dynamic body and a controller is built first, and a table of lambdas then runs against it from
 * top to bottom. The cases share that world, its handles and the output buffers, so harm done by
 * one can show up in a later one. Ten ordinary steps and a plain downward ray close the test and
 * show that the world still simulates and answers queries.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>

#include "physics_fixture.h"

using namespace physics_test;

namespace {
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
// False as soon as one component is NaN or infinite. An equality test could not find NaN, because
// NaN compares unequal even to itself.
bool AllFinite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

// Every case must give the documented empty result and leave the world usable.
TEST(PhysicsBadInput, EmptyResultsNeverCrashes) {
    QuietLog quiet;
    PhysicsWorld w;
    AddFloor(w);
    // A 1 m cube around y = 1 spans y 0.5 to 1.5, so the queries at (0, 1, 0) start inside it, and
    // rays going down from y = 5 have something to hit.
    ColliderId box = AddBox(w, {0, 1, 0}, glm::vec3(1.0f));
    BodyId body = AddBody(w, {0, 3, 0}, BodyType::Dynamic);
    AddSphere(w, {}, 0.5f, 0, false, body);
    ControllerDef cd;
    cd.position = {5, 0, 0};
    ControllerId player = w.CreateController(cd);
    RayHit hit;
    std::array<ColliderId, 8> buf;

    // isEmpty returns true when the expected outcome was seen, whatever that outcome is: for the
    // infinite ray it means a hit. The lambdas capture by reference, so they must run while the
    // locals above are alive.
    struct Case {
        const char* name;
        std::function<bool()> isEmpty;
    } cases[] = {
        {"ray with zero direction",
         [&] {
             return !w.Raycast({0, 5, 0}, {0, 0, 0}, 10, &hit);
         }},
        {"ray with NaN origin",
         [&] {
             return !w.Raycast({kNaN, 5, 0}, {0, -1, 0}, 10, &hit);
         }},
        {"ray with NaN direction",
         [&] {
             return !w.Raycast({0, 5, 0}, {0, kNaN, 0}, 10, &hit);
         }},
        {"ray with zero length",
         [&] {
             return !w.Raycast({0, 5, 0}, {0, -1, 0}, 0, &hit);
         }},
        {"ray of infinite length still hits",
         [&] {
             // Infinity is accepted as a length, unlike NaN: origin and direction are finite, so
             // the nearest hit is well defined.
             return w.Raycast({0, 5, 0}, {0, -1, 0}, kInf, &hit);
         }},
        {"sphere cast with zero radius",
         [&] {
             return !w.SphereCast({0, 5, 0}, 0, {0, -1, 0}, 10, &hit);
         }},
        {"sphere cast with zero direction",
         [&] {
             return !w.SphereCast({0, 5, 0}, 1, {0, 0, 0}, 10, &hit);
         }},
        {"overlap at NaN",
         [&] {
             return w.OverlapSphere({kNaN, 0, 0}, 1, buf) == 0;
         }},
        {"overlap with negative radius",
         [&] {
             // The centre lies inside the box, so a count of zero can only come from refusing the
             // negative radius, not from empty space.
             return w.OverlapSphere({0, 1, 0}, -1, buf) == 0;
         }},
        {"overlap into an empty buffer",
         [&] {
             // The same sphere with radius 1 does touch the box. The count must be what was
             // written to the buffer, not what was found, or callers would read past its end.
             return w.OverlapSphere({0, 1, 0}, 1, std::span<ColliderId>()) == 0;
         }},
        {"overlap box with zero extent",
         [&] {
             return w.OverlapBox({0, 1, 0}, {0, 1, 1}, glm::quat(1, 0, 0, 0), buf) == 0;
         }},
        {"overlap box with zero rotation",
         [&] {
             // A quaternion of length zero stands for no rotation and cannot be normalised;
             // dividing by its length would yield NaN.
             return w.OverlapBox({0, 1, 0}, {1, 1, 1}, glm::quat(0, 0, 0, 0), buf) == 0;
         }},
        {"box of zero size",
         [&] {
             return AddBox(w, {}, {1, 0, 1}).IsNull();
         }},
        {"box of negative size",
         [&] {
             return AddBox(w, {}, {1, -1, 1}).IsNull();
         }},
        {"sphere of NaN radius", [&] { return AddSphere(w, {}, kNaN).IsNull(); }},
        {"collider at NaN",
         [&] {
             return AddBox(w, {kNaN, 0, 0}, glm::vec3(1)).IsNull();
         }},
        {"collider on layer 32", [&] { return AddBox(w, {}, glm::vec3(1), 32).IsNull(); }},
        {"mesh with an index out of range",
         [&] {
             // Three vertices allow indices 0 to 2, so index 7 would read beyond the array if it
             // were not checked.
             std::array<glm::vec3, 3> v{};
             std::array<uint32_t, 3> i{0, 1, 7};
             ColliderDef d;
             d.shape = ShapeType::Mesh;
             d.vertices = v;
             d.indices = i;
             return w.CreateCollider(d).IsNull();
         }},
        {"resize to zero keeps the old size",
         [&] {
             // A refused resize must return false and also leave the box 1 m wide; 0.99 leaves
             // room for rounding in the bounds.
             return !w.SetBox(box, {}, {0, 0, 0}) && w.ColliderBounds(box).Size().x > 0.99f;
         }},
        {"move collider to NaN is refused",
         [&] {
             return !w.SetColliderPose(box, {{kNaN, 0, 0}, glm::quat(1, 0, 0, 0)}) &&
                    w.ColliderPose(box).position.y == 1.0f;
         }},
        {"move body to NaN is refused",
         [&] {
             return !w.SetBodyPose(body, {{0, kNaN, 0}, glm::quat(1, 0, 0, 0)});
         }},
        {"body of zero mass", [&] { return AddBody(w, {}, BodyType::Dynamic, 0).IsNull(); }},
        {"NaN force is ignored",
         [&] {
             // Refusal is observed through the velocity: a NaN added to it would stay there
             // through every later sum.
             w.AddForce(body, {kNaN, 0, 0}, ForceMode::Impulse);
             return AllFinite(w.LinearVelocity(body));
         }},
        {"NaN explosion is ignored",
         [&] {
             w.AddExplosionForce(body, 10, {kNaN, 0, 0}, 5);
             return AllFinite(w.LinearVelocity(body));
         }},
        {"controller of zero radius",
         [&] {
             ControllerDef d;
             d.radius = 0;
             return w.CreateController(d).IsNull();
         }},
        {"controller NaN move is ignored",
         [&] {
             // The position must match exactly. The comparison also fails if a NaN got into the
             // position, since NaN never equals itself.
             glm::vec3 before = w.ControllerPosition(player);
             return !w.SimpleMove(player, {kNaN, 0, 0}, 0.02f) &&
                    w.ControllerPosition(player) == before;
         }},
        {"controller teleport to NaN is ignored",
         [&] {
             w.Teleport(player, {kNaN, 0, 0});
             return AllFinite(w.ControllerPosition(player));
         }},
        {"step of zero or NaN dt is ignored",
         [&] {
             // This case returns true regardless, so it shows only that the calls come back.
             // Whether the world survived them is left to the steps and the ray after the table.
             w.Step(0.0f);
             w.Step(kNaN);
             return true;
         }},
        {"stale handle",
         [&] {
             // No call in this test returned this handle. The query point itself is expected back,
             // hence y = 2.
             return w.ClosestPoint(ColliderId{99, 1}, {1, 2, 3}).y == 2.0f;
         }},
    };
    // EXPECT rather than ASSERT lets the remaining cases run after a failure, and the name tells
    // which one failed.
    for (const Case& c : cases)
        EXPECT_TRUE(c.isEmpty()) << c.name;
    RunSteps(w, 10);
    EXPECT_TRUE(w.Raycast({0, 5, 0}, {0, -1, 0}, 10, &hit));
}
