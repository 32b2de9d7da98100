// One frame of a real match in IN_GAME on the largest normal level, headless, with 10 and with
// 40 characters. The game runs as brakko runs it (GameApp, autopilot player); the level file is
// a copy of level_12 set to random spawning with the wanted number of characters, and nobody may
// die while it is timed, so every frame carries the whole crowd. Reported once warm: the game's
// frame alone (World::Frame) and the whole step with the autopilot, each as p50, p99 and max;
// heap allocations (malloc level) per game frame; and, on the same scene in the same run, the
// raw libraries' cost of a frame (dtCrowd::update plus Bullet's stepSimulation at the fixed
// rate), with the game frame's cost as a ratio of it; and the same two calls timed inside the
// game's own frames, with the frame's cost as a ratio of that too.
#include "app/game_app.h"
#include "engine/core/library_clock.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/nav/nav_internal.h"
#include "engine/nav/nav_system.h"
#include "engine/physics/physics_system.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/world.h"
#include "game/characters/character.h"
#include "game/match/game_manager.h"
#include "game/match/level_manager.h"
#include "tests/support/alloc_counter.h"

#include <DetourCrowd.h>
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <ctime>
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

// The calling thread's CPU time in microseconds: on a loaded machine a frame's wall time also
// holds the time the scheduler gave to other processes, which the frame did not cost.
double ThreadCpuMicros() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) * 1e-3;
}

double Micros(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double, std::micro>(b - a).count();
}

// p50, p99 and max of `micros` (sorted here) as counters named `name`_p50_us and so on.
void ReportPercentiles(benchmark::State& state, const char* name, std::vector<double>& micros) {
    if (micros.empty()) {
        return;
    }
    std::sort(micros.begin(), micros.end());
    const std::string prefix(name);
    state.counters[prefix + "_p50_us"] = micros[micros.size() / 2];
    state.counters[prefix + "_p99_us"] =
        micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    state.counters[prefix + "_max_us"] = micros.back();
}

double Sum(const std::vector<double>& values) {
    double total = 0.0;
    for (double v : values) {
        total += v;
    }
    return total;
}

// The libraries alone on the live scene, `frames` frames of 1/60 s: the crowd update every
// frame and the physics steps the fixed rate gives. Microseconds per frame, wall time; the
// same frames' CPU time goes to `cpuMicros`.
std::vector<double> TimeRawLibraries(int frames, std::vector<double>& cpuMicros) {
    engine::World& world = engine::World::Current();
    dtCrowd* crowd = world.GetSystem<engine::NavSystem>()->navWorld()->Impl().crowd;
    engine::physics::PhysicsWorld& physics = world.GetSystem<engine::PhysicsSystem>()->world();
    const float fixed = engine::Time::fixedDeltaTime();
    constexpr float kFrame = 1.0f / 60.0f;
    std::vector<double> micros;
    micros.reserve(size_t(frames));
    cpuMicros.clear();
    cpuMicros.reserve(size_t(frames));
    double accumulator = 0.0;
    for (int i = 0; i < frames; ++i) {
        const double cpuBegin = ThreadCpuMicros();
        const auto begin = std::chrono::steady_clock::now();
        crowd->update(kFrame, nullptr);
        for (accumulator += kFrame; accumulator >= fixed; accumulator -= fixed) {
            physics.StepLibraryOnly(fixed);
        }
        micros.push_back(Micros(begin, std::chrono::steady_clock::now()));
        cpuMicros.push_back(ThreadCpuMicros() - cpuBegin);
    }
    return micros;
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
    // Nobody dies while timed, so every frame carries the whole crowd. The game gives a
    // character back its mortality (a revive, a hiding place left), so this is said again
    // between frames, outside the timed part.
    brakko::LevelManager* level = brakko::GameManager::Instance->CurrentLevelManager();
    const auto keepEveryoneAlive = [level] {
        for (const auto& ref : level->Characters()) {
            if (brakko::Character* c = ref.Get()) {
                c->SetCanDie(false);
            }
        }
    };
    keepEveryoneAlive();
    for (int i = 0; i < 120; ++i) {
        app.StepHeadless();  // warm-up: pools, buffers, crowd
    }
    const size_t planned = size_t(state.max_iterations);
    std::vector<double> frameMicros;
    std::vector<double> stepMicros;
    std::vector<double> frameCpuMicros;
    std::vector<double> inFrameLibraryMicros;  // the same calls timed inside the game's frame
    frameCpuMicros.reserve(planned);
    inFrameLibraryMicros.reserve(planned);
    frameMicros.reserve(planned);
    stepMicros.reserve(planned);
    int64_t allocations = 0;  // inside the game's frame: the autopilot's own are not counted
    for (auto _ : state) {
        const double cpuBegin = ThreadCpuMicros();
        const auto begin = std::chrono::steady_clock::now();
        const testsupport::AllocationScope frameAllocations;
        engine::LibraryClock::micros = 0.0;
        engine::LibraryClock::enabled = true;
        app.FrameHeadless();
        engine::LibraryClock::enabled = false;
        allocations += frameAllocations.Count();
        const auto framed = std::chrono::steady_clock::now();
        const double cpuFramed = ThreadCpuMicros();
        app.AfterHeadlessFrame();
        const auto end = std::chrono::steady_clock::now();
        keepEveryoneAlive();
        state.SetIterationTime(Micros(begin, framed) * 1e-6);
        if (frameMicros.size() < planned) {
            frameMicros.push_back(Micros(begin, framed));
            stepMicros.push_back(Micros(begin, end));
            frameCpuMicros.push_back(cpuFramed - cpuBegin);
            inFrameLibraryMicros.push_back(engine::LibraryClock::micros);
        }
    }
    const double frames = double(frameMicros.size());
    state.counters["allocs_per_frame"] = double(allocations) / frames;
    state.counters["allocs_total"] = double(allocations);
    state.counters["alive"] = double(level->CharacterAliveCount);
    state.counters["spawned"] = double(level->Characters().size());
    state.counters["in_game"] = InGame() ? 1 : 0;
    std::vector<double> rawCpu;
    std::vector<double> raw = TimeRawLibraries(int(frameMicros.size()), rawCpu);
    state.counters["frame_to_libraries_ratio"] = Sum(frameMicros) / Sum(raw);
    state.counters["frame_to_libraries_cpu_ratio"] = Sum(frameCpuMicros) / Sum(rawCpu);
    // The raw run above lets the crowd settle with nobody steering it; inside the frame the
    // game keeps giving it targets, so the same calls cost more there. This ratio sets the
    // frame against the libraries on exactly its own frames.
    state.counters["frame_to_inframe_libraries_ratio"] =
        Sum(frameMicros) / Sum(inFrameLibraryMicros);
    ReportPercentiles(state, "inframe_libraries", inFrameLibraryMicros);
    ReportPercentiles(state, "frame_cpu", frameCpuMicros);
    ReportPercentiles(state, "libraries_cpu", rawCpu);
    ReportPercentiles(state, "frame", frameMicros);
    ReportPercentiles(state, "step", stepMicros);
    ReportPercentiles(state, "libraries", raw);
}
BENCHMARK(BM_InGameFrame)
    ->Arg(10)
    ->Arg(40)
    ->UseManualTime()
    ->Iterations(6000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
