// One frame of a game-sized scene (40 eight-part rigs, 100 boxes, a ramp, a shadowed light)
// through the World: headless (culling, sorting, batching only), offscreen on the software
// rasteriser as submitted, and offscreen read back (the rasteriser's work included). Reports
// draw calls, triangles and heap allocations per frame once warm.
#include "engine/core/log.h"
#include "engine/render/render_system.h"
#include "tests/support/alloc_counter.h"
#include "tests/support/rig_scene.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

void RunFrames(benchmark::State& state, engine::RenderBackend backend, bool readBack) {
    engine::SetStderrLogEnabled(false);
    engine::World world;
    engine::RenderSystemDef def;
    def.backend = backend;
    def.width = kWidth;
    def.height = kHeight;
    def.headlessStatistics = true;  // headless: time the build of a frame nobody draws
    std::string error;
    auto system = engine::RenderSystem::Create(def, &error);
    if (!system) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::RenderSystem* render = world.AddSystem(std::move(system));
    testsupport::BuildRigScene(world, 40, 100);
    std::vector<uint8_t> pixels(size_t(kWidth) * kHeight * 4);
    for (int i = 0; i < 10; ++i) {
        world.Frame(1.0f / 60.0f);
        render->ReadPixels(pixels);
    }
    testsupport::AllocationScope allocations;
    int64_t frames = 0;
    for (auto _ : state) {
        world.Frame(1.0f / 60.0f);
        if (readBack) {
            render->ReadPixels(pixels);
        }
        ++frames;
    }
    state.SetLabel(render->contextDescription());
    state.counters["allocs_per_frame"] = double(allocations.Count()) / double(frames);
    state.counters["draw_calls"] = render->stats().drawCalls;
    state.counters["shadow_draws"] = render->stats().shadowDrawCalls;
    state.counters["triangles"] = double(render->stats().triangles);
    state.counters["instances"] = render->stats().instances;
}

void BM_FrameHeadless(benchmark::State& state) {
    RunFrames(state, engine::RenderBackend::Headless, false);
}
void BM_FrameOffscreenSubmit(benchmark::State& state) {
    RunFrames(state, engine::RenderBackend::Offscreen, false);
}
void BM_FrameOffscreenReadBack(benchmark::State& state) {
    RunFrames(state, engine::RenderBackend::Offscreen, true);
}
BENCHMARK(BM_FrameHeadless)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameOffscreenSubmit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameOffscreenReadBack)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
