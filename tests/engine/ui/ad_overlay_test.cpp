// The placeholder advertisement of a windowed run, over a real LocalAdNetwork: its kind and
// placement, the countdown as it runs, and the close button: a rewarded ad closed early pays
// no reward, one closed after its countdown does; an interstitial only closes once it ran.
#include "engine/ui/ad_overlay.h"
#include "engine/scene/world.h"
#include "engine/services/local_ad_network.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine {
namespace {

// The tests depend on these times: loading takes 0.5 s, which their 0.6 s steps outlast, and a
// full-screen ad runs for 3 s, the number its countdown starts from.
AdNetworkSettings Settings() {
    AdNetworkSettings s;
    s.fillRate = 1.0f;
    s.loadLatencySeconds = 0.5f;
    s.showSeconds[size_t(AdFormat::Rewarded)] = 3.0f;
    s.showSeconds[size_t(AdFormat::Interstitial)] = 3.0f;
    s.units = {{"rewarded-1", AdFormat::Rewarded, -1.0f},
               {"interstitial-1", AdFormat::Interstitial, -1.0f},
               {"banner-1", AdFormat::Banner, -1.0f}};
    return s;
}

// Drives a real network and overlay by hand and counts the network's events. The event system
// needs the UI system, so that one is added first. The tokens are declared after the network and
// are therefore destroyed before it.
class AdOverlayTest : public ::testing::Test {
protected:
    AdOverlayTest() : net(Settings()) {
        ui = world.AddSystem(std::make_unique<UiSystem>());
        events = world.AddSystem(std::make_unique<EventSystem>(*ui));
        overlay = world.AddSystem(std::make_unique<AdOverlay>());
        ui->SetScreenSize({1080, 1920});
        overlay->Attach(net);
        // EXPECT and not ASSERT, because ASSERT returns from the function and cannot be used in a
        // constructor.
        EXPECT_EQ(net.Initialize("key-1", "user-1"), AdInitStatus::Ok);
        tokens.push_back(net.events().rewardReceived.Subscribe(
            [this](const AdInfo&, const AdReward&) { ++rewards; }));
        tokens.push_back(net.events().hidden.Subscribe([this](const AdInfo&) { ++hidden; }));
        net.Tick(0.0f);
    }

    // Loads the ad, waits out the load time and shows it, leaving the countdown untouched at its
    // full length. A failed ASSERT leaves only this helper, and the test itself goes on.
    void Show(AdFormat format, const char* unit, const char* placement) {
        net.Load(format, unit);
        Run(0.6f);
        ASSERT_TRUE(net.IsReady(unit));
        net.Show(unit, placement);
        Run(0.0f);
    }
    // Seconds of the network's unscaled time, then one World frame (the overlay refreshes).
    void Run(float seconds) {
        // The ad's clock moves only by this tick; the World frame after it does not count towards
        // the countdown. Run(0) therefore refreshes the overlay without spending ad time.
        net.Tick(seconds);
        world.Frame(1.0f / 60.0f);
    }
    void TapClose() {
        ASSERT_NE(overlay->closeButton(), nullptr);
        // Taps where the button really is on the screen, so the press takes the same way through
        // the event system as a user's.
        Tap(overlay->closeButton()->GetComponent<RectTransform>()->screenRect().center());
    }
    void Tap(glm::vec2 at) {
        events->Process(UiPointerInput{1, at, UiPointerPhase::Down});
        events->Process(UiPointerInput{1, at, UiPointerPhase::Up});
        // Press and release are both handled before this refresh, which lets the overlay catch up
        // with the result.
        Run(0.0f);
    }

