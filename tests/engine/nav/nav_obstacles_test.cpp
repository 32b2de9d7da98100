/*
 * Checks how obstacles change the mesh and the agents on it. A carving obstacle cuts a hole, so
 * paths and position queries see it, whereas a non-carving one leaves paths alone and only makes
 * avoiding agents steer. Changes to an obstacle are followed by an Update before the mesh is
 * queried. The door tests close the only gap in the wall, so the status of a west to east path
 * tells whether the hole is there. The last test counts allocations while the door keeps changing.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "tests/engine/nav/nav_test_level.h"
#include "tests/support/alloc_counter.h"

namespace {

using engine::NavObstacleDef;
using engine::NavObstacleShape;
using engine::NavPathStatus;
using navtest::MakeWorld;

constexpr float kTick = 1.0f / 60.0f;

// Partial means the gap is closed and Complete that it is open.
NavPathStatus PathAcross(engine::NavWorld& world) {
    return world.CalculatePath(navtest::kWest, navtest::kEast, nullptr, 0, nullptr);
}

TEST(NavObstacles, CarvingBoxClosesTheGapWhileEnabledAndReopensIt) {
    auto world = MakeWorld();
    NavObstacleDef door;
    door.shape = NavObstacleShape::Box;
    door.center = {0.0f, 1.0f, 8.0f};
    door.halfExtents = {0.25f, 1.0f, 2.5f};
    door.carve = true;
    const engine::NavObstacleId id = world->CreateObstacle(door);
    ASSERT_FALSE(id.IsNull());
    world->Update(kTick);
    EXPECT_EQ(PathAcross(*world), NavPathStatus::Partial);
    glm::vec3 p;
    EXPECT_FALSE(world->SamplePosition(navtest::kGap, 0.3f, &p));

    world->SetObstacleEnabled(id, false);
    world->Update(kTick);
    EXPECT_EQ(PathAcross(*world), NavPathStatus::Complete);
    EXPECT_TRUE(world->SamplePosition(navtest::kGap, 0.3f, &p));

    // Enabled again first, so that the reopening below is the work of DestroyObstacle.
    world->SetObstacleEnabled(id, true);
    world->Update(kTick);
    EXPECT_EQ(PathAcross(*world), NavPathStatus::Partial);
    world->DestroyObstacle(id);
    world->Update(kTick);
    EXPECT_EQ(PathAcross(*world), NavPathStatus::Complete);
    EXPECT_FALSE(world->IsValid(id));
}

TEST(NavObstacles, TurnedCarvingBoxFollowsTheYawConvention) {
    auto world = MakeWorld();
    // Long along x. A yaw of +45 turns +x towards -z (as +z turns towards +x), so the box's
    // +x end moves to (+1.8, -1.8) from its centre and (+1.8, +1.8) stays open.
    NavObstacleDef bar;
    bar.shape = NavObstacleShape::Box;
    bar.center = {-5.0f, 1.0f, 0.0f};
    bar.halfExtents = {2.5f, 1.0f, 0.25f};
    bar.yawDegrees = 45.0f;
    bar.carve = true;
    world->CreateObstacle(bar);
    world->Update(kTick);
    glm::vec3 p;
    // This point is 1.7 m from the centre along the turned bar, inside its 2.5 m half length. The
    // next one is 2.55 m out at right angles to it, well clear of the 0.25 m half thickness plus
    // the 0.5 m agent radius. A yaw of the wrong sign would swap the two.
    EXPECT_FALSE(world->SamplePosition({-5.0f + 1.2f, 0.0f, -1.2f}, 0.3f, &p));
    EXPECT_TRUE(world->SamplePosition({-5.0f + 1.8f, 0.0f, 1.8f}, 0.3f, &p));
}

TEST(NavObstacles, AgentWalkingTheCorridorIsCutOffAndResumesWhenTheCarveGoes) {
    auto world = MakeWorld();
    const engine::NavAgentId agent = world->CreateAgent(navtest::kWest);
    ASSERT_TRUE(world->SetAgentDestination(agent, navtest::kEast));
    // The agent has its complete path before the pillar appears, so the carve has to invalidate a
    // path already in use.
    world->Update(kTick);
    NavObstacleDef pillar;
    pillar.center = {0.0f, 1.0f, 8.0f};
    pillar.radius = 2.0f;
    pillar.carve = true;
    const engine::NavObstacleId id = world->CreateObstacle(pillar);
    for (int i = 0; i < 60 * 10; ++i) {
        world->Update(kTick);
    }
    EXPECT_EQ(world->GetAgentPathStatus(agent), NavPathStatus::Partial);
    EXPECT_LT(world->GetAgentPosition(agent).x, -0.5f);  // still on the west side
    // The destination is not set again: the agent must remember it and replan once the gap is
    // open.
    world->SetObstacleEnabled(id, false);
    for (int i = 0; i < 60 * 10; ++i) {
        world->Update(kTick);
    }
    EXPECT_LT(glm::distance(world->GetAgentPosition(agent), navtest::kEast), 0.3f);
}

TEST(NavObstacles, AvoidingAgentsSteerRoundANonCarvingObstacle) {
    auto world = MakeWorld();
    NavObstacleDef post;
    post.center = {-5.0f, 1.0f, 0.0f};
    post.radius = 1.0f;
    world->CreateObstacle(post);
    world->Update(kTick);
    // A non-carving obstacle leaves paths alone.
    EXPECT_EQ(world->CalculatePath({-5, 0, -5}, {-5, 0, 5}, nullptr, 0, nullptr),
              NavPathStatus::Complete);
    engine::NavAgentParams avoiding;
    const engine::NavAgentId agent = world->CreateAgent({-5, 0, -5}, avoiding);
    ASSERT_TRUE(world->SetAgentDestination(agent, {-5, 0, 5}));
    // Tracks the smallest horizontal distance to the post's axis. The straight path runs right
    // through that axis, so without steering this would drop to about 0.
    float closest = 100.0f;
    for (int i = 0; i < 60 * 8; ++i) {
        world->Update(kTick);
        const glm::vec3 p = world->GetAgentPosition(agent);
        closest = std::min(closest, glm::distance(glm::vec3(p.x, 0, p.z), glm::vec3(-5, 0, 0)));
    }
    EXPECT_GT(closest, 1.2f);  // obstacle radius 1 + agent radius 0.5, less a little overlap
    EXPECT_LT(glm::distance(world->GetAgentPosition(agent), glm::vec3(-5, 0, 5)), 0.3f);
}

}  // namespace

namespace {

// Carving rebuilds tiles inside a frame: from the level's build on, the rebuilds' scratch and
// the new tile data come from memory the nav world already holds.
TEST(NavObstacles, CarvedTileRebuildsAllocateNothingOnceTheLevelIsBuilt) {
    auto world = MakeWorld();
    NavObstacleDef door;
    door.shape = NavObstacleShape::Box;
    door.center = {0.0f, 1.0f, 8.0f};
    door.halfExtents = {0.25f, 1.0f, 2.5f};
    door.carve = true;
    const engine::NavObstacleId id = world->CreateObstacle(door);
    ASSERT_FALSE(id.IsNull());
    // Opened after the level and the obstacle exist, so only the pose changes, tile rebuilds and
    // path queries are counted.
    const testsupport::AllocationScope scope;
    int closed = 0;
    for (int cycle = 0; cycle < 12; ++cycle) {
        // The pose repeats every 3 cycles and the enabled state every 2, so each of the three
        // poses occurs both open and closed. Cycle 4, for example, has x 0.15, yaw 5 and the door
        // enabled.
        world->SetObstaclePose(id, {0.15f * float(cycle % 3), 1.0f, 8.0f}, 5.0f * float(cycle % 3));
        world->SetObstacleEnabled(id, cycle % 2 == 0);
        world->Update(kTick);
        // Counting closed cycles proves the rebuilds really happened; an update that did nothing
        // would also allocate nothing.
        closed += PathAcross(*world) == NavPathStatus::Partial ? 1 : 0;
    }
    EXPECT_EQ(scope.Count(), 0);
    EXPECT_EQ(closed, 6) << "the door closes the gap on every other cycle";
}

}  // namespace
