/*
 * Exercises PhysicsWorld through its own interface: falling bodies, handle lifetime, ray, sweep
 * and overlap queries, layer filtering, and closest points. Each test builds a small scene in a
 * fresh world, so no state passes between them. Expected values follow from the sizes and
 * positions of the shapes, with tolerances for what the solver or the query rounds.
 */
#include <gtest/gtest.h>

#include <array>

#include "physics_fixture.h"

using namespace physics_test;

TEST(PhysicsWorld, BoxesFallOntoTheFloorAndRestThere) {
    PhysicsWorld w;
    AddFloor(w);
    std::array<BodyId, 3> boxes;
    for (int i = 0; i < 3; ++i) {
        // The boxes have side 1 and stand 2 apart, so they never meet on the way down. They start
        // at heights 3, 4 and 5 and must all end with their centre half a side above the floor.
        boxes[i] = AddBody(w, {i * 2.0f, 3.0f + i, 0.0f}, BodyType::Dynamic);
        ASSERT_FALSE(AddBox(w, {}, glm::vec3(1.0f), 0, false, boxes[i]).IsNull());
    }
    RunSteps(w, 200);
    for (BodyId b : boxes) {
        EXPECT_NEAR(w.BodyPose(b).position.y, 0.5f, 0.05f);
        EXPECT_NEAR(glm::length(w.LinearVelocity(b)), 0.0f, 0.05f);
    }
}

TEST(PhysicsWorld, HandlesGoStaleWhenTheirObjectDies) {
    PhysicsWorld w;
    ColliderId a = AddBox(w, {}, glm::vec3(1.0f));
    EXPECT_TRUE(w.IsValid(a));
    EXPECT_FALSE(w.IsValid(ColliderId{}));
    w.DestroyCollider(a);
    EXPECT_FALSE(w.IsValid(a));
    ColliderId b = AddBox(w, {}, glm::vec3(1.0f));  // reuses the slot
    // The index alone cannot tell the two colliders apart. The handles must still compare unequal,
    // which is what keeps the old one from reaching the new collider.
    EXPECT_EQ(a.index, b.index);
    EXPECT_NE(a, b);
    EXPECT_FALSE(w.IsValid(a));
    EXPECT_EQ(w.ColliderLayer(a), -1);
    w.SetColliderEnabled(a, false);  // a stale handle does nothing to the new collider
    EXPECT_TRUE(w.IsColliderEnabled(b));
}

// Along the z axis the coin's near side is at 2 - 0.5 = 1.5 and the wall's at 5 - 0.5 = 4.5.
// Ignoring triggers lets the ray pass the coin and reach the wall.
TEST(PhysicsWorld, QueriesReportNearestHitAndHonourMasksAndTriggers) {
    PhysicsWorld w;
    w.SetLayerName(13, "Collectibles");
    ColliderId floor = AddFloor(w);
    ColliderId wall11 = AddBox(w, {0, 1, 5}, {4, 2, 1}, 11);
    ColliderId coin = AddSphere(w, {0, 1, 2}, 0.5f, w.NameToLayer("Collectibles"), true);
    ASSERT_EQ(w.LayerMaskOf("Collectibles"), LayerBit(13));
    EXPECT_EQ(w.NameToLayer("Nope"), -1);

    RayHit hit;
    ASSERT_TRUE(w.Raycast({0, 1, 0}, {0, 0, 1}, 100.0f, &hit));
    EXPECT_EQ(hit.collider, coin);
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
    ASSERT_TRUE(w.Raycast({0, 1, 0}, {0, 0, 1}, 100.0f, &hit, {kAllLayers, TriggerQuery::Ignore}));
    EXPECT_EQ(hit.collider, wall11);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    // The ray ends at 4.0, short of the wall at 4.5, and the mask hides the coin, so nothing is
    // left to hit.
    EXPECT_FALSE(w.Raycast({0, 1, 0}, {0, 0, 1}, 4.0f, &hit, {LayerBit(11)}));
    ASSERT_TRUE(w.Raycast({0, 5, 0}, {0, -1, 0}, 10.0f, &hit, {LayerBit(0)}));
    EXPECT_EQ(hit.collider, floor);
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);

    // The distance is how far the sphere's centre travels, not where it touches: 4.5 less the
    // radius 0.5 gives 4.0.
    ASSERT_TRUE(w.SphereCast({0, 1, 0}, 0.5f, {0, 0, 1}, 10.0f, &hit, {LayerBit(11)}));
    EXPECT_EQ(hit.collider, wall11);
    EXPECT_NEAR(hit.distance, 4.0f, 0.02f);

    std::array<ColliderId, 4> found;
    EXPECT_EQ(w.OverlapSphere({0, 1, 3}, 1.0f, found, {LayerBit(13)}), 1);
    EXPECT_EQ(found[0], coin);
    EXPECT_EQ(w.OverlapSphere({0, 1, 3}, 1.0f, found, {LayerBit(13), TriggerQuery::Ignore}), 0);
    // From z = 3.5 the coin's surface is 1.5 - 0.5 = 1.0 away and the wall's face is 1.0 away,
    // both within 1.2.
    EXPECT_EQ(w.OverlapSphere({0, 1, 3.5f}, 1.2f, found, {LayerBit(11) | LayerBit(13)}), 2);
    // The box is given by half extents: 3.5 + 1.1 = 4.6 crosses the wall's face at 4.5, while 3.5
    // + 0.9 = 4.4 in the next check stops short.
    EXPECT_EQ(w.OverlapBox({0, 1, 3.5f}, {0.2f, 0.2f, 1.1f}, glm::quat(1, 0, 0, 0), found,
                           {LayerBit(11)}),
              1);
    EXPECT_EQ(w.OverlapBox({0, 1, 3.5f}, {0.2f, 0.2f, 0.9f}, glm::quat(1, 0, 0, 0), found,
                           {LayerBit(11)}),
              0);
    // A full buffer stops the query: no writes past its end.
    std::array<ColliderId, 1> one;
    // Floor, coin and wall all lie within 3 of this centre, yet the count returned is what fitted
    // in the buffer, not what overlapped.
    EXPECT_EQ(w.OverlapSphere({0, 1, 3.5f}, 3.0f, one), 1);
    w.SetColliderEnabled(wall11, false);
    EXPECT_EQ(w.OverlapSphere({0, 1, 5}, 0.5f, found, {LayerBit(11)}), 0);
}

