// One frame of a real match in IN_GAME on the largest normal level, headless, with 10 and with
// 40 characters: median and 99th-percentile frame cost and heap allocations per frame once
// warm. The game runs as brakko runs it (GameApp, autopilot player); the level file is a copy
// of level_12 set to random spawning with the wanted number of characters, and nobody may die
// while it is timed, so every frame carries the whole crowd.
#include "app/game_app.h"
#include "engine/core/log.h"
#include "engine/prefs/pref_store.h"
#include "game/characters/character.h"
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

// A content folder whose level_12 spawns `characters` at random; returns its path.
fs::path ContentWith(int characters, const fs::path& scratch) {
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
            f["characterProperty"] = {{{"role", "Hunter"}, {"amount", characters - characters / 2}},
                                      {{"role", "Captain"}, {"amount", characters / 2}}};
            // The level spawns one character per entry; random spawning picks the places.
            nlohmann::ordered_json positions = nlohmann::ordered_json::array();
            for (int i = 0; i < characters; ++i) {
                positions.push_back({{"position", {0.0, 0.0, 0.0}}});
            }
            f["characterPositions"] = positions;
        }
    }
    std::ofstream(level) << doc.dump(2);
    return content;
}

// Saved data that starts the run on normal level 12.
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
    const brakko::GameManager* gm = brakko::GameManager::Instance;
    return gm != nullptr && gm->CurrentLevelManager() != nullptr &&
           const_cast<brakko::GameManager*>(gm)->GameStateController().CurrentGameState ==
               brakko::GameState::IN_GAME;
}

void BM_InGameFrame(benchmark::State& state) {
    engine::SetStderrLogEnabled(false);
    const int characters = static_cast<int>(state.range(0));
    const fs::path scratch =
        fs::temp_directory_path() / ("brakko_in_game_bench_" + std::to_string(characters));
    brakko::LaunchOptions options;
    options.headless = true;
    options.autoplay = true;
    options.seedGiven = true;
    options.seed = 7;
    options.contentDir = ContentWith(characters, scratch).string();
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
    // Nobody dies while timed, so every frame carries the whole crowd.
    brakko::LevelManager* level = brakko::GameManager::Instance->CurrentLevelManager();
    for (const auto& ref : level->Characters()) {
        if (brakko::Character* c = ref.Get()) {
            c->SetCanDie(false);
        }
    }
    for (int i = 0; i < 120; ++i) {
        app.StepHeadless();  // warm-up: pools, buffers, crowd
    }
    std::vector<double> micros;
    micros.reserve(1 << 16);
    testsupport::AllocationScope allocations;
    int64_t frames = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        app.StepHeadless();
        const auto end = std::chrono::steady_clock::now();
        const double us = std::chrono::duration<double, std::micro>(end - begin).count();
        state.SetIterationTime(us * 1e-6);
        if (micros.size() < micros.capacity()) {
            micros.push_back(us);
        }
        ++frames;
    }
    const int64_t allocs = allocations.Count();
    std::sort(micros.begin(), micros.end());
    state.counters["p50_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    state.counters["allocs_per_frame"] = double(allocs) / double(frames);
    state.counters["alive"] = double(level->CharacterAliveCount);
    state.counters["spawned"] = double(level->Characters().size());
    state.counters["in_game"] = InGame() ? 1 : 0;
}
BENCHMARK(BM_InGameFrame)
    ->Arg(10)
    ->Arg(40)
    ->UseManualTime()
    ->Iterations(1200)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
