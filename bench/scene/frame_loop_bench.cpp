// One frame of the World over many objects with one idle component each: the cost per object
// per frame and the heap allocations per frame once warm.
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "tests/support/alloc_counter.h"

#include <benchmark/benchmark.h>

namespace {

struct Idle : engine::Component {};

void BM_FrameLoop(benchmark::State& state) {
    engine::SetStderrLogEnabled(false);
    const int objects = static_cast<int>(state.range(0));
    engine::World world;
    for (int i = 0; i < objects; ++i) {
        world.CreateObject("idle")->AddComponent<Idle>();
    }
    for (int i = 0; i < 10; ++i) {
        world.Frame(1.0f / 60.0f);  // warm-up: Start, fixed steps, list capacities
    }
    testsupport::AllocationScope allocations;
    int64_t frames = 0;
    for (auto _ : state) {
        world.Frame(1.0f / 60.0f);
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(allocations.Count()) / double(frames);
    state.counters["ns_per_object"] = benchmark::Counter(
        double(frames) * objects, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameLoop)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
