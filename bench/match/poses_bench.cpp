// The match frame of bench_in_game (level_12, 10 characters, autopilot player, nobody able to
// die while timed) with ten ragdoll death poses lying on the floor and the level's two vent NPCs
// at work (argument 3), against the same frame with neither (0: the vents taken out of the level
// file), and with each alone (1: the poses, 2: the NPCs). Reports
// the game's frame as p50, p99 and max, and heap allocations per frame; the goal is a frame at
// most 1.3 times the plain one and no allocation in steady state.
#include "app/game_app.h"
#include "engine/core/log.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/world.h"
#include "game/characters/character.h"
#include "game/characters/die_poser.h"
#include "game/characters/vent_npc.h"
#include "game/match/game_manager.h"
#include "game/match/level_manager.h"
#include "tests/support/alloc_counter.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

namespace fs = std::filesystem;
constexpr int kCharacters = 10;
constexpr int kPoses = 10;

// A content folder whose level_12 spawns kCharacters at random, with or without its vents.
fs::path ContentOf(bool vents, const fs::path& scratch) {
    const fs::path content = scratch / "content";
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    fs::copy(BRAKKO_CONTENT_DIR, content, fs::copy_options::recursive);
    const fs::path level = content / "scenes" / "levels" / "level_12.json";
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(std::ifstream(level));
    for (auto& component : doc["objects"][0]["components"]) {
        if (component["type"] == "LevelManager") {
            auto& f = component["fields"];
            f["isSpawnRandomly"] = true;
            f["characterProperty"] = {{{"role", "Hunter"}, {"amount", kCharacters / 2}},
                                      {{"role", "Captain"}, {"amount", kCharacters / 2}}};
            nlohmann::ordered_json positions = nlohmann::ordered_json::array();
            for (int i = 0; i < kCharacters; ++i) {
                positions.push_back({{"position", {0.0, 0.0, 0.0}}});
            }
            f["characterPositions"] = positions;
        }
    }
    if (!vents) {
        auto& objects = doc["objects"];
        objects.erase(std::remove_if(objects.begin(), objects.end(),
                                     [](const nlohmann::ordered_json& o) {
                                         return o.value("id", "") == "vents" ||
                                                o.value("parent", "") == "vents";
                                     }),
                      objects.end());
    }
    std::ofstream(level) << doc.dump(2);
    return content;
}

void SaveRecordOfLevel12(const fs::path& data) {
    fs::create_directories(data);
    engine::PrefStore store;
    if (!engine::PrefUsable(store.Open((data / "prefs.db").string()))) {
        return;
    }
    store.SetString("DataLevel",
                    R"({"level":12,"levelType":2,"levelCountToBonus":50,)"
                    R"("bonusStepInterstitialIndex":0,"bonusLevelIndex":0,"displayLevel":30,)"
                    R"("isKeyCollected":false,"levelBossFightIndex":-1})");
    store.SetInt("DataMaxLevelReached", 12);
}

bool InGame() {
    brakko::GameManager* gm = brakko::GameManager::Instance;
    return gm != nullptr && gm->CurrentLevelManager() != nullptr &&
           gm->GameStateController().CurrentGameState == brakko::GameState::IN_GAME;
}

double Micros(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double, std::micro>(b - a).count();
}

bool IsNpcBody(const brakko::Character* c) {
    std::vector<brakko::VentNpc*> npcs;
    engine::World::Current().FindObjectsOfType(npcs);
    for (const brakko::VentNpc* n : npcs) {
        if (n->GetCharacter() == c) {
            return true;
        }
    }
    return false;
}

