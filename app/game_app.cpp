#include "app/game_app.h"

#include "app/button_report.h"
#include "app/data_folder.h"
#include "app/phase_screenshots.h"
#include "autopilot/match_runner.h"
#include "engine/anim/animation_system.h"
#include "engine/audio/audio_mixer.h"
#include "engine/content/asset_database.h"
#include "engine/content/scene_loading.h"
#include "engine/content/type_registry.h"
#include "engine/core/file_log_sink.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/joystick.h"
#include "engine/input/sdl_input.h"
#include "engine/nav/nav_system.h"
#include "engine/physics/physics_system.h"
#include "engine/platform/in_app_review.h"
#include "engine/platform/local_notifications.h"
#include "engine/platform/network_reachability.h"
#include "engine/platform/url_opener.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/pref_store.h"
#include "engine/prefs/pref_write_behind.h"
#include "engine/render/render_system.h"
#include "engine/render/screenshot.h"
#include "engine/render/window.h"
#include "engine/scene/object_pool.h"
#include "engine/scene/world.h"
#include "engine/services/service_settings.h"
#include "engine/services/services_system.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ad_overlay.h"
#include "engine/ui/event_system.h"
#include "engine/ui/touch_metrics.h"
#include "engine/ui/ui_input_layer.h"
#include "engine/ui/ui_system.h"
#include "game/collectibles/collectible_layer.h"
#include "game/common/helper.h"
#include "game/common/logger.h"
#include "game/common/singleton.h"
#include "game/match/game_manager.h"
#include "game/register_game_types.h"
#include "game/services/crash_report_bridge.h"
#include "game/sound/sound_data.h"
#include "game/vocabulary/constants.h"
#include "game/vocabulary/data_level.h"
#include "game/vocabulary/enum_text.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>

#ifndef BRAKKO_CONTENT_DIR
#error "BRAKKO_CONTENT_DIR must name the content folder"
#endif
#ifndef BRAKKO_SOUND_DIR
#error "BRAKKO_SOUND_DIR must name the folder of the synthesised sounds"
#endif

namespace brakko {

struct GameApp::Services {
    engine::FileLogSink logFile;
    engine::PrefStore prefs;
    engine::PrefWriteBehind prefQueue;  // the game's writes, committed off the frame
    engine::TypeRegistry registry;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::AssetDatabase> assets;
    engine::ServicesSystem* services = nullptr;  // owned by the world
    std::unique_ptr<CrashReportBridge> crashBridge;
    engine::RenderSystem* render = nullptr;
    engine::UiSystem* ui = nullptr;
    engine::Input* input = nullptr;
    engine::EventToken stateToken;
    bool stateWatched = false;
    std::unique_ptr<MatchRunner> runner;  // --autoplay
    size_t printedMatches = 0;
    std::optional<ButtonReport> buttonReport;          // --report-buttons
    std::optional<PhaseScreenshots> phaseScreenshots;  // --screenshot-screens
    engine::SdlUrlOpener urlOpener;                    // a person's window only
    std::unique_ptr<engine::StoredNotifications> notifications;
    std::shared_ptr<engine::AsyncOperation> mainLoad;  // the first scene's load
    bool readOnlyProfile = false;                      // prefs could be opened for reading only

