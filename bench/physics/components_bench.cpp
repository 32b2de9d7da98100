// Cost of the component layer: one physics frame of a World with 500 static colliders, 50
// dynamic crates and a kinematic mover through triggers, and the static overlap front.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_colliders.h"
#include "tests/support/alloc_counter.h"

namespace {

using namespace engine;

// Builds a seeded physics level and times two loads on it: whole World frames while a trigger
// sweeps through, and batches of sphere overlaps. Both benchmarks construct their own Arena before
// the timed loop, so setup and the settling frames stay out of the figures. Allocation scopes open
// inside the loop, around the measured calls, and their counts are summed over the iterations
// before being averaged.
struct Arena {
    World world;
    GameObject* mover = nullptr;
    Arena() {
        SetStderrLogEnabled(false);
        world.CreateScene("Bench");
        world.AddSystem(std::make_unique<PhysicsSystem>());
        GameObject* floor = world.CreateObject("Floor");
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({120, 1, 120});
        // The fixed seed and the left-to-right evaluation of braced lists make the layout
        // repeatable; adding or reordering draws changes the level being measured.
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> xz(-50.0f, 50.0f), s(0.3f, 2.0f);
        for (int i = 0; i < 500; ++i) {
            GameObject* o = world.CreateObject("Static");
            o->transform().SetPosition({xz(rng), s(rng), xz(rng)});
            // Even indices give 250 boxes and odd ones 250 spheres; i % 10 == 1 (1, 11, up to 491)
            // turns 50 of the spheres into triggers.
            if (i % 2 == 0) {
                o->AddComponent<BoxCollider>()->SetSize({s(rng), s(rng), s(rng)});
            } else {
                auto* sphere = o->AddComponent<SphereCollider>();
                sphere->SetRadius(s(rng) * 0.5f);
                sphere->SetIsTrigger(i % 10 == 1);
            }
        }
        for (int i = 0; i < 50; ++i) {
            GameObject* o = world.CreateObject("Crate");
            // Crates start above the static shapes: those reach at most 2 + 1 = 3, while a crate's
            // underside is at least 3.3 - 0.25 = 3.05.
            o->transform().SetPosition({xz(rng), 3.0f + s(rng), xz(rng)});
            o->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
            o->AddComponent<Rigidbody>();
        }
        mover = world.CreateObject("Mover");
        mover->AddComponent<Rigidbody>()->SetIsKinematic(true);
        mover->AddComponent<SphereCollider>()->SetIsTrigger(true);
        for (int i = 0; i < 50; ++i) {
            world.Frame(0.02f);
        }
    }
};

void BM_PhysicsFrame(benchmark::State& state) {
    Arena arena;
    float t = 0.0f;
    int64_t allocations = 0;
    for (auto _ : state) {
        t += 0.02f;
        // Swings between x = -40 and 40, inside the scatter, with a period of about 21 simulated
        // seconds. It runs before the scope opens, so its own allocations are not counted.
        arena.mover->transform().SetPosition({40.0f * std::sin(t * 0.3f), 1, 0});
        testsupport::AllocationScope scope;
        arena.world.Frame(0.02f);
        allocations += scope.Count();
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PhysicsFrame)->Unit(benchmark::kMicrosecond);

void BM_OverlapSphereNonAlloc(benchmark::State& state) {
    Arena arena;
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> xz(-50.0f, 50.0f);
    std::vector<glm::vec3> probes;
    for (int i = 0; i < 1000; ++i) {
        probes.push_back({xz(rng), 1.0f, xz(rng)});
    }
    Collider* found[10];
    int64_t hits = 0, allocations = 0;
    for (auto _ : state) {
        testsupport::AllocationScope scope;
        for (const glm::vec3& p : probes) {
            hits += Physics::OverlapSphereNonAlloc(p, 4.0f, found);
        }
        allocations += scope.Count();
    }
    const double queries = static_cast<double>(state.iterations()) * probes.size();
    state.counters["allocs_per_query"] = static_cast<double>(allocations) / queries;
    state.counters["hits_per_query"] = static_cast<double>(hits) / queries;
    // An inverted rate is elapsed time divided by the query count, which gives time per query.
    state.counters["ns_per_query"] =
        benchmark::Counter(queries, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_OverlapSphereNonAlloc)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
