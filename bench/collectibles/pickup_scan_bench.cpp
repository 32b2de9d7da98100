// The pick-up scan of a crowded level: 40 bots from the standard template among 200 coins
// (trigger spheres on the collectibles layer, 2 m apart over a 40 x 20 m field). Each frame
// every bot looks for the nearest collectible in its reach; the coins stay put, so every frame
// sees the same overlaps. Reports the time per bot scan, the collectibles a scan found and the
// allocations per frame.
#include <benchmark/benchmark.h>

#include "engine/content/asset_database.h"
#include "engine/content/type_registry.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/shape_colliders.h"
#include "engine/scene/object_pool.h"
#include "game/characters/character.h"
#include "game/collectibles/collectible.h"
#include "game/collectibles/collectible_layer.h"
#include "game/collectibles/collector.h"
#include "game/register_game_types.h"
#include "tests/support/alloc_counter.h"

#include <memory>
#include <vector>

namespace {

constexpr int kCharacters = 40;
constexpr int kCollectibles = 200;
constexpr float kFrame = 1.0f / 60.0f;

struct Field {
    engine::World world;
    engine::TypeRegistry registry;
    std::unique_ptr<engine::AssetDatabase> assets;
    std::vector<brakko::Character*> characters;

    Field() {
        engine::SetStderrLogEnabled(false);
        engine::Random::Seed(7);
        brakko::RegisterGameTypes(registry);
        assets = std::make_unique<engine::AssetDatabase>(BRAKKO_CONTENT_DIR, registry, world);
        engine::PhysicsSettings settings;
        brakko::NameGameLayers(settings);
        world.AddSystem(std::make_unique<engine::PhysicsSystem>(settings));
        world.AddSystem(std::make_unique<engine::ObjectPool>());
        world.CreateScene("main");
        engine::GameObject* floor = world.CreateObject("Floor");
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<engine::BoxCollider>()->SetSize({60, 1, 60});
        for (int i = 0; i < kCollectibles; ++i) {
            engine::GameObject* o = world.CreateObject("Coin");
            o->SetLayer(brakko::kCollectiblesLayer);
            o->transform().SetPosition(
                {-19.0f + 2.0f * float(i % 20), 0.6f, -9.0f + 2.0f * float(i / 20)});
            auto* sphere = o->AddComponent<engine::SphereCollider>();
            sphere->SetRadius(0.6f);
            sphere->SetIsTrigger(true);
            o->AddComponent<brakko::Collectible>();
        }
        engine::Template* standard = assets->LoadTemplate("templates/characters/standard.json");
        for (int i = 0; i < kCharacters; ++i) {
            const glm::vec3 p(-17.5f + 5.0f * float(i % 8), 0.0f, -8.5f + 4.3f * float(i / 8));
            auto* c = assets->Instantiate(*standard, p, glm::quat(1, 0, 0, 0))
                          ->GetComponent<brakko::Character>();
            c->SetPosition(p);
            c->Renew(true);
            characters.push_back(c);
        }
        world.Frame(kFrame);  // the colliders reach the physics world
    }

    int ScanAll() {
        int found = 0;
        for (brakko::Character* c : characters) {
            found += c->GetCollector().FindNearestCollectible(c->transform().position()) != nullptr;
        }
        return found;
    }
};

void BM_FortyBotsScanTwoHundredCollectibles(benchmark::State& state) {
    Field field;
    field.ScanAll();  // warm-up
    int found = 0;
    const testsupport::AllocationScope allocations;
    for (auto _ : state) {
        found = field.ScanAll();
        benchmark::DoNotOptimize(found);
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(double(allocations.Count()) / double(state.iterations()));
    state.counters["bots_with_a_find"] = benchmark::Counter(double(found));
    state.counters["per_scan"] =
        benchmark::Counter(double(state.iterations() * kCharacters),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FortyBotsScanTwoHundredCollectibles)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
