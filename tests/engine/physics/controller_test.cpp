/*
 * Drives character controllers directly through the physics world, without scene components.
 * AddPlayer creates the capsule, and Walk alternates a controller move with a world step, testing
 * after every frame that the capsule has not entered level geometry. The tests then compare the
 * final position with the geometry's faces offset by the capsule radius.
 */
#include <gtest/gtest.h>

#include <array>

#include "physics_fixture.h"

using namespace physics_test;

namespace {

// Has to differ from layer 0, which InsideGeometry searches, so that the player's own capsule is
// not counted as a wall.
constexpr int kPlayerLayer = 9;

// The capsule centre is half the height above the position, so the position is at the feet and y =
// 0 means standing on the floor.
ControllerId AddPlayer(PhysicsWorld& w, glm::vec3 position) {
    ControllerDef def;
    def.position = position;
    def.radius = 0.5f;
    def.height = 2.0f;
    def.centre = {0, 1, 0};
    def.stepOffset = 0.3f;
    def.layer = kPlayerLayer;
    return w.CreateController(def);
}

// True when the capsule, shrunk by a millimetre, overlaps level geometry (layer 0).
bool InsideGeometry(const PhysicsWorld& w, ControllerId c) {
    glm::vec3 base = w.ControllerPosition(c) + w.ControllerCentre(c);
    float r = w.ControllerRadius(c) - 0.001f;
    // Distance from the capsule's centre to the centre of either round end: 2.0 * 0.5 - 0.5 = 0.5
    // for the player made above.
    float half = w.ControllerHeight(c) * 0.5f - w.ControllerRadius(c);
    std::array<ColliderId, 4> hits;
    // Five spheres along that axis, 0.25 m apart with a radius near 0.5, stand in for the capsule.
    // The millimetre taken off keeps mere contact with floor or wall from counting as overlap.
    for (float t : {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f}) {
        if (w.OverlapSphere(base + glm::vec3(0, half * t, 0), r, hits,
                            {LayerBit(0), TriggerQuery::Ignore}) > 0) {
            return true;
        }
    }
    return false;
}

// Walks for `seconds` at velocity, checking every frame that the capsule stays out of walls.
void Walk(PhysicsWorld& w, ControllerId c, glm::vec3 velocity, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / 0.02f); ++i) {
        w.SimpleMove(c, velocity, 0.02f);
        w.Step(0.02f);
        // ASSERT returns from Walk only, so the calling test continues with its own checks after a
        // failure here.
        ASSERT_FALSE(InsideGeometry(w, c)) << "frame " << i;
    }
}

}  // namespace

TEST(PhysicsController, SettlesOnTheFloorAndIsGrounded) {
    PhysicsWorld w;
    AddFloor(w);
    ControllerId c = AddPlayer(w, {0, 1.0f, 0});
    Walk(w, c, {}, 1.0f);
    EXPECT_TRUE(w.IsGrounded(c));
    EXPECT_NEAR(w.ControllerPosition(c).y, 0.0f, 0.03f);
    // Together with the line above this allows a small gap over the floor but no sinking into it.
    EXPECT_GE(w.ControllerPosition(c).y, 0.0f);
}

TEST(PhysicsController, StopsAtAWallAndSlidesAlongIt) {
    PhysicsWorld w;
    AddFloor(w);
    AddBox(w, {0, 1.5f, 3}, {20, 3, 1});  // wall face at z = 2.5
    ControllerId c = AddPlayer(w, {0, 0, 0});
    Walk(w, c, {0, 0, 4}, 2.0f);
    glm::vec3 p = w.ControllerPosition(c);
    // The wall face at 2.5 less the radius 0.5 gives 2.0. The second check has no tolerance,
    // because going further would mean entering the wall.
    EXPECT_NEAR(p.z, 2.0f, 0.05f);
    EXPECT_LE(p.z, 2.0f);
    // Walking diagonally into the wall at 4 m/s leaves about 2.8 m/s along x, so one second must
    // give more than 2 m of sliding.
    Walk(w, c, glm::normalize(glm::vec3(1, 0, 1)) * 4.0f, 1.0f);
    glm::vec3 q = w.ControllerPosition(c);
    EXPECT_GT(q.x - p.x, 2.0f);  // slid sideways along the wall
    EXPECT_LE(q.z, 2.0f);
    EXPECT_TRUE(w.IsGrounded(c));
}

TEST(PhysicsController, ClimbsLowLedgesButNotTallOnes) {
    struct Case {
        float ledge;
        bool climbs;
    } cases[] = {{0.1f, true}, {0.25f, true}, {0.5f, false}, {1.0f, false}};
    for (const Case& k : cases) {
        PhysicsWorld w;
        AddFloor(w);
        AddBox(w, {0, k.ledge * 0.5f, 6}, {10, k.ledge, 6});  // front face at z = 3
        ControllerId c = AddPlayer(w, {0, 0, 0});
        Walk(w, c, {0, 0, 3}, 3.0f);
        glm::vec3 p = w.ControllerPosition(c);
        if (k.climbs) {
            EXPECT_GT(p.z, 4.0f) << k.ledge;
            EXPECT_NEAR(p.y, k.ledge, 0.03f) << k.ledge;
        } else {
            // A blocked player stays a radius short of the front face at z = 3, hence 2.5.
            // Unhindered, three seconds at 3 m/s would cover 9 m.
            EXPECT_LE(p.z, 2.5f) << k.ledge;
            EXPECT_NEAR(p.y, 0.0f, 0.03f) << k.ledge;
        }
    }
}

TEST(PhysicsController, FallsUnderGravityPassesTriggersAndTeleports) {
    PhysicsWorld w;
    AddFloor(w);
    AddBox(w, {0, 1, 2}, {4, 2, 0.5f}, 0, true);  // a trigger wall: no obstacle
    ControllerId c = AddPlayer(w, {0, 5, 0});
    // One move at a height of 5 m makes the controller look for ground and find none, before Walk
    // lets it fall and land.
    w.SimpleMove(c, {}, 0.02f);
    EXPECT_FALSE(w.IsGrounded(c));
    Walk(w, c, {0, 0, 3}, 2.0f);
    EXPECT_GT(w.ControllerPosition(c).z, 4.0f);
    EXPECT_TRUE(w.IsGrounded(c));
    w.Teleport(c, {10, 0, 10});
    EXPECT_EQ(w.ControllerPosition(c), glm::vec3(10, 0, 10));
    w.SetControllerEnabled(c, false);
    // A disabled controller must refuse the move by returning false and must also keep its
    // position.
    EXPECT_FALSE(w.SimpleMove(c, {1, 0, 0}, 0.02f));
    EXPECT_EQ(w.ControllerPosition(c), glm::vec3(10, 0, 10));
}

TEST(PhysicsController, PushedOutWhenTeleportedIntoGeometry) {
    PhysicsWorld w;
    AddFloor(w);
    AddBox(w, {0, 1, 0.9f}, {4, 2, 1});  // overlaps the capsule by 0.1 m
    ControllerId c = AddPlayer(w, {0, 0, 0});
    // Confirms the overlap first; without it the final check would pass even if nothing had been
    // pushed out.
    ASSERT_TRUE(InsideGeometry(w, c));
    // The velocity is zero, so any change of place comes from resolving the overlap, and a single
    // move has to be enough.
    w.SimpleMove(c, {}, 0.02f);
    EXPECT_FALSE(InsideGeometry(w, c));
}