TEST(PhysicsWorld, LayerMatrixKeepsLayersApart) {
    PhysicsWorld w;
    AddFloor(w);
    // Set as (0, 10) and read back below as (10, 0): the matrix is symmetric, so one call covers
    // both orders.
    w.SetLayerCollision(0, 10, false);
    BodyId piece = AddBody(w, {0, 1, 0}, BodyType::Dynamic);
    AddBox(w, {}, glm::vec3(0.5f), 10, false, piece);
    RunSteps(w, 50);
    EXPECT_LT(w.BodyPose(piece).position.y, -1.0f);  // fell through the floor
    EXPECT_FALSE(w.LayersCollide(10, 0));
}

TEST(PhysicsWorld, ClosestPointAndBoundsPerShape) {
    PhysicsWorld w;
    ColliderId box = AddBox(w, {0, 0, 0}, {2, 2, 2});
    ColliderId sphere = AddSphere(w, {10, 0, 0}, 1.0f);
    ColliderDef cap;
    cap.shape = ShapeType::Capsule;
    cap.radius = 0.5f;
    // The height includes the round caps: along X the capsule reaches 3 / 2 = 1.5 from its centre,
    // which is the tip expected below.
    cap.height = 3.0f;
    cap.axis = Axis::X;
    cap.pose.position = {0, 0, 10};
    ColliderId capsule = w.CreateCollider(cap);
    std::array<glm::vec3, 4> verts{glm::vec3(-5, 0, 20), glm::vec3(5, 0, 20), glm::vec3(5, 0, 30),
                                   glm::vec3(-5, 0, 30)};
    // Two triangles form a flat 10 by 10 square at y = 0. A point beyond its edge, such as x = 8,
    // is clamped to the edge at x = 5.
    std::array<uint32_t, 6> idx{0, 1, 2, 0, 2, 3};
    ColliderDef mesh;
    mesh.shape = ShapeType::Mesh;
    mesh.vertices = verts;
    mesh.indices = idx;
    ColliderId ground = w.CreateCollider(mesh);
    ASSERT_FALSE(ground.IsNull());

    struct Case {
        ColliderId id;
        glm::vec3 p, expected;
    } cases[] = {
        {box, {5, 0.5f, 0}, {1, 0.5f, 0}},
        {box, {0.2f, 0.2f, 0.2f}, {0.2f, 0.2f, 0.2f}},  // inside: the point itself
        {sphere, {10, 5, 0}, {10, 1, 0}},
        {capsule, {3, 0, 10}, {1.5f, 0, 10}},
        {capsule, {0.5f, 2, 10}, {0.5f, 0.5f, 10}},
        {ground, {0, 3, 25}, {0, 0, 25}},
        {ground, {8, -1, 25}, {5, 0, 25}},
    };
    for (const Case& c : cases) {
        glm::vec3 q = w.ClosestPoint(c.id, c.p);
        EXPECT_NEAR(glm::length(q - c.expected), 0.0f, 1e-4f) << c.p.x << "," << c.p.y;
    }
    Bounds b = w.ColliderBounds(box);
    EXPECT_NEAR(b.min.x, -1.0f, 1e-4f);
    EXPECT_NEAR(b.max.y, 1.0f, 1e-4f);
}
