#include "app/game_app.h"

#include "app/data_folder.h"
#include "engine/anim/animation_system.h"
#include "engine/audio/audio_mixer.h"
#include "engine/content/asset_database.h"
#include "engine/content/scene_loading.h"
#include "engine/content/type_registry.h"
#include "engine/core/file_log_sink.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/nav/nav_system.h"
#include "engine/physics/physics_system.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/object_pool.h"
#include "engine/scene/world.h"
#include "engine/services/service_settings.h"
#include "engine/services/services_system.h"
#include "engine/tween/tween_manager.h"
#include "game/common/logger.h"
#include "game/match/enum_text.h"
#include "game/match/game_manager.h"
#include "game/register_game_types.h"
#include "game/services/crash_report_bridge.h"

#include <chrono>
#include <cstdio>

#ifndef BRAKKO_CONTENT_DIR
#error "BRAKKO_CONTENT_DIR must name the content folder"
#endif

namespace brakko {

struct GameApp::Services {
    engine::FileLogSink logFile;
    engine::PrefStore prefs;
    engine::TypeRegistry registry;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::AssetDatabase> assets;
    engine::ServicesSystem* services = nullptr;  // owned by the world
    std::unique_ptr<CrashReportBridge> crashBridge;
    engine::EventToken stateToken;
    bool stateWatched = false;

    ~Services() {
        if (services != nullptr) {
            Logger::SetCrashReportSink(nullptr);
            engine::SetRemoteConfigSource(nullptr);
            engine::RemoveLogSink(&services->crashReporter());
        }
        assets.reset();
        world.reset();
        engine::PlayerPrefs::Install(nullptr);
        engine::RemoveLogSink(&logFile);
    }
};

GameApp::GameApp(LaunchOptions options) : options_(std::move(options)) {}

GameApp::~GameApp() = default;

bool GameApp::Start() {
    dataFolder_ = ResolveDataFolder(options_.dataDir);
    std::string error;
    if (!EnsureFolder(dataFolder_, error)) {
        std::fprintf(stderr, "brakko: %s\n", error.c_str());
        return false;
    }
    services_ = std::make_unique<Services>();
    Services& s = *services_;
    if (s.logFile.Open(dataFolder_ + "/brakko.log")) {
        engine::AddLogSink(&s.logFile);
    }
    const engine::PrefStatus prefs = s.prefs.Open(dataFolder_ + "/prefs.db");
    if (!engine::PrefUsable(prefs)) {
        // The game still runs; nothing it saves survives, and the log says why.
        engine::LogError(std::string("preference store unusable (") +
                         engine::PrefStatusName(prefs) + "); progress will not be saved");
    }
    engine::PlayerPrefs::Install(&s.prefs);

    const uint64_t seed =
        options_.seedGiven ? options_.seed
                           : uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    engine::Random::Seed(seed);

    const std::string contentRoot =
        options_.contentDir.empty() ? std::string(BRAKKO_CONTENT_DIR) : options_.contentDir;

    s.world = std::make_unique<engine::World>();
    engine::World& world = *s.world;
    // Services first, so the crash reporter keeps every later line. A bad or missing settings
    // file is logged by the loader and the services run on defaults (ads then stay off).
    s.services = world.AddSystem(std::make_unique<engine::ServicesSystem>(
        engine::LoadServiceSettings(contentRoot, dataFolder_), &s.prefs));
    engine::CrashReporter& crash = s.services->crashReporter();
    engine::AddLogSink(&crash);
    if (!crash.InstallHandlers()) {
        engine::LogError(
            "crash reporter: the fatal-error handlers are taken; crashes go unreported");
    }
    s.crashBridge = std::make_unique<CrashReportBridge>(crash);
    Logger::SetCrashReportSink(s.crashBridge.get());
    engine::SetRemoteConfigSource(&s.services->remoteConfigSource());
    world.AddSystem(std::make_unique<engine::Input>());
    world.AddSystem(std::make_unique<engine::PhysicsSystem>());
    world.AddSystem(std::make_unique<engine::NavSystem>());
    world.AddSystem(std::make_unique<engine::ObjectPool>());
    world.AddSystem(std::make_unique<engine::AnimationSystem>());
    world.AddSystem(std::make_unique<engine::AudioMixer>());

    RegisterGameTypes(s.registry);
    s.assets = std::make_unique<engine::AssetDatabase>(contentRoot, s.registry, world);
    std::vector<std::string> buildList = engine::LoadBuildList(*s.assets);
    if (buildList.empty()) {
        std::fprintf(stderr, "brakko: no scenes in '%s/build.json'\n", contentRoot.c_str());
        return false;
    }
    world.SetBuildList(std::move(buildList));
    world.SetSceneBuilder(engine::MakeSceneBuilder(*s.assets));
    world.LoadSceneAsync(0);
    return true;
}

int GameApp::RunHeadless() {
    Services& s = *services_;
    engine::World& world = *s.world;
    constexpr float kFrame = 1.0f / 60.0f;
    const int64_t frames = options_.frames.value_or(600);
    for (int64_t i = 0; i < frames; ++i) {
        world.Frame(kFrame);
        if (!s.stateWatched && GameManager::Instance != nullptr) {
            s.stateWatched = true;
            s.stateToken = GameManager::Instance->GameStateController().OnStateChanged.Subscribe(
                [](GameState state) { std::printf("state %s\n", ToString(state)); });
        }
    }
    world.ApplicationQuit();
    if (GameManager::Instance != nullptr) {
        std::printf("DataLevel %s\n", GameManager::Instance->GetDataLevel().ToJson().c_str());
    }
    std::fflush(stdout);
    return 0;
}

}  // namespace brakko
