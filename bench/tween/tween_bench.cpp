// Cost of the tween manager's frame with 200 running tweens, and allocations per frame
// (every operator new of this executable is counted).
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"

#include <benchmark/benchmark.h>

#include "tests/support/alloc_counter.h"

#include <vector>



namespace {

using namespace engine;

// 200 endless tweens of the common kinds on 50 objects: moves, rotations, punches, numbers.
void Start200(std::vector<GameObject*>& objects, float& sink) {
    for (int i = 0; i < 50; ++i) {
        objects.push_back(World::Current().CreateObject("o"));
        Transform& t = objects.back()->transform();
        Tween::Move(t, {1, 2, 3}, 2).SetLoops(-1, LoopType::Yoyo);
        Tween::Rotate(t, {0, 90, 0}, 3).SetLoops(-1).SetEase(Ease::InOutSine);
        Tween::PunchScale(t, {0.5f, 0.5f, 0.5f}, 1.5f).SetLoops(-1);
        Tween::Float(0, 1, 1, [&sink](float x) { sink += x; }).SetLoops(-1, LoopType::Yoyo);
    }
}

void BM_TweenFrame200(benchmark::State& state) {
    World world;
    TweenManager* tweens = world.AddSystem(std::make_unique<TweenManager>(TweenCapacity{}));
    std::vector<GameObject*> objects;
    float sink = 0;
    Start200(objects, sink);
    world.Frame(1.0f / 60.0f);  // sets the frame's delta time the updates below reuse
    testsupport::AllocationScope allocations;
    int64_t frames = 0;
    for (auto _ : state) {
        tweens->Update();
        ++frames;
    }
    benchmark::DoNotOptimize(sink);
    state.counters["allocs_per_frame"] = double(allocations.Count()) / double(frames);
    state.counters["ns_per_tween"] =
        benchmark::Counter(double(frames) * tweens->ActiveTweenCount(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(frames * tweens->ActiveTweenCount());
}
BENCHMARK(BM_TweenFrame200);

// Starting a small tween and killing it: the game's per-event cost.
void BM_TweenStartKill(benchmark::State& state) {
    World world;
    world.AddSystem(std::make_unique<TweenManager>(TweenCapacity{}));
    GameObject* o = world.CreateObject("o");
    testsupport::AllocationScope allocations;
    int64_t n = 0;
    for (auto _ : state) {
        Tween::Scale(o->transform(), 2, 0.3f)
            .SetEase(Ease::OutBack)
            .OnComplete([o] { benchmark::DoNotOptimize(o); })
            .Kill();
        ++n;
    }
    state.counters["allocs_per_tween"] = double(allocations.Count()) / double(n);
}
BENCHMARK(BM_TweenStartKill);

}  // namespace

BENCHMARK_MAIN();
