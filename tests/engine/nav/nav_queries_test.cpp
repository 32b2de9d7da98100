#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "tests/engine/nav/nav_test_level.h"

namespace {

using engine::NavPathStatus;
using engine::NavRayHit;
using navtest::MakeWorld;

constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(NavQueries, BuildsAWalkableMeshFromFloorAndBoxes) {
    auto world = MakeWorld();
    ASSERT_NE(world, nullptr);
    EXPECT_TRUE(world->HasMesh());
}

TEST(NavQueries, SamplePositionFindsTheNearestPointOnlyWithinTheDistance) {
    auto world = MakeWorld();
    struct Case {
        glm::vec3 point;
        float maxDistance;
        bool found;
        glm::vec3 expected;  // checked when found, to 0.2 m
    };
    // Walls keep the walkable area 0.5 m (the agent radius) away.
    const Case cases[] = {
        {{3, 1, 3}, 2.0f, true, {3, 0, 3}},             // above the floor
        {{-6, 0, 0}, 0.2f, true, {-6, 0, 0}},           // on it (the mesh lies a cell high)
        {{-0.1f, 0, -5}, 0.5f, false, {}},              // inside the wall, 0.65 m from free floor
        {{-0.1f, 0, -5}, 1.0f, true, {-0.75f, 0, -5}},  // nearer side of the wall
        {{0, 0, 20}, 10.5f, false, {}},  // the walkable edge (z 9.25) is 10.75 m away
        {{0, 0, 20}, 11.0f, true, {0, 0, 9.25f}},
        {{300, 40, -300}, kInf, true, {9.25f, 0, -9.25f}},  // no limit: the far corner
    };
    for (const Case& c : cases) {
        glm::vec3 out{-99.0f};
        const bool found = world->SamplePosition(c.point, c.maxDistance, &out);
        EXPECT_EQ(found, c.found) << c.point.x << "," << c.point.y << "," << c.point.z;
        if (found && c.found) {
            EXPECT_LT(glm::distance(out, c.expected), 0.2f)
                << out.x << "," << out.y << "," << out.z;
        } else if (!found) {
            EXPECT_EQ(out, glm::vec3(-99.0f));
        }
    }
}

TEST(NavQueries, RaycastStopsAtTheWallAndPassesOpenFloor) {
    auto world = MakeWorld();
    NavRayHit hit;
    EXPECT_TRUE(world->Raycast(navtest::kWest, navtest::kEast, &hit));
    EXPECT_NEAR(hit.position.x, -0.75f, 0.15f);
    EXPECT_NEAR(hit.position.z, 0.0f, 0.01f);
    EXPECT_NEAR(hit.distance, 4.25f, 0.15f);
    EXPECT_LT(hit.normal.x, -0.9f);  // the edge faces back west

    EXPECT_FALSE(world->Raycast({-5, 0, 0}, {-5, 0, 8}, &hit));
    EXPECT_NEAR(hit.position.z, 8.0f, 0.01f);
    EXPECT_NEAR(hit.distance, 8.0f, 0.01f);
}

TEST(NavQueries, PathIsCompleteAroundTheWallPartialToAnIslandInvalidOffTheMesh) {
    auto world = MakeWorld();
    glm::vec3 corners[16];
    int count = 0;
    EXPECT_EQ(world->CalculatePath(navtest::kWest, navtest::kEast, corners, 16, &count),
              NavPathStatus::Complete);
    ASSERT_GE(count, 3);  // it bends through the gap
    EXPECT_LT(glm::distance(corners[0], navtest::kWest), 0.15f);
    EXPECT_LT(glm::distance(corners[count - 1], navtest::kEast), 0.15f);
    bool throughGap = false;
    for (int i = 0; i < count; ++i) {
        throughGap |= corners[i].z > 6.0f;
    }
    EXPECT_TRUE(throughGap);

    // A short buffer keeps the first corners.
    EXPECT_EQ(world->CalculatePath(navtest::kWest, navtest::kEast, corners, 2, &count),
              NavPathStatus::Complete);
    EXPECT_EQ(count, 2);

    EXPECT_EQ(world->CalculatePath(navtest::kWest, navtest::kCrateTop, corners, 16, &count),
              NavPathStatus::Partial);
    ASSERT_GT(count, 0);
    EXPECT_LT(corners[count - 1].y, 0.5f);  // ends on the floor next to the crate
    EXPECT_LT(glm::distance(corners[count - 1], glm::vec3(5, 0, -5)), 2.5f);

    EXPECT_EQ(world->CalculatePath(navtest::kWest, {100, 0, 100}, corners, 16, &count),
              NavPathStatus::Invalid);
    EXPECT_EQ(count, 0);
}

}  // namespace
