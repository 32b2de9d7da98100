/*
 * Drives crowd agents through a small test level and checks where they end up and what they report
 * about their paths. The tests share one rhythm: create agents, give them destinations, call
 * Update with a fixed 60 Hz step, then read position, path status and remaining distance. A
 * destination only becomes a path inside Update, so at least one tick has to run before path state
 * means anything. The last test repeats the crowd run under an allocation counter.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "tests/engine/nav/nav_test_level.h"
#include "tests/support/alloc_counter.h"

namespace {

using engine::NavAgentId;
using engine::NavPathStatus;
using navtest::MakeWorld;

constexpr float kTick = 1.0f / 60.0f;

// Starts and targets are two 6 by 5 grids with 1.5 m spacing on opposite sides of the wall. Agent
// 13 has row 2 and column 1, so it walks from (-7.5, 0, -5) to (3, 0, 4).
TEST(NavAgents, ThirtyAgentsCrossThroughTheGapWithinBoundedTicks) {
    auto world = MakeWorld();
    std::vector<NavAgentId> agents;
    std::vector<glm::vec3> targets;
    for (int i = 0; i < 30; ++i) {
        const float row = static_cast<float>(i / 6), col = static_cast<float>(i % 6);
        engine::NavAgentParams params;
        params.obstacleAvoidance = false;  // as the game's characters are set up
        agents.push_back(world->CreateAgent({-9.0f + 1.5f * col, 0, -8.0f + 1.5f * row}, params));
        targets.push_back({1.5f + 1.5f * col, 0.0f, 1.0f + 1.5f * row});
        ASSERT_TRUE(world->IsAgentOnNavMesh(agents.back()));
        ASSERT_TRUE(world->SetAgentDestination(agents.back(), targets.back()));
        // No Update has run since the request, so the path is still waiting to be found.
        EXPECT_TRUE(world->IsAgentPathPending(agents.back()));
    }
    int tick = 0;
    auto allArrived = [&] {
        for (size_t i = 0; i < agents.size(); ++i) {
            if (world->GetAgentRemainingDistance(agents[i]) > 0.2f) {
                return false;
            }
        }
        return true;
    };
    // The cap is 1200 ticks, or 20 simulated seconds. The counter lives outside the loop so that
    // hitting the cap shows afterwards as tick == 1200 and fails the check below.
    for (; tick < 60 * 20 && !allArrived(); ++tick) {
        world->Update(kTick);
    }
    EXPECT_LT(tick, 60 * 20);
    for (size_t i = 0; i < agents.size(); ++i) {
        EXPECT_LT(glm::distance(world->GetAgentPosition(agents[i]), targets[i]), 0.3f) << i;
        EXPECT_EQ(world->GetAgentPathStatus(agents[i]), NavPathStatus::Complete);
        EXPECT_TRUE(world->AgentHasPath(agents[i]));
        EXPECT_FALSE(world->IsAgentPathPending(agents[i]));
    }
}

TEST(NavAgents, MovesAtItsSpeedAndReportsRemainingDistanceAlongThePath) {
    auto world = MakeWorld();
    engine::NavAgentParams params;
    params.speed = 2.0f;
    // At 100 m/s² the agent reaches 2 m/s in 0.02 s, little more than one tick, so one second of
    // walking covers almost exactly 2 m: z goes from -8 to -6 and the remaining distance from 10
    // to 8.
    params.acceleration = 100.0f;
    const NavAgentId agent = world->CreateAgent({-5, 0, -8}, params);
    ASSERT_TRUE(world->SetAgentDestination(agent, {-5, 0, 2}));
    world->Update(kTick);
    EXPECT_NEAR(world->GetAgentRemainingDistance(agent), 10.0f, 0.1f);
    for (int i = 0; i < 60; ++i) {
        world->Update(kTick);
    }
    EXPECT_NEAR(glm::length(world->GetAgentVelocity(agent)), 2.0f, 0.05f);
    EXPECT_NEAR(world->GetAgentPosition(agent).z, -6.0f, 0.15f);
    EXPECT_NEAR(world->GetAgentRemainingDistance(agent), 8.0f, 0.15f);

    // Stopped keeps the path but halts; un-stopped resumes it.
    world->SetAgentStopped(agent, true);
    // These ticks let the agent brake, so the position taken next is one it should hold.
    for (int i = 0; i < 10; ++i) {
        world->Update(kTick);
    }
    const glm::vec3 held = world->GetAgentPosition(agent);
    world->Update(kTick);
    EXPECT_LT(glm::distance(world->GetAgentPosition(agent), held), 1e-3f);
    EXPECT_TRUE(world->AgentHasPath(agent));
    world->SetAgentStopped(agent, false);
    for (int i = 0; i < 10; ++i) {
        world->Update(kTick);
    }
    EXPECT_GT(world->GetAgentPosition(agent).z, held.z + 0.1f);
}

TEST(NavAgents, WarpDisableAndDestroyKeepHandlesHonest) {
    auto world = MakeWorld();
    const NavAgentId agent = world->CreateAgent(navtest::kWest);
    ASSERT_TRUE(world->SetAgentDestination(agent, navtest::kEast));
    world->Update(kTick);
    EXPECT_TRUE(world->AgentHasPath(agent));

    // The target is 0.3 m above the floor; the agent must land on the mesh below it, and its old
    // path must go.
    EXPECT_TRUE(world->WarpAgent(agent, {-3, 0.3f, 3}));
    EXPECT_LT(glm::distance(world->GetAgentPosition(agent), glm::vec3(-3, 0, 3)), 0.15f);
    EXPECT_FALSE(world->AgentHasPath(agent));

    world->SetAgentEnabled(agent, false);
    EXPECT_FALSE(world->IsAgentOnNavMesh(agent));
    EXPECT_FALSE(world->SetAgentDestination(agent, navtest::kEast));
    world->SetAgentEnabled(agent, true);
    EXPECT_TRUE(world->IsAgentOnNavMesh(agent));
    EXPECT_LT(glm::distance(world->GetAgentPosition(agent), glm::vec3(-3, 0, 3)), 0.15f);

    world->DestroyAgent(agent);
    EXPECT_FALSE(world->IsValid(agent));
    const NavAgentId reused = world->CreateAgent(navtest::kEast);
    EXPECT_EQ(reused.index1, agent.index1);  // same slot, new generation
    // The new agent has the same index, so the index alone cannot reject the old handle.
    EXPECT_FALSE(world->IsValid(agent));
    EXPECT_FALSE(world->SetAgentDestination(agent, navtest::kWest));
    EXPECT_TRUE(world->IsValid(reused));
    EXPECT_FALSE(world->IsValid(NavAgentId{}));
}

TEST(NavAgents, UnreachableTargetGivesAPartialPathThatEndsBesideIt) {
    auto world = MakeWorld();
    const NavAgentId agent = world->CreateAgent(navtest::kWest);
    ASSERT_TRUE(world->SetAgentDestination(agent, navtest::kCrateTop));
    for (int i = 0; i < 60 * 15; ++i) {
        world->Update(kTick);
    }
    EXPECT_EQ(world->GetAgentPathStatus(agent), NavPathStatus::Partial);
    // Remaining distance runs to the end of the partial path, not to the crate top, so it falls to
    // nearly zero although the target is never reached.
    EXPECT_LT(world->GetAgentRemainingDistance(agent), 0.2f);
    EXPECT_LT(glm::distance(world->GetAgentPosition(agent), glm::vec3(5, 0, -5)), 2.5f);
}

TEST(NavAgents, CrowdIsFullAtItsCapacity) {
    engine::NavBuildSettings settings;
    settings.maxAgents = 3;
    auto world = MakeWorld(settings);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(world->CreateAgent({-5.0f + i, 0, 0}).IsNull());
    }
    // With all three places taken, creation reports failure through a null id.
    EXPECT_TRUE(world->CreateAgent(navtest::kWest).IsNull());
}

}  // namespace

namespace {

// The counter sees malloc itself, so Detour's own allocations (through the engine's block heap)
// are counted with everything else.
TEST(NavAgents, SteadyCrowdUpdateAllocatesNothing) {
    // Proves that the counter sees allocations at all; without this, the zero expected below would
    // also come from a counter that never counts.
    const testsupport::AllocationScope building;
    auto world = MakeWorld();
    ASSERT_GT(building.Count(), 0);
    std::vector<NavAgentId> agents;
    for (int i = 0; i < 30; ++i) {
        agents.push_back(world->CreateAgent({-9.0f + 0.5f * i, 0, -8.0f}));
        world->SetAgentDestination(agents.back(), {1.0f + 0.25f * i, 0, 8.0f});
    }
    world->Update(kTick);
    // Opened after the agents exist and one tick has run, so setup and first planning stay out of
    // the count.
    const testsupport::AllocationScope scope;
    float sum = 0.0f;
    for (int tick = 0; tick < 120; ++tick) {
        world->Update(kTick);
        for (NavAgentId agent : agents) {
            sum += world->GetAgentRemainingDistance(agent);
        }
    }
    EXPECT_EQ(scope.Count(), 0);
    EXPECT_GT(sum, 0.0f);
}

}  // namespace
