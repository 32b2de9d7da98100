// Forty bots wandering with their patrol-and-attack brain on a 120 x 120 m level with boxes:
// one movement tick of every bot (the brain alone, every bot every tick), and one whole frame
// with the bots ticked by their role action (1 to 3 frames apart) and the crowd moving them.
// Counters: nanoseconds per bot and allocations per frame.
#include "engine/anim/animation_system.h"
#include "engine/content/asset_database.h"
#include "engine/content/type_registry.h"
#include "engine/core/log.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_system.h"
#include "engine/physics/physics_system.h"
#include "engine/scene/object_pool.h"
#include "engine/scene/world.h"
#include "game/characters/character.h"
#include "game/characters/movable.h"
#include "game/register_game_types.h"
#include "tests/support/alloc_counter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr int kBots = 40;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kHalf = 60.0f;  // metres: a 120 m level (mapSize 120)

// A complete level, built afresh each time a benchmark function is entered. The asset database is
// given the registry and the world, so it is declared after them and destroyed before them.
struct BotLevel {
    engine::TypeRegistry registry;
    engine::World world;
    std::unique_ptr<engine::AssetDatabase> assets;
    std::vector<brakko::Character*> bots;

    BotLevel() {
        engine::SetStderrLogEnabled(false);
        // The types must be registered before a template is loaded and instantiated.
        brakko::RegisterGameTypes(registry);
        assets = std::make_unique<engine::AssetDatabase>(BRAKKO_CONTENT_DIR, registry, world);
        world.AddSystem(std::make_unique<engine::PhysicsSystem>());
        world.AddSystem(std::make_unique<engine::AnimationSystem>());
        world.AddSystem(std::make_unique<engine::ObjectPool>());
        std::vector<engine::NavBox> boxes;
        // The floor: centred at -0.5 with a half height of 0.5, its top lies at y = 0, where the
        // bots are placed.
        boxes.push_back({{0, -0.5f, 0}, {kHalf, 0.5f, kHalf}, 0.0f});
        // Sixty-four obstacles on a 14 m grid from -49 to 49. Odd columns are shifted by 4 m, and
        // sizes and turns vary, so paths have to bend.
        for (int i = 0; i < 8; ++i) {
            for (int j = 0; j < 8; ++j) {
                boxes.push_back({{-49.0f + 14.0f * i, 1.0f, -49.0f + 14.0f * j + 4.0f * (i % 2)},
                                 {2.0f + 0.5f * (j % 3), 1.0f, 1.5f + 0.5f * (i % 2)},
                                 15.0f * float(i + j)});
            }
        }
        engine::NavGeometry geometry;
        geometry.boxes = boxes;
        engine::NavBuildSettings settings;
        settings.agentRadius = 0.5f;
        settings.maxAgentRadius = 1.0f;
        engine::NavSystem::Get().SetNavWorld(engine::NavWorld::Create(geometry, settings));

        const engine::Template* standard =
            assets->LoadTemplate("templates/characters/standard.json");
        for (int i = 0; i < kBots; ++i) {
            // Rows of eight, 13 m apart in x from -52 to 39; forty bots make five rows, 22 m apart
            // in z from -55 to 33.
            const glm::vec3 at{-52.0f + 13.0f * float(i % 8), 0.0f, -55.0f + 22.0f * float(i / 8)};
            engine::GameObject* o = assets->Instantiate(*standard, at, glm::quat(1, 0, 0, 0));
            auto* bot = o->GetComponent<brakko::Character>();
            o->SetActive(true);
            bot->Renew(true);
            bot->SetRole(brakko::Role::Sword);
            bot->SetCanMove(true);
            bot->UpdateSpeed();
            bots.push_back(bot);
        }
        // Ten seconds of play at 60 frames a second. It runs inside the constructor, so the
        // benchmarks read their starting allocation count only after it.
        Frames(600);  // paths planned, pools and lists at their sizes
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.Frame(kFrame);
            // The role actions come after the world's frame, so what they decide is carried out in
            // the next one.
            for (brakko::Character* bot : bots) {
                bot->DoRoleAction();
            }
        }
    }
};

void BM_FortyBotsBrainTick(benchmark::State& state) {
    BotLevel level;
    const int64_t allocationsBefore = testsupport::AllocationCount();
    int64_t ticks = 0;
    for (auto _ : state) {
        for (brakko::Character* bot : level.bots) {
            // Calls the mover directly instead of going through DoRoleAction, so every bot thinks
            // on every tick.
            bot->Mover()->Move();
        }
        // Pausing stops only the clock. The allocation count runs on, so allocs_per_frame takes in
        // the world's frame as well as the brains.
        state.PauseTiming();
        level.world.Frame(kFrame);  // time goes on and the crowd moves, outside the measure
        state.ResumeTiming();
        ++ticks;
    }
    // A rate divides by the measured time and the inversion turns that into time per bot, in
    // seconds. For 1000 ticks in 0.02 s, 40000 bot ticks give 2 million a second, inverted 5e-7 s
    // or 500 ns.
    state.counters["ns_per_bot"] = benchmark::Counter(
        double(kBots) * double(ticks), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] =
        double(testsupport::AllocationCount() - allocationsBefore) / double(ticks);
}
// The time reported per iteration is for all the bots together; ns_per_bot breaks it down.
BENCHMARK(BM_FortyBotsBrainTick)->Unit(benchmark::kMicrosecond);

void BM_FortyBotsWholeFrame(benchmark::State& state) {
    BotLevel level;
    const int64_t allocationsBefore = testsupport::AllocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        // Nothing is paused here, so physics, animation, crowd and role actions all fall within
        // the measured time.
        level.Frames(1);
        ++frames;
    }
    state.counters["ns_per_bot"] = benchmark::Counter(
        double(kBots) * double(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] =
        double(testsupport::AllocationCount() - allocationsBefore) / double(frames);
}
BENCHMARK(BM_FortyBotsWholeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
