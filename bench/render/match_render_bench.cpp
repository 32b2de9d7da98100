// The render cost of a real 40-character match frame at 1280x720 on the offscreen GL backend
// (the software rasteriser where no GPU is), today's look and the polished one side by side in
// one run. Each timed iteration draws one frame of each: "basic" is the look before the level
// themes (LightingQuality::Basic: one ambient colour, one shadow tap, no fog or rim; flat level
// colours; no scenery beyond the walls), "soft" the game as it ships. Every frame is read back,
// so the rasteriser's work is inside the time. Reported: p50 of each, their ratio, and the draw
// calls of each (the soft frame's p50 and max, its UI and shadow passes included).
#include "app/game_app.h"
#include "engine/core/log.h"
#include "engine/prefs/pref_store.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/scene/world.h"
#include "game/characters/character.h"
#include "game/match/game_manager.h"
#include "game/match/level_manager.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

namespace fs = std::filesystem;
// Prepares a private copy of the content and a saved record that points at the edited level, runs
// the real game headless until the match is under way, then times pairs of frames on that one live
// scene. Look records what differs between the two styles and flips it before each frame, so both
// are measured with the same match and the same process. The order is strict: content, record,
// game start, match running, then Look. Times and draw counts are gathered per frame and reduced
// to medians and maxima only after the loop.
constexpr int kCharacters = 40;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// A content folder whose level_04 (a town level) spawns 40 characters at random.
fs::path ContentWithCrowd(const fs::path& scratch) {
    const fs::path content = scratch / "content";
    // Wipes the whole scratch folder, including the data folder of an earlier run, so this must
    // happen before the saved record is written there.
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    fs::copy(BRAKKO_CONTENT_DIR, content, fs::copy_options::recursive);
    const fs::path level = content / "scenes" / "levels" / "level_04.json";
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(std::ifstream(level));
    // Only the first object is searched; if it holds no LevelManager the level is written back
    // without the crowd.
    for (auto& component : doc["objects"][0]["components"]) {
        if (component["type"] == "LevelManager") {
            auto& f = component["fields"];
            f["isSpawnRandomly"] = true;
            // The JSON library turns a braced list of string-keyed pairs into an object and other
            // lists into arrays, so this is an array of two objects, 20 characters each. Changing
            // the brace depth changes the resulting type.
            f["characterProperty"] = {{{"role", "Hunter"}, {"amount", kCharacters / 2}},
                                      {{"role", "Captain"}, {"amount", kCharacters / 2}}};
            nlohmann::ordered_json positions = nlohmann::ordered_json::array();
            for (int i = 0; i < kCharacters; ++i) {
                positions.push_back({{"position", {0.0, 0.0, 0.0}}});
            }
            f["characterPositions"] = positions;
        }
    }
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // game reads it. The reading stream above has closed by then too, which matters because
    // opening for output truncates the file.
    std::ofstream(level) << doc.dump(2);
    return content;
}

// Must run before the game starts, and its level number must match the file edited above. The
// store is local, so it is gone by the time the game opens the same path. If it cannot be opened,
// no record is written.
void SaveRecordOfLevel4(const fs::path& data) {
    fs::create_directories(data);
    engine::PrefStore store;
    if (!engine::PrefUsable(store.Open((data / "prefs.db").string()))) {
        return;
    }
    store.SetString("DataLevel",
                    R"({"level":4,"levelType":2,"levelCountToBonus":50,)"
                    R"("bonusStepInterstitialIndex":0,"bonusLevelIndex":0,"displayLevel":5,)"
                    R"("isKeyCollected":false,"levelBossFightIndex":-1})");
    store.SetInt("DataMaxLevelReached", 4);
}

// The checks run left to right: the manager and its current level can both be null while the game
// is loading, and the state is read only once they exist.
bool InGame() {
    brakko::GameManager* gm = brakko::GameManager::Instance;
    return gm != nullptr && gm->CurrentLevelManager() != nullptr &&
           gm->GameStateController().CurrentGameState == brakko::GameState::IN_GAME;
}

double Micros(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double, std::micro>(b - a).count();
}