    World world;
    LocalAdNetwork net;
    UiSystem* ui = nullptr;
    EventSystem* events = nullptr;
    AdOverlay* overlay = nullptr;
    std::vector<EventToken> tokens;
    int rewards = 0;
    int hidden = 0;
};

TEST_F(AdOverlayTest, RewardedAdCountsDownAndClosingEarlyPaysNoReward) {
    Show(AdFormat::Rewarded, "rewarded-1", "double_coins");
    ASSERT_TRUE(overlay->isShowing());
    EXPECT_TRUE(overlay->root()->activeSelf());
    EXPECT_EQ(overlay->kindText(), "Rewarded ad");
    EXPECT_EQ(overlay->placementText(), "Placement: double_coins");
    EXPECT_EQ(overlay->countdownText(), "Reward in 3");
    Run(1.0f);
    // One of the three seconds has passed: 3 - 1 = 2.
    EXPECT_EQ(overlay->countdownText(), "Reward in 2");
    TapClose();
    EXPECT_FALSE(overlay->isShowing());
    EXPECT_FALSE(overlay->root()->activeSelf());
    EXPECT_FALSE(net.IsShowing());
    EXPECT_EQ(hidden, 1);
    // The ad was hidden like any other, but the reward is tied to the countdown and not to the
    // closing.
    EXPECT_EQ(rewards, 0);

    // Watched to the end this time: the reward, and the ad waits for its close button.
    Show(AdFormat::Rewarded, "rewarded-1", "double_coins");
    // Just past the 3 s; the helper has loaded a new ad, so the countdown began at 3 again.
    Run(3.1f);
    EXPECT_EQ(overlay->countdownText(), "Reward earned");
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(net.IsShowing());
    TapClose();
    EXPECT_FALSE(net.IsShowing());
    EXPECT_EQ(hidden, 2);
    // The reward came when the countdown ended, so closing afterwards must not pay it a second
    // time.
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdOverlayTest, InterstitialClosesOnlyOnceItsCountdownRan) {
    Show(AdFormat::Interstitial, "interstitial-1", "level_end");
    EXPECT_EQ(overlay->kindText(), "Interstitial ad");
    EXPECT_EQ(overlay->countdownText(), "Close in 3");
    Run(1.0f);
    TapClose();
    EXPECT_TRUE(net.IsShowing()) << "the close button waits for the countdown";
    EXPECT_FALSE(overlay->closeButton()->interactable);
    // The ignored tap cost no ad time, so the countdown still stands where the one second left it.
    EXPECT_EQ(overlay->countdownText(), "Close in 2");
    // Together with the first second this makes 3.1 s, just past the countdown.
    Run(2.1f);
    EXPECT_EQ(overlay->countdownText(), "Close");
    EXPECT_TRUE(overlay->closeButton()->interactable);
    TapClose();
    EXPECT_FALSE(net.IsShowing());
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(rewards, 0);
}

// Every caption of the ad sits wholly inside the window, from 4:3 to 21:9 and portrait.
TEST_F(AdOverlayTest, EveryCaptionIsInsideTheWindowAtEveryAspect) {
    Show(AdFormat::Rewarded, "rewarded-1", "double_coins");
    for (const glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(1920, 1080),
                                  glm::ivec2(2340, 1080), glm::ivec2(1440, 1080),
                                  glm::ivec2(2520, 1080), glm::ivec2(1080, 1920)}) {
        ui->SetScreenSize(size);
        // The new size reaches the layout with this frame, so the rectangles are read after it.
        Run(0.0f);
        std::vector<Text*> texts;
        world.FindObjectsOfType<Text>(texts);
        int checked = 0;
        for (Text* t : texts) {
            // Hidden or empty texts show nothing, so where their rectangles lie does not matter.
            if (!t->gameObject().activeInHierarchy() || t->text.empty()) {
                continue;
            }
            const UiRect r = t->GetComponent<RectTransform>()->screenRect();
            // Screen y grows downwards: min.y is the top edge and max().y the bottom one.
            EXPECT_GE(r.min.y, 0.0f) << t->text << " at " << size.x << "x" << size.y;
            EXPECT_LE(r.max().y, float(size.y)) << t->text << " at " << size.x << "x" << size.y;
            ++checked;
        }
        // Without this the test would also pass if the loop had skipped every text.
        EXPECT_GE(checked, 4);
    }
}

// A banner is paid for while visible, so the window draws one where the real banner sits and
// a tap on it is the banner's click.
TEST_F(AdOverlayTest, AVisibleBannerIsDrawnAtTheBottomCentreAndATapClicksIt) {
    ui->SetScreenSize({1920, 1080});
    int clicks = 0;
    tokens.push_back(net.events().clicked.Subscribe([&](const AdInfo&) { ++clicks; }));
    // The banner is not loaded first as the other formats are; asking to show it starts the load.
    net.ShowBanner("banner-1");
    Run(0.6f);  // it loads
    ASSERT_TRUE(net.IsBannerVisible("banner-1"));
    ASSERT_NE(overlay->bannerRoot(), nullptr);
    EXPECT_TRUE(overlay->bannerRoot()->activeSelf());
    EXPECT_EQ(overlay->bannerUnit(), "banner-1");
    const Transform* strip = overlay->bannerRoot()->transform().Find("Banner");
    ASSERT_NE(strip, nullptr);
    const UiRect r = strip->gameObject().GetComponent<RectTransform>()->screenRect();
    // The strip is centred in 1920 and stands on the bottom of 1080, so it covers x from 800 to
    // 1120 and y from 1030 to 1080.
    EXPECT_NEAR(r.center().x, 960.0f, 0.5f);
    EXPECT_NEAR(r.max().y, 1080.0f, 0.5f) << "on the bottom edge";
    EXPECT_NEAR(r.size.x, 320.0f, 0.5f) << "320 dp at 160 dpi";
    EXPECT_NEAR(r.size.y, 50.0f, 0.5f);
    Tap(r.center());
    EXPECT_EQ(clicks, 1);

    net.HideBanner("banner-1");
    Run(0.0f);
    // Hiding switches the banner's root off but keeps the object, so the pointer is still valid
    // here.
    EXPECT_FALSE(overlay->bannerRoot()->activeSelf());
}

}  // namespace
}  // namespace engine
