/*
 * Tests the scene components that put navigation agents and obstacles on game objects. The fixture
 * installs a fresh navigation world in the NavSystem singleton, through which the components and
 * the tests reach it, and frames of the scene world then drive movement. The tests follow the link
 * in both directions: agents move their objects, while obstacles follow the transform and enabled
 * state of theirs.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_obstacle.h"
#include "engine/nav/nav_system.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "tests/engine/nav/nav_test_level.h"

namespace {

using engine::NavMeshAgent;
using engine::NavMeshObstacle;
using engine::NavPathStatus;
using engine::NavSystem;

constexpr float kFrame = 1.0f / 60.0f;

class NavComponents : public ::testing::Test {
protected:
    // The singleton outlives each test, so installing a new world here also replaces whatever the
    // previous test left behind.
    void SetUp() override { NavSystem::Get().SetNavWorld(navtest::MakeWorld()); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.Frame(kFrame);
        }
    }
    engine::World world;
};

TEST_F(NavComponents, AgentMovesAndTurnsItsObjectOrOnlyPlans) {
    engine::GameObject* walker = world.CreateObject("walker");
    walker->transform().SetPosition(navtest::kWest);
    auto* agent = walker->AddComponent<NavMeshAgent>();
    engine::GameObject* planner = world.CreateObject("planner");
    planner->transform().SetPosition({-5, 0, -3});
    auto* plan = planner->AddComponent<NavMeshAgent>();
    // The planner's agent still walks, as nextPosition shows, but its object must stay exactly
    // where it was put.
    plan->updatePosition = false;
    ASSERT_TRUE(agent->isOnNavMesh());
    ASSERT_TRUE(agent->SetDestination({-5, 0, 5}));
    ASSERT_TRUE(plan->SetDestination({-5, 0, 2}));
    Frames(30);
    EXPECT_GT(walker->transform().position().z, 0.3f);
    // The remainder folds the angle into -180 to 180, so a heading of 359 degrees reads as -1 and
    // passes.
    EXPECT_NEAR(std::remainder(walker->transform().eulerAngles().y, 360.0f), 0.0f, 5.0f);  // +z
    EXPECT_EQ(planner->transform().position(), glm::vec3(-5, 0, -3));
    EXPECT_GT(plan->nextPosition().z, -2.7f);
    Frames(60 * 5);
    EXPECT_LT(glm::distance(walker->transform().position(), glm::vec3(-5, 0, 5)), 0.3f);
    EXPECT_LT(agent->remainingDistance(), 0.2f);
    EXPECT_EQ(agent->pathStatus(), NavPathStatus::Complete);

    // Disabling drops the agent; enabling places it again where its object stands.
    agent->SetEnabled(false);
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->SetDestination(navtest::kWest));
    agent->SetEnabled(true);
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_LT(glm::distance(agent->nextPosition(), glm::vec3(-5, 0, 5)), 0.3f);
}

TEST_F(NavComponents, CarvingObstacleFollowsItsComponentsEnableState) {
    engine::GameObject* door = world.CreateObject("door");
    door->transform().SetPosition(navtest::kGap);
    auto* obstacle = door->AddComponent<NavMeshObstacle>();
    obstacle->shape = engine::NavObstacleShape::Box;
    // This is the full size, so the box reaches 2.5 m to either side of its centre along z, enough
    // to fill the gap.
    obstacle->size = {0.5f, 2.0f, 5.0f};
    obstacle->carve = true;
    obstacle->SetEnabled(false);  // take the shape set above
    obstacle->SetEnabled(true);
    Frames(2);
    engine::NavWorld& nav = *NavSystem::Get().navWorld();
    // Asks for the status only, with no corner buffer.
    EXPECT_EQ(nav.CalculatePath(navtest::kWest, navtest::kEast, nullptr, 0, nullptr),
              NavPathStatus::Partial);
    obstacle->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(nav.CalculatePath(navtest::kWest, navtest::kEast, nullptr, 0, nullptr),
              NavPathStatus::Complete);
    obstacle->SetEnabled(true);
    door->transform().SetPosition({-5, 0, -8});  // moved out of the gap: the carve follows
    Frames(2);
    EXPECT_EQ(nav.CalculatePath(navtest::kWest, navtest::kEast, nullptr, 0, nullptr),
              NavPathStatus::Complete);
    glm::vec3 p;
    // The reopened gap shows that the old hole closed; this shows that a new one was cut at the
    // new place.
    EXPECT_FALSE(nav.SamplePosition({-5, 0, -8}, 0.3f, &p));
}

TEST_F(NavComponents, NewLevelNavigationGetsFreshAgents) {
    engine::GameObject* walker = world.CreateObject("walker");
    walker->transform().SetPosition(navtest::kWest);
    auto* agent = walker->AddComponent<NavMeshAgent>();
    ASSERT_TRUE(agent->SetDestination(navtest::kEast));
    NavSystem::Get().SetNavWorld(nullptr);
    EXPECT_FALSE(agent->isOnNavMesh());
    // A frame must also run while no navigation world is installed.
    Frames(1);
    NavSystem::Get().SetNavWorld(navtest::MakeWorld());
    // No frame has run since the new world was set, so the agent must already have been placed in
    // it. Its old path belonged to the previous world and is not carried over.
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->hasPath());
    EXPECT_TRUE(agent->SetDestination(navtest::kEast));
}

}  // namespace