// Sorts in place, so frame order is lost and it belongs after the loop. An even count takes the
// upper middle value without averaging: 120 samples give index 60, the 61st smallest.
double Median(std::vector<double>& v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// Switches between today's look and the polished one on the live scene.
class Look {
public:
    // Takes a snapshot of the live scene, sorted by the name of each renderer's parent, so objects
    // created later are not switched. It has to run before the first Set(false), because the
    // original textures are read from the materials here.
    explicit Look(engine::RenderSystem& render) : render_(render) {
        engine::World& world = engine::World::Current();
        std::vector<engine::MeshRenderer*> renderers;
        world.FindObjectsOfType<engine::MeshRenderer>(renderers);
        for (engine::MeshRenderer* r : renderers) {
            const engine::Transform* parent = r->transform().parent();
            const std::string group = parent != nullptr ? parent->gameObject().name() : "";
            if (group == "Scenery") {
                scenery_.push_back(&r->gameObject());
            }
            for (const auto& m : r->sharedMaterials) {
                if (m != nullptr && m->mainTexture() != nullptr && group == "Geometry") {
                    // A material shared by several renderers is recorded several times. That does
                    // no harm, since the duplicates hold the same original texture.
                    textured_.push_back({m.get(), m->mainTexture()});
                }
            }
        }
    }
    void Set(bool soft) {
        render_.settings().quality =
            soft ? engine::LightingQuality::Soft : engine::LightingQuality::Basic;
        for (engine::GameObject* o : scenery_) {
            o->SetActive(soft);
        }
        for (auto& [material, texture] : textured_) {
            material->SetTexture("_MainTex", soft ? texture : nullptr);
        }
    }
    size_t sceneryCount() const { return scenery_.size(); }

private:
    engine::RenderSystem& render_;
    std::vector<engine::GameObject*> scenery_;
    // The shared pointer keeps a texture alive while its material has none. The material and
    // object pointers do not own anything, so the level must outlive this object.
    std::vector<std::pair<engine::Material*, std::shared_ptr<engine::Texture>>> textured_;
};

void BM_MatchFrameBasicAgainstSoft(benchmark::State& state) {
    engine::SetStderrLogEnabled(false);
    const fs::path scratch = fs::temp_directory_path() / "brakko_match_render_bench";
    brakko::LaunchOptions options;
    options.headless = true;
    options.autoplay = true;
    options.seedGiven = true;
    options.seed = 7;
    options.size = glm::ivec2(kWidth, kHeight);
    options.screenshot = (scratch / "last.png").string();  // draws offscreen
    options.contentDir = ContentWithCrowd(scratch).string();
    options.dataDir = (scratch / "data").string();
    SaveRecordOfLevel4(options.dataDir);
    brakko::GameApp app(options);
    if (!app.Start()) {
        state.SkipWithError("the game did not start");
        return;
    }
    // Gives up after 3600 steps, so a match that fails to begin ends in an error and not an
    // endless loop.
    for (int i = 0; i < 60 * 60 && !InGame(); ++i) {
        app.StepHeadless();
    }
    if (!InGame()) {
        state.SkipWithError("the match never reached IN_GAME");
        return;
    }
    brakko::LevelManager* level = brakko::GameManager::Instance->CurrentLevelManager();
    for (const auto& ref : level->Characters()) {
        if (brakko::Character* c = ref.Get()) {
            // Keeps the crowd from shrinking during the run; otherwise later frames would draw
            // fewer characters than earlier ones. The "alive" counter reports how many remain.
            c->SetCanDie(false);
        }
    }
    engine::RenderSystem* render = engine::World::Current().GetSystem<engine::RenderSystem>();
    if (render == nullptr || !render->drawsFrames()) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    std::vector<uint8_t> pixels(size_t(kWidth) * kHeight * 4);
    Look look(*render);
    // Switching the look happens before the clock starts and the after-frame work once it has
    // stopped, so the time covers just the frame and its read-back.
    const auto frame = [&](bool soft) {
        look.Set(soft);
        const auto begin = std::chrono::steady_clock::now();
        app.FrameHeadless();
        render->ReadPixels(pixels);
        const double micros = Micros(begin, std::chrono::steady_clock::now());
        app.AfterHeadlessFrame();
        return micros;
    };
    for (int i = 0; i < 30; ++i) {
        frame(i % 2 == 1);  // warm-up: both programs, every texture uploaded
    }
    std::vector<double> basic;
    std::vector<double> soft;
    std::vector<double> softDrawList;
    int softDraws = 0;
    int softUiDraws = 0;
    int softShadowDraws = 0;
    int basicDraws = 0;
    for (auto _ : state) {
        basic.push_back(frame(false));
        // The statistics are read straight after the frame they belong to, before the next one can
        // replace them.
        basicDraws = std::max(basicDraws, render->stats().drawCalls);
        soft.push_back(frame(true));
        softShadowDraws = std::max(softShadowDraws, render->stats().shadowDrawCalls);
        softDrawList.push_back(render->stats().drawCalls);
        softDraws = std::max(softDraws, render->stats().drawCalls);
        softUiDraws = std::max(softUiDraws, render->stats().uiDrawCalls);
        // The library expects seconds, so the summed microseconds are scaled; the reported
        // iteration time is that of both frames together.
        state.SetIterationTime((basic.back() + soft.back()) * 1e-6);
    }
    state.SetLabel(render->contextDescription());
    const double basicP50 = Median(basic);
    const double softP50 = Median(soft);
    state.counters["basic_p50_us"] = basicP50;
    state.counters["soft_p50_us"] = softP50;
    state.counters["soft_to_basic"] = basicP50 > 0.0 ? softP50 / basicP50 : 0.0;
    state.counters["soft_draw_calls_max"] = softDraws;
    state.counters["soft_draw_calls_p50"] = Median(softDrawList);
    state.counters["soft_ui_draw_calls"] = softUiDraws;
    state.counters["soft_shadow_draw_calls"] = softShadowDraws;
    state.counters["basic_draw_calls_max"] = basicDraws;
    state.counters["alive"] = double(level->CharacterAliveCount);
    state.counters["scenery_objects"] = double(look.sceneryCount());
}
// The fixed count gives 120 samples of each look and spares the library's search for an iteration
// count, which would start the game again for each trial.
BENCHMARK(BM_MatchFrameBasicAgainstSoft)
    ->UseManualTime()
    ->Iterations(120)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