void BM_InGameFrameWithPoses(benchmark::State& state) {
    engine::SetStderrLogEnabled(false);
    // Bit 0: the ten poses; bit 1: the two vent NPCs.
    const bool withPoses = (state.range(0) & 1) != 0;
    const bool withNpcs = (state.range(0) & 2) != 0;
    const fs::path scratch = fs::temp_directory_path() / (std::string("brakko_poses_bench_") +
                                                          (withPoses ? "with" : "without"));
    brakko::LaunchOptions options;
    options.headless = true;
    options.autoplay = true;
    options.seedGiven = true;
    options.seed = 7;
    options.contentDir = ContentOf(withNpcs, scratch).string();
    options.dataDir = (scratch / "data").string();
    SaveRecordOfLevel12(options.dataDir);
    brakko::GameApp app(options);
    if (!app.Start()) {
        state.SkipWithError("the game did not start");
        return;
    }
    for (int i = 0; i < 60 * 60 && !InGame(); ++i) {
        app.StepHeadless();
    }
    if (!InGame()) {
        state.SkipWithError("the match never reached IN_GAME");
        return;
    }
    brakko::LevelManager* level = brakko::GameManager::Instance->CurrentLevelManager();
    std::vector<brakko::Character*> crowd;  // everyone but the vent NPCs' bodies
    int npcs = 0;
    for (const auto& ref : level->Characters()) {
        if (brakko::Character* c = ref.Get()) {
            if (IsNpcBody(c)) {
                ++npcs;
            } else {
                c->SetCanDie(false);
                crowd.push_back(c);
            }
        }
    }
    if (withPoses) {
        // Ten victims' poses, each thrown by the next character, left to settle.
        for (int i = 0; i < kPoses && !crowd.empty(); ++i) {
            brakko::Character* victim = crowd[size_t(i) % crowd.size()];
            brakko::Character* killer = crowd[size_t(i + 1) % crowd.size()];
            brakko::DiePoser::SpawnDiePoser(killer, *victim);
        }
    }
    for (int i = 0; i < 300; ++i) {
        app.StepHeadless();  // warm-up: pools, buffers, crowd; the ragdolls come to rest
    }
    const size_t planned = size_t(state.max_iterations);
    std::vector<double> frameMicros;
    frameMicros.reserve(planned);
    int64_t allocations = 0;
    for (auto _ : state) {
        // The crowd may not kill (the NPCs stay at work); outside the timed part.
        for (brakko::Character* c : crowd) {
            if (!c->IsPlayer()) {
                c->SetCanKill(false);
            }
        }
        const auto begin = std::chrono::steady_clock::now();
        const testsupport::AllocationScope frameAllocations;
        app.FrameHeadless();
        allocations += frameAllocations.Count();
        const auto framed = std::chrono::steady_clock::now();
        app.AfterHeadlessFrame();
        state.SetIterationTime(Micros(begin, framed) * 1e-6);
        if (frameMicros.size() < planned) {
            frameMicros.push_back(Micros(begin, framed));
        }
    }
    std::vector<brakko::DiePoser*> poses;
    engine::World::Current().FindObjectsOfType(poses);
    state.counters["poses"] = double(poses.size());
    state.counters["npcs"] = double(npcs);
    state.counters["npc_kills"] = double(brakko::VentNpc::Kills());
    state.counters["allocs_per_frame"] = double(allocations) / double(frameMicros.size());
    state.counters["allocs_total"] = double(allocations);
    state.counters["in_game"] = InGame() ? 1 : 0;
    std::sort(frameMicros.begin(), frameMicros.end());
    if (!frameMicros.empty()) {
        double total = 0.0;
        for (double m : frameMicros) {
            total += m;
        }
        state.counters["frame_mean_us"] = total / double(frameMicros.size());
        state.counters["frame_p50_us"] = frameMicros[frameMicros.size() / 2];
        state.counters["frame_p99_us"] = frameMicros[frameMicros.size() * 99 / 100];
        state.counters["frame_max_us"] = frameMicros.back();
    }
}
BENCHMARK(BM_InGameFrameWithPoses)
    ->ArgName("poses1_npcs2")
    ->Arg(0)
    ->Arg(3)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Iterations(6000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
