/*
 * Runs the start screen frame by frame against a real GameManager, which the tests start late on
 * purpose. The bar fills to 90% by itself and waits there; only a loaded first level lets it
 * finish, fade and destroy its screen. The second test adds the ad services before the screen,
 * then follows the app-open ad from its first showing to the returns to the app.
 */
#include "game/ui/loading_start_manager.h"

#include "engine/services/services_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/services/app_open_ad_manager.h"
#include "tests/game/match/game_manager_fixture.h"

namespace brakko::test {
namespace {

class LoadingStartTest : public GameManagerTest {
protected:
    // The manager sits on the root and its widgets on a child, so the returned reference stays
    // valid after the child screen is destroyed. screen_ then turns false.
    LoadingStartManager& MakeStartScreen() {
        engine::GameObject* root = world_.CreateObject("LoadingStart");
        engine::GameObject* screen = world_.CreateObject("LoadingScreen");
        screen->transform().SetParent(&root->transform());
        LoadingStartManager* start = root->AddComponent<LoadingStartManager>();
        start->group = screen->AddComponent<engine::CanvasGroup>();
        start->imgLoading = screen->AddComponent<engine::Image>();
        start->timeLoading = 1.0f;
        screen_ = screen;
        return *start;
    }
    engine::Ref<engine::GameObject> screen_;
};

TEST_F(LoadingStartTest, BarHoldsAtNinetyPercentUntilTheFirstLevelHasLoaded) {
    LoadingStartManager& start = MakeStartScreen();
    RunFrames(30);
    // Eased towards 0.9, half time gives 0.9 * (1 - 0.5^5), about 0.87.
    EXPECT_GT(start.fillAmount, 0.5f) << "quintic ease-out: most of the way at half time";
    EXPECT_LT(start.fillAmount, 0.9f);
    RunFrames(60 * 20);  // however long the level takes
    EXPECT_FLOAT_EQ(start.fillAmount, 0.9f);
    EXPECT_FLOAT_EQ(start.imgLoading->fillAmount, 0.9f) << "the bar shows the fill";
    EXPECT_FLOAT_EQ(start.alpha, 1.0f);
    GameManager& gm = StartGame();
    // Values are checked before each frame, so they belong to a level still loading. The assertion
    // after the loop catches running out of frames with no level.
    for (int i = 0; i < 120 && (gm.CurrentLevelManager() == nullptr || gm.IsLevelLoading()); ++i) {
        EXPECT_FLOAT_EQ(start.alpha, 1.0f);
        EXPECT_FLOAT_EQ(start.fillAmount, 0.9f);
        RunFrames(1);
    }
    ASSERT_NE(gm.CurrentLevelManager(), nullptr);
    RunFrames(20);  // 0.1 s fill, 0.2 s fade
    EXPECT_FLOAT_EQ(start.fillAmount, 1.0f);
    EXPECT_FLOAT_EQ(start.alpha, 0.0f);
    EXPECT_FALSE(screen_) << "the faded screen is destroyed";
    EXPECT_FALSE(start.imgLoading);
}

TEST_F(LoadingStartTest, StartsTheAppOpenNetworkAndShowsTheFirstAdAtOnce) {
    engine::ServiceSettings s;
    s.dataFolder = std::filesystem::path(path_).parent_path().string();
    s.appOpenAds.sdkKey = "app-open-key";
    // No latency, so the first ad is ready within the five frames run below.
    s.appOpenAds.loadLatencySeconds = 0.0f;
    s.appOpenAds.units = {{"ca-app-pub-1/1", engine::AdFormat::AppOpen, 1.0f}};
    engine::ServicesSystem* services =
        world_.AddSystem(std::make_unique<engine::ServicesSystem>(s, &store_));
    MakeStartScreen();
    RunFrames(5);
    EXPECT_TRUE(services->appOpenAds().IsInitialized());
    EXPECT_TRUE(AppOpenAdManager::Instance().isShowingAd);
    RunFrames(60 * 6);  // dismissed; the next one loads and waits
    EXPECT_TRUE(AppOpenAdManager::Instance().IsAdAvailable());
    EXPECT_FALSE(services->appOpenAds().IsShowing());
    // Returning to the app shows it, unless an ad of ours just sent the player away.
    GameManager& gm = StartGame();
    // The flag skips one return only: the first resume shows nothing and sets it back to true, so
    // the second resume shows the ad.
    gm.IsShowAdOpen = false;
    world_.ApplicationPause(true);
    world_.ApplicationPause(false);
    RunFrames(2);
    EXPECT_FALSE(services->appOpenAds().IsShowing());
    EXPECT_TRUE(gm.IsShowAdOpen);
    world_.ApplicationPause(true);
    world_.ApplicationPause(false);
    RunFrames(2);
    EXPECT_TRUE(services->appOpenAds().IsShowing());
}

}  // namespace
}  // namespace brakko::test
