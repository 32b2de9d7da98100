// One crowd update of 40 agents on a 60 x 60 m level with boxes: through NavWorld, and through
// a raw dtCrowd on the same mesh with the same agent settings, so the layer's cost is a ratio.
#include <DetourCrowd.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "engine/core/log.h"
#include "engine/nav/nav_internal.h"
#include "engine/nav/nav_world.h"

namespace {

// Measures what NavWorld adds on top of Detour by running one scenario through both, each with
// avoidance off and on. Agents start in a line along one edge and are sent back and forth through
// the centre of the level. The raw variant borrows the mesh of a NavWorld but steps its own crowd,
// so its agent settings, capacity and retargeting must change together with the NavWorld side for
// the ratio to mean anything. A third benchmark times building the world itself.
constexpr int kAgents = 40;
constexpr float kTick = 1.0f / 60.0f;
// This is 4 s of ticks: at 3.5 m/s an agent covers at most 14 m, while its first goal is over 56 m
// away.
constexpr int kRetargetTicks = 240;

struct Level {
    std::vector<glm::vec3> vertices = {{-30, 0, -30}, {-30, 0, 30}, {30, 0, 30}, {30, 0, -30}};
    std::vector<uint32_t> indices = {0, 1, 2, 0, 2, 3};
    std::vector<engine::NavBox> boxes;
    Level() {
        for (int i = 0; i < 5; ++i) {
            for (int j = 0; j < 5; ++j) {
                // Odd columns shift by 3 m in z, and sizes vary with the indices. For i = 1, j = 2
                // the centre is (-12, 1, 3), the half extents are (2.5, 1, 1.5) and the last value
                // is 45.
                boxes.push_back({{-24.0f + 12.0f * i, 1.0f, -24.0f + 12.0f * j + 3.0f * (i % 2)},
                                 {1.5f + 0.5f * (j % 3), 1.0f, 1.0f + 0.5f * (i % 2)},
                                 15.0f * static_cast<float>(i + j)});
            }
        }
    }
};

// Agents stand 1.3 m apart, from x = -27 to 23.7. The integer division i / 40 opens a second row
// only beyond 40 agents.
glm::vec3 Start(int i) {
    return {-27.0f + 1.3f * (i % 40), 0.0f, -28.0f + 2.0f * (i / 40)};
}
// Even rounds aim at the start point mirrored through the origin, odd rounds at the start itself.
// Agent 0 goes from (-27, -28) to (27, 28), and the direct lines of all agents cross in the
// middle.
glm::vec3 Goal(int i, int round) {
    const glm::vec3 g{27.0f - 1.3f * (i % 40), 0.0f, 28.0f - 2.0f * (i / 40)};
    return round % 2 == 0 ? g : Start(i);
}

std::unique_ptr<engine::NavWorld> MakeWorld() {
    engine::SetStderrLogEnabled(false);
    const Level level;
    return engine::NavWorld::Create({level.vertices, level.indices, level.boxes});
}

void BM_NavWorldCrowdUpdate(benchmark::State& state) {
    auto world = MakeWorld();
    engine::NavAgentParams params;
    params.obstacleAvoidance = state.range(0) != 0;
    std::vector<engine::NavAgentId> agents;
    for (int i = 0; i < kAgents; ++i) {
        agents.push_back(world->CreateAgent(Start(i), params));
        world->SetAgentDestination(agents.back(), Goal(i, 0));
    }
    int tick = 0, round = 0;
    for (auto _ : state) {
        // The tick is raised before the test, so the first turn comes on tick 240, not at once.
        // Retargeting is part of the timed work in both variants.
        if (++tick % kRetargetTicks == 0) {
            ++round;
            for (int i = 0; i < kAgents; ++i) {
                world->SetAgentDestination(agents[i], Goal(i, round));
            }
        }
        world->Update(kTick);
    }
}

void BM_RawDetourCrowdUpdate(benchmark::State& state) {
    auto world = MakeWorld();
    engine::NavWorldImpl& impl = world->Impl();
    dtCrowd* crowd = dtAllocCrowd();
    // Same capacity as NavWorld's crowd (agents plus obstacle stand-ins): the cost of a crowd
    // update grows with its capacity, not only with its agents.
    crowd->init(impl.settings.maxAgents + impl.settings.maxObstacles, impl.settings.maxAgentRadius,
                impl.mesh.navMesh);
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    query->init(impl.mesh.navMesh, 2048);
    // The same settings NavWorld gives its agents.
    dtCrowdAgentParams params;
    // Fields not set below stay zero, including the query filter index, which matches the filter 0
    // used for the goals.
    std::memset(&params, 0, sizeof(params));
    params.radius = 0.5f;
    params.height = 2.0f;
    params.maxAcceleration = 8.0f;
    params.maxSpeed = 3.5f;
    params.pathOptimizationRange = 15.0f;
    params.obstacleAvoidanceType = 3;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (state.range(0) != 0) {
        params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        params.collisionQueryRange = 6.0f;
    } else {
        // With so short a range an agent finds practically no neighbours or walls, so that work
        // drops out of the update.
        params.collisionQueryRange = 0.01f;
    }
    const dtQueryFilter* filter = crowd->getFilter(0);
    auto retarget = [&](int round) {
        for (int i = 0; i < kAgents; ++i) {
            const glm::vec3 goal = Goal(i, round);
            dtPolyRef ref = 0;
            float nearest[3];
            // A move request needs a polygon and a point on it, so the goal is first snapped to
            // the mesh. If nothing is near, ref stays 0 and the crowd refuses the request.
            query->findNearestPoly(&goal.x, crowd->getQueryHalfExtents(), filter, &ref, nearest);
            crowd->requestMoveTarget(i, ref, nearest);
        }
    };
    for (int i = 0; i < kAgents; ++i) {
        const glm::vec3 start = Start(i);
        // A fresh crowd hands out its slots in order, so agent i gets index i, which retarget
        // relies on. Adding an agent resets its target, so retarget(0) has to come afterwards.
        crowd->addAgent(&start.x, &params);
    }
    retarget(0);
    int tick = 0, round = 0;
    for (auto _ : state) {
        if (++tick % kRetargetTicks == 0) {
            retarget(++round);
        }
        crowd->update(kTick, nullptr);
    }
    // Both objects refer to the mesh owned by world, so they are freed before world goes out of
    // scope.
    dtFreeNavMeshQuery(query);
    dtFreeCrowd(crowd);
}

// A fixed tick count gives both the same scenario: agents retarget before they arrive.
BENCHMARK(BM_NavWorldCrowdUpdate)->Arg(0)->Arg(1)->ArgName("avoidance")->Iterations(4800);
BENCHMARK(BM_RawDetourCrowdUpdate)->Arg(0)->Arg(1)->ArgName("avoidance")->Iterations(4800);

void BM_NavWorldBuild(benchmark::State& state) {
    for (auto _ : state) {
        // The temporary world dies at the end of the statement, so its destruction is timed along
        // with the build.
        benchmark::DoNotOptimize(MakeWorld());
    }
}
BENCHMARK(BM_NavWorldBuild)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