    ~Services() {
        engine::SetUrlOpener(nullptr);
        engine::SetLocalNotifications(nullptr);
        runner.reset();
        SetSingletonResourceLoader(nullptr);
        if (services != nullptr) {
            Logger::SetCrashReportSink(nullptr);
            engine::SetRemoteConfigSource(nullptr);
            engine::RemoveLogSink(&services->crashReporter());
        }
        if (world) {
            world->DestroyAllObjects();
        }
        assets.reset();
        world.reset();
        engine::PlayerPrefs::InstallWriteBehind(nullptr);
        prefQueue.Stop();
        engine::PlayerPrefs::Install(nullptr);
        engine::RemoveLogSink(&logFile);
    }
};

namespace {

constexpr const char* kReadOnlyProfileNotice =
    "Your saved progress is shown, but the data folder cannot be written (read-only or full): "
    "nothing from this session will be saved.";

// A level record that the game manager prepares as normal level `level` (it limits the number
// to the normal levels there are).
void StartOnNormalLevel(engine::PrefStore& prefs, int level) {
    DataLevel record;
    record.level = level;
    record.levelType = LevelType::NormalLevel;
    record.levelCountToBonus = -1;  // unprepared: the game manager sets the bonus steps
    record.displayLevel = std::max(2, level + 1);
    prefs.SetString(Helper::DataLevel, record.ToJson());
    prefs.SetInt(Helper::DataMaxLevelReached,
                 std::max(prefs.GetInt(Helper::DataMaxLevelReached, 1), level));
}

}  // namespace

GameApp::GameApp(LaunchOptions options) : options_(std::move(options)) {}

GameApp::~GameApp() = default;

bool GameApp::Start() {
    if (!options_.headless) {
        std::string why;
        if (!engine::Window::DisplayAvailable(&why)) {
            std::fprintf(stderr,
                         "brakko: no display to open the game's window on (%s); run with "
                         "--headless to play without one\n",
                         why.c_str());
            return false;
        }
    }
    if (options_.headless) {
        // The real mixer, silent: no sound card is needed and timing matches a device.
        setenv("SDL_AUDIODRIVER", "dummy", /*overwrite=*/0);
        // No event loop reads SDL's quit event here: leave Ctrl-C and kill to end the process.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    }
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
    if (prefs == engine::PrefStatus::ReadOnly) {
        s.readOnlyProfile = true;
        std::fprintf(stderr, "brakko: %s\n", kReadOnlyProfileNotice);
    } else if (!engine::PrefUsable(prefs)) {
        // The game still runs; nothing it saves survives, and the log says why.
        engine::LogError(std::string("preference store unusable (") +
                         engine::PrefStatusName(prefs) + "); progress will not be saved");
    }
    engine::PlayerPrefs::Install(&s.prefs);
    // Reminders: a person's desktop shows them when due (kept in the data folder across runs);
    // a headless run only records them.
    s.notifications = options_.headless ? std::make_unique<engine::StoredNotifications>(
                                              "", engine::RecordOnlyDelivery())
                                        : std::make_unique<engine::StoredNotifications>(
                                              dataFolder_ + "/notifications.json",
                                              engine::DesktopNotificationDelivery("Brakko"));
    engine::SetLocalNotifications(s.notifications.get());
    // What a crash left queued is committed here, before anything reads the store.
    if (engine::PrefUsable(prefs) && s.prefQueue.Start(s.prefs, dataFolder_ + "/prefs.db")) {
        engine::PlayerPrefs::InstallWriteBehind(&s.prefQueue);
    }
    if (options_.level) {
        StartOnNormalLevel(s.prefs, *options_.level);
    }

    const uint64_t seed =
        options_.seedGiven ? options_.seed
                           : uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    engine::Random::Seed(seed);

    const std::string contentRoot =
        options_.contentDir.empty() ? std::string(BRAKKO_CONTENT_DIR) : options_.contentDir;

    s.world = std::make_unique<engine::World>();
    engine::World& world = *s.world;
    // The UI builds its draw list in its Render, before the renderer's Render draws it.
    s.ui = world.AddSystem(std::make_unique<engine::UiSystem>());
    // Brakko's screens: rounded panels with soft shadows, labels with a shadow under them.
    s.ui->style() = engine::UiStyle{14.0f, true, true};
    // The renderer comes next: components register with it as scenes are built.
    engine::RenderSystemDef renderDef;
    renderDef.window.targetFps = options_.fps;
    if (options_.size) {
        renderDef.window.width = options_.size->x;
        renderDef.window.height = options_.size->y;
        renderDef.width = options_.size->x;
        renderDef.height = options_.size->y;
    }
    renderDef.backend = !options_.headless ? engine::RenderBackend::Window
                        : options_.screenshot.empty() && options_.screenshotScreens.empty()
                            ? engine::RenderBackend::Headless
                            : engine::RenderBackend::Offscreen;
    std::unique_ptr<engine::RenderSystem> render = engine::RenderSystem::Create(renderDef, &error);
    if (!render) {
        std::fprintf(stderr, "brakko: cannot start the renderer: %s\n", error.c_str());
        return false;
    }
    s.render = world.AddSystem(std::move(render));
    s.render->SetUiDrawList(&s.ui->drawList());
    s.ui->SetDrawListWanted(s.render->drawsFrames());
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
    if (options_.offline) {
        engine::SetReachabilityOverride(engine::Reachability::NotReachable);
    }
    s.input = world.AddSystem(std::make_unique<engine::Input>());
    auto* events = world.AddSystem(std::make_unique<engine::EventSystem>(*s.ui));
    world.AddSystem(std::make_unique<engine::UiInputLayer>(*s.input, *events, *s.ui));
    const glm::ivec2 size = s.render->targetSize();
    SetScreenSize(size.x, size.y);
    if (engine::Window* window = s.render->window()) {
        s.ui->SetScreenDpi(engine::ResolveDpi(window->displayDpi()));
    }
    if (!options_.headless && !options_.autoplay) {
        // A person closes the placeholder ads; headless and autopilot ads close themselves.
        auto* overlay = world.AddSystem(std::make_unique<engine::AdOverlay>());
        overlay->Attach(s.services->mediation());
        overlay->Attach(s.services->appOpenAds());
        // Store and web links open in the browser only for a person at the window.
        engine::SetUrlOpener(&s.urlOpener);
    }
    // The on-screen movement stick: the left half of the screen.
    s.input->AddJoystick(Constants::MAIN_JOINSTICK,
                         engine::LeftHalfStick(s.input->screenWidth(), s.input->screenHeight()));
    engine::PhysicsSettings physicsSettings;
    NameGameLayers(physicsSettings);
    world.AddSystem(std::make_unique<engine::PhysicsSystem>(physicsSettings));
    world.AddSystem(std::make_unique<engine::NavSystem>());
    world.AddSystem(std::make_unique<engine::ObjectPool>());
    world.AddSystem(std::make_unique<engine::AnimationSystem>());
    world.AddSystem(std::make_unique<engine::AudioMixer>());
    world.AddSystem(std::make_unique<engine::InAppReview>());

    RegisterGameTypes(s.registry);
    SoundData::SetSoundFolder(BRAKKO_SOUND_DIR);
    s.assets = std::make_unique<engine::AssetDatabase>(contentRoot, s.registry, world);
    // Singletons named by a resource path are made from that template.
    SetSingletonResourceLoader([assets = s.assets.get()](std::string_view path) {
        engine::Template* resource = assets->LoadTemplate(path);
        return resource != nullptr ? assets->Instantiate(*resource) : nullptr;
    });
    std::vector<std::string> buildList = engine::LoadBuildList(*s.assets);
    if (buildList.empty()) {
        std::fprintf(stderr, "brakko: no scenes in '%s/build.json'\n", contentRoot.c_str());
        return false;
    }
    world.SetBuildList(std::move(buildList));
    world.SetSceneBuilder(engine::MakeSceneBuilder(*s.assets));
    s.mainLoad = world.LoadSceneAsync(0);
    if (options_.autoplay) {
        s.runner = std::make_unique<MatchRunner>(*s.input, options_.matches);
    }
    if (options_.reportButtons) {
        s.buttonReport.emplace();
    }
    if (!options_.screenshotScreens.empty()) {
        s.phaseScreenshots.emplace(options_.screenshotScreens);
    }
    return true;
}

void GameApp::SetScreenSize(int width, int height) {
    Services& s = *services_;
    s.input->SetScreenSize(width, height);
    s.ui->SetScreenSize({width, height});
    if (s.render->backend() != engine::RenderBackend::Window) {
        s.render->SetTargetSize(width, height);
    }
}

bool GameApp::AfterFrame(int64_t frame) {
    Services& s = *services_;
    if (s.mainLoad && s.mainLoad->isDone) {
        if (!s.mainLoad->succeeded) {
            // Nothing can be played: the run fails rather than idling on an empty world.
            failure_ = "the main scene could not be built (the log says why); nothing was played";
            return true;
        }
        s.mainLoad.reset();
    }
    if (s.buttonReport) {
        s.buttonReport->AfterFrame(*s.world, *s.ui);
    }
    if (s.phaseScreenshots) {
        s.phaseScreenshots->AfterFrame(*s.world, engine::Time::unscaledTime(), *s.render);
    }
    if (s.runner) {
        const bool done = s.runner->AfterFrame();
        const std::vector<MatchRecord>& records = s.runner->Records();
        for (; s.printedMatches < records.size(); ++s.printedMatches) {
            std::printf(
                "%s\n",
                MatchRunner::Line(int(s.printedMatches) + 1, records[s.printedMatches]).c_str());
            std::fflush(stdout);  // a soak run samples memory as each line arrives
        }
        return done || (options_.frames && frame + 1 >= *options_.frames);
    }
    if (!s.stateWatched && GameManager::Instance != nullptr) {
        s.stateWatched = true;
        s.stateToken = GameManager::Instance->GameStateController().OnStateChanged.Subscribe(
            [](GameState state) {
                // Flushed: a test reading the output waits for these lines.
                std::printf("state %s\n", ToString(state));
                std::fflush(stdout);
            });
    }
    return options_.frames && frame + 1 >= *options_.frames;
}

int GameApp::Finish() {
    Services& s = *services_;
    if (!failure_.empty()) {
        std::fprintf(stderr, "brakko: %s\n", failure_.c_str());
        s.world->ApplicationQuit();
        return 1;
    }
    s.world->ApplicationQuit();
    if (!options_.screenshot.empty()) {
        const glm::ivec2 size = s.render->targetSize();
        if (engine::SaveScreenshot(*s.render, options_.screenshot, size.x, size.y)) {
            std::printf("screenshot %s\n", options_.screenshot.c_str());
        } else {
            std::fprintf(stderr, "brakko: the screenshot '%s' could not be written\n",
                         options_.screenshot.c_str());
        }
    }
    if (s.runner) {
        std::printf("%s\n", s.runner->SummaryJson().c_str());
    } else if (GameManager::Instance != nullptr) {
        std::printf("DataLevel %s\n", GameManager::Instance->GetDataLevel().ToJson().c_str());
    }
    std::fflush(stdout);
    return 0;
}

bool GameApp::StepHeadless() {
    FrameHeadless();
    return AfterHeadlessFrame();
}

void GameApp::FrameHeadless() {
    services_->world->Frame(1.0f / 60.0f);
}

bool GameApp::AfterHeadlessFrame() {
    return AfterFrame(engine::Time::frameCount() - 1);
}

int GameApp::RunHeadless() {
    engine::World& world = *services_->world;
    constexpr float kFrame = 1.0f / 60.0f;
    if (!options_.frames && !(services_->runner && options_.matches)) {
        options_.frames = 600;
    }
    for (int64_t frame = 0;; ++frame) {
        world.Frame(kFrame);
        if (AfterFrame(frame)) {
            break;
        }
    }
    return Finish();
}

int GameApp::RunWindowed() {
    Services& s = *services_;
    engine::World& world = *s.world;
    engine::Window* window = s.render->window();
    engine::SdlInput sdlInput(*s.input);
    SDL_Window* sdlWindow = static_cast<SDL_Window*>(window->nativeHandle());
    // Input, UI and renderer share the drawable's pixels; SDL's mouse speaks window points.
    // Checked every frame as well as on size events: without a window manager, fullscreen
    // changes the size and no event tells.
    glm::ivec2 appliedPixels{0, 0};
    glm::ivec2 appliedPoints{0, 0};
    const auto keepSizesInStep = [&] {
        const glm::ivec2 size = window->drawableSize();
        glm::ivec2 points{0, 0};
        SDL_GetWindowSize(sdlWindow, &points.x, &points.y);
        if (size == appliedPixels && points == appliedPoints) {
            return;
        }
        appliedPixels = size;
        appliedPoints = points;
        sdlInput.SetWindowSize(points.x, points.y);
        SetScreenSize(size.x, size.y);
        s.ui->SetScreenDpi(engine::ResolveDpi(window->displayDpi()));
    };
    keepSizesInStep();
    if (s.readOnlyProfile && !options_.autoplay) {
        // Told once, at the start, before any progress is made that would not be kept.
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, "Brakko: progress will not be saved",
                                 kReadOnlyProfileNotice, sdlWindow);
    }
    uint64_t last = SDL_GetPerformanceCounter();
    const double frequency = double(SDL_GetPerformanceFrequency());
    bool running = true;
    for (int64_t frame = 0; running; ++frame) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) {
                running = false;
            } else if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_F11 &&
                       event.key.repeat == 0) {
                window->ToggleFullscreen();
            } else if (event.type == SDL_WINDOWEVENT &&
                       (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                        event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)) {
                keepSizesInStep();
            } else if (event.type == SDL_APP_WILLENTERBACKGROUND) {
                world.ApplicationPause(true);
            } else if (event.type == SDL_APP_DIDENTERFOREGROUND) {
                world.ApplicationPause(false);
            }
            sdlInput.Translate(event);
        }
        keepSizesInStep();
        const uint64_t now = SDL_GetPerformanceCounter();
        const float dt = float(double(now - last) / frequency);
        last = now;
        world.Frame(dt);  // the window's Present paces the frame to the target rate
        sdlInput.PlayRumble();
        if (AfterFrame(frame) || world.QuitRequested()) {
            running = false;
        }
    }
    return Finish();
}

}  // namespace brakko
