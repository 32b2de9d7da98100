// Cost of the hot physics queries, and heap allocations per query (goal: zero).
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "engine/physics/physics_world.h"
#include "tests/support/alloc_counter.h"

namespace {

using namespace engine::physics;

// 500 colliders of mixed shapes and layers scattered over a 100 m square, on a floor.
struct Scene {
    PhysicsWorld world;
    std::vector<glm::vec3> probes;
    Scene() {
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> xz(-50.0f, 50.0f), s(0.3f, 2.0f);
        ColliderDef floor;
        floor.size = {120, 1, 120};
        floor.pose.position = {0, -0.5f, 0};
        world.CreateCollider(floor);
        for (int i = 0; i < 499; ++i) {
            ColliderDef d;
            // Shape repeats every 3 indices and layer every 4, so all 12 pairings occur within
            // each run of 12: index 0 is a box on layer 11, 1 a trigger sphere on 13, 2 a capsule
            // on 0. Size, radius and height are drawn whatever the shape is, so changing the shape
            // rule leaves the random positions as they were.
            d.shape = i % 3 == 0   ? ShapeType::Box
                      : i % 3 == 1 ? ShapeType::Sphere
                                   : ShapeType::Capsule;
            d.size = {s(rng), s(rng), s(rng)};
            d.radius = s(rng) * 0.5f;
            // Adding at least 0.3 to the diameter keeps a straight section between the capsule's
            // caps: radius 0.5 gives a height between 1.3 and 3.
            d.height = d.radius * 2.0f + s(rng);
            d.layer = (i % 4 == 0) ? 11 : (i % 4 == 1) ? 13 : 0;
            d.isTrigger = d.layer == 13;
            d.pose.position = {xz(rng), s(rng), xz(rng)};
            world.CreateCollider(d);
        }
        for (int i = 0; i < 10000; ++i)
            probes.push_back({xz(rng), 1.0f, xz(rng)});
    }
};

// Built on the first call and then shared by both benchmarks, including the repeated runs the
// library makes to choose an iteration count. Callers fetch it before their timed loop so that
// construction is not measured, and they must leave it unchanged or later results would depend on
// run order.
Scene& TheScene() {
    static Scene scene;
    return scene;
}

void BM_OverlapSphere(benchmark::State& state) {
    Scene& scene = TheScene();
    std::array<ColliderId, 10> buffer;
    long found = 0;
    long before = 0, after = 0;
    for (auto _ : state) {
        // Both readings are overwritten on each iteration, so the allocation counter describes the
        // last pass over the probes, when earlier passes have already warmed things up.
        before = testsupport::AllocationCount();
        for (const glm::vec3& p : scene.probes) {
            found += scene.world.OverlapSphere(p, 4.0f, buffer,
                                               {LayerBit(0) | LayerBit(11) | LayerBit(13)});
        }
        after = testsupport::AllocationCount();
    }
    state.counters["allocs_per_query"] = static_cast<double>(after - before) / scene.probes.size();
    state.counters["hits_per_query"] =
        static_cast<double>(found) / (scene.probes.size() * state.iterations());
    state.counters["ns_per_query"] =
        benchmark::Counter(static_cast<double>(scene.probes.size()) * state.iterations(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_OverlapSphere)->Unit(benchmark::kMillisecond);

void BM_Raycast(benchmark::State& state) {
    Scene& scene = TheScene();
    long hits = 0;
    long before = 0, after = 0;
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> angle(0.0f, 6.2831853f);
    std::vector<glm::vec3> dirs;
    for (size_t i = 0; i < scene.probes.size(); ++i) {
        float a = angle(rng);
        // Rays tilt slightly downwards: from y = 1 a slope of 0.05 meets the floor's top at y = 0
        // after about 20 units, within the 30 allowed. Rays starting near the edge can pass beyond
        // the floor first. Directions are computed ahead of the loop, one per probe, to keep the
        // trigonometry out of the timing.
        dirs.push_back({std::cos(a), -0.05f, std::sin(a)});
    }
    for (auto _ : state) {
        before = testsupport::AllocationCount();
        RayHit hit;
        for (size_t i = 0; i < scene.probes.size(); ++i) {
            hits += scene.world.Raycast(scene.probes[i], dirs[i], 30.0f, &hit) ? 1 : 0;
        }
        after = testsupport::AllocationCount();
    }
    state.counters["allocs_per_query"] = static_cast<double>(after - before) / scene.probes.size();
    state.counters["hit_rate"] =
        static_cast<double>(hits) / (scene.probes.size() * state.iterations());
    state.counters["ns_per_query"] =
        benchmark::Counter(static_cast<double>(scene.probes.size()) * state.iterations(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Raycast)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
