// 40 pooled bots from the standard template wandering a 60 x 60 m navigation mesh with boxes:
// each frame every bot's DoRoleAction (collector, speed, weapon, patrol mover with its agent),
// then the World's frame (physics, crowd, animators, tweens, effect pool). Reports the time per
// character per frame and the allocations per frame after a warm-up.
#include <benchmark/benchmark.h>

#include "engine/anim/animation_system.h"
#include "engine/content/asset_database.h"
#include "engine/content/type_registry.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/nav/nav_system.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/shape_colliders.h"
#include "engine/scene/object_pool.h"
#include "engine/tween/tween_manager.h"
#include "game/characters/character.h"
#include "game/register_game_types.h"
#include "game/weapons/role_data.h"
#include "tests/support/alloc_counter.h"

#include <glm/geometric.hpp>

#include <memory>
#include <vector>

namespace {

// Sets up a World with its systems, a floor, sixteen boxes and the bots, runs it past its start-up
// phase and then measures its frames. Each benchmark builds a fresh Arena, whose constructor does
// the whole setup in a fixed order: types, asset database, systems, scene, level, bots. One
// benchmark times the role actions and the World's frame together; the other stops the clock
// around the World's frame, so comparing them shows the systems' share.
constexpr int kCharacters = 40;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 600;  // the dust pool has grown to its need

// Members are destroyed in reverse order, so assets goes before the registry and world it was
// built from; keep it declared after them. The character pointers do not own the bots.
struct Arena {
    engine::World world;
    engine::TypeRegistry registry;
    std::unique_ptr<engine::AssetDatabase> assets;
    std::vector<engine::NavBox> boxes;
    std::vector<brakko::Character*> characters;

    Arena() {
        engine::SetStderrLogEnabled(false);
        // A fixed seed gives both benchmarks, and repeated runs, the same random sequence.
        engine::Random::Seed(7);
        brakko::RegisterGameTypes(registry);
        assets = std::make_unique<engine::AssetDatabase>(BRAKKO_CONTENT_DIR, registry, world);
        world.AddSystem(std::make_unique<engine::PhysicsSystem>());
        world.AddSystem(std::make_unique<engine::AnimationSystem>());
        world.AddSystem(std::make_unique<engine::TweenManager>());
        world.AddSystem(std::make_unique<engine::ObjectPool>());
        world.CreateScene("main");
        boxes.push_back({{0, -0.5f, 0}, {30, 0.5f, 30}, 0});
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) {
                // Centres fall at -18, -6, 6 and 18 on both axes. A centre height of 1 with a half
                // height of 1 stands each box on the floor, whose top is at y = 0.
                boxes.push_back(
                    {{-18.0f + 12.0f * i, 1.0f, -18.0f + 12.0f * j}, {1.5f, 1, 1.5f}, 0});
            }
        }
        for (const engine::NavBox& b : boxes) {
            engine::GameObject* o = world.CreateObject("Box");
            o->transform().SetPosition(b.center);
            // The colliders come from the same list as the navigation mesh, so both agree on the
            // obstacles. Half extents are doubled to a full size: the floor's (30, 0.5, 30)
            // becomes (60, 1, 60).
            o->AddComponent<engine::BoxCollider>()->SetSize(b.halfExtents * 2.0f);
        }
        engine::NavGeometry geometry;
        geometry.boxes = boxes;
        // The mesh is in place before the first bot is instantiated.
        engine::NavSystem::Get().SetNavWorld(engine::NavWorld::Create(geometry));
        engine::Template* standard = assets->LoadTemplate("templates/characters/standard.json");
        for (int i = 0; i < kCharacters; ++i) {
            // Eight bots to a row, five rows; i / 8 must stay an integer division. Bot 0 starts at
            // (-24, -24) and bot 39 at (18, 16).
            const glm::vec3 p(-24.0f + 6.0f * float(i % 8), 0.0f, -24.0f + 10.0f * float(i / 8));
            auto* c = assets->Instantiate(*standard, p, glm::quat(1, 0, 0, 0))
                          ->GetComponent<brakko::Character>();
            c->BeginReTransform();
            c->SetPosition(p);
            c->EndReTransform();
            c->Renew(true);
            c->SetRole(brakko::Role::Sword);  // no role data: the fallback speed
            characters.push_back(c);
        }
    }
    // The actions run first, so the systems work in the same frame on what the bots have just set.
    void Frame() {
        for (brakko::Character* c : characters) {
            c->DoRoleAction();
        }
        world.Frame(kFrame);
    }
};

void BM_FortyBotsRoleActionFrame(benchmark::State& state) {
    Arena arena;
    for (int i = 0; i < kWarmUpFrames; ++i) {
        arena.Frame();
    }
    std::vector<glm::vec3> before;
    for (brakko::Character* c : arena.characters) {
        before.push_back(c->transform().position());
    }
    // Opened after the warm-up and the filling of before, so neither is counted; it is read right
    // after the loop, before the counters are filled.
    const testsupport::AllocationScope allocations;
    for (auto _ : state) {
        arena.Frame();
    }
    const int64_t allocated = allocations.Count();
    // Sums straight-line distances, not path lengths: a bot that circles back to its start adds
    // nothing.
    double walked = 0.0;
    for (size_t i = 0; i < before.size(); ++i) {
        walked += glm::distance(before[i], arena.characters[i]->transform().position());
    }
    // How far a bot ended from where the timed frames began: the bots really wander.
    state.counters["mean_displacement_m"] = benchmark::Counter(walked / double(before.size()));
    state.counters["allocs_per_frame"] =
        benchmark::Counter(double(allocated) / double(state.iterations()));
    // Rate plus invert gives seconds per item: 600 iterations of 40 bots are 24000 items, and if
    // they took 2.4 s the counter would show 100 microseconds.
    state.counters["per_character_frame"] =
        benchmark::Counter(double(state.iterations() * kCharacters),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// The fixed count makes each run cover the same stretch of play, 10 s of game time.
BENCHMARK(BM_FortyBotsRoleActionFrame)->Iterations(600)->Unit(benchmark::kMicrosecond);

// The role actions alone (the World's frame runs outside the timing).
void BM_FortyBotsRoleActionsOnly(benchmark::State& state) {
    Arena arena;
    for (int i = 0; i < kWarmUpFrames; ++i) {
        arena.Frame();
    }
    // This scope stays open through the paused World frames too, so the count covers whole frames
    // while the time covers the role actions.
    const testsupport::AllocationScope allocations;
    for (auto _ : state) {
        for (brakko::Character* c : arena.characters) {
            c->DoRoleAction();
        }
        // The World must still advance between iterations, or the bots would act again and again
        // on an unchanged scene.
        state.PauseTiming();
        arena.world.Frame(kFrame);
        state.ResumeTiming();
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(double(allocations.Count()) / double(state.iterations()));
    state.counters["per_character_frame"] =
        benchmark::Counter(double(state.iterations() * kCharacters),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FortyBotsRoleActionsOnly)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
