/*
 * Runs the start screen from launch until the first level is there. Start prepares the tween
 * system and the ad network, then launches the bar routine. The routine's tweens go through
 * ShowFill and ShowAlpha, which record each value as well as show it. OnApplicationPause works
 * apart from the bar, through a flag on the GameManager.
 */
#include "game/ui/loading_start_manager.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

#include "engine/scene/world.h"
#include "engine/services/services_system.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"
#include "game/match/game_manager.h"
#include "game/services/app_open_ad_manager.h"

namespace brakko {
namespace {

constexpr float kHoldFill = 0.9f;
constexpr float kFillSeconds = 0.1f;
constexpr float kFadeSeconds = 0.2f;

bool FirstLevelLoaded() {
    const GameManager* gm = GameManager::Instance;
    return gm != nullptr && gm->CurrentLevelManager() != nullptr && !gm->IsLevelLoading();
}

}  // namespace

void LoadingStartManager::Start() {
    engine::World& world = engine::World::Current();
    // The bar's tweens need this system, so it must exist before StartRoutine below.
    if (world.GetSystem<engine::TweenManager>() == nullptr) {
        world.AddSystem(std::make_unique<engine::TweenManager>());
    }
    world.DontDestroyOnLoad(&gameObject());
    StartAppOpenAds();
    StartRoutine(RunLoadingBar());
}

void LoadingStartManager::StartAppOpenAds() {
    engine::ServicesSystem* services = engine::ServicesSystem::Current();
    if (services == nullptr) {
        return;
    }
    engine::AdNetwork& network = services->appOpenAds();
    // Subscribing comes before Initialize, so an event raised during that call is not missed.
    appOpenReady_ =
        network.events().initialized.Subscribe([] { AppOpenAdManager::Instance().LoadAd(); });
    const engine::AdInitStatus status =
        network.Initialize(services->settings().appOpenAds.sdkKey, services->userId());
    // A network that was already up is not waited for: the ad is requested directly.
    if (status == engine::AdInitStatus::AlreadyInitialized) {
        AppOpenAdManager::Instance().LoadAd();
    }
}

void LoadingStartManager::OnDestroy() {
    if (engine::ServicesSystem* services = engine::ServicesSystem::Current()) {
        services->appOpenAds().events().initialized.Unsubscribe(appOpenReady_);
    }
}

void LoadingStartManager::ShowFill(float fill) {
    fillAmount = fill;
    if (engine::Image* bar = imgLoading.Get()) {
        bar->fillAmount = fill;
    }
}

void LoadingStartManager::ShowAlpha(float value) {
    alpha = value;
    if (engine::CanvasGroup* screen = group.Get()) {
        screen->alpha = value;
    }
}

engine::Routine LoadingStartManager::RunLoadingBar() {
    // OutQuint starts fast and slows down: halfway through timeLoading the bar already stands at
    // about 0.87 of the final 0.9.
    engine::Tween::Float(0.0f, kHoldFill, timeLoading, [this](float v) { ShowFill(v); })
        .SetEase(engine::Ease::OutQuint)
        .SetUpdate(true)
        .SetLink(&gameObject())
        .OnComplete([this] { barAtHold_ = true; });
    // The two conditions may come true in either order; a level that loads early still waits for
    // the bar.
    co_await engine::WaitUntil{[this] { return barAtHold_ && FirstLevelLoaded(); }};
    // This tween and the fade start together, so the bar is full after 0.1 s, halfway through the
    // fade.
    engine::Tween::Float(fillAmount, 1.0f, kFillSeconds, [this](float v) { ShowFill(v); })
        .SetUpdate(true)
        .SetLink(&gameObject());
    engine::Tween::Float(1.0f, 0.0f, kFadeSeconds, [this](float v) { ShowAlpha(v); })
        .SetUpdate(true)
        .SetLink(&gameObject())
        .OnComplete([this] {
            if (engine::CanvasGroup* screen = group.Get()) {
                engine::World::Current().Destroy(&screen->gameObject());
            }
        });
}

void LoadingStartManager::OnApplicationPause(bool paused) {
    GameManager* gm = GameManager::Instance;
    if (paused || gm == nullptr) {
        return;
    }
    // A false flag skips the ad for one return to the foreground only, because it is set to true
    // again below.
    if (gm->IsShowAdOpen) {
        AppOpenAdManager::Instance().ShowAdIfAvailable();
    }
    gm->IsShowAdOpen = true;
}

}  // namespace brakko
