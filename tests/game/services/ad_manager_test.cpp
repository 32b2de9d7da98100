/*
 * Runs the ad services against a simulated mediation and checks what a caller of AdManager gets
 * back: the status, the reward callback, the analytics events and the saved play count. Most tests
 * build a world from fill rates, start the ads, and let half a second pass so that initialising
 * and loading can finish before a show is requested. From there time moves only through
 * RunSeconds, so the moment a reward, a retry or a reload happens can be pinned down. The last
 * test drives the app-open ads directly, without AdManager.
 */
#include "game/services/ad_manager.h"

#include "engine/core/time.h"
#include "game/progression/player_data_manager.h"
#include "game/services/app_open_ad_manager.h"
#include "game/services/max_mediation_controller.h"
#include "tests/game/services/services_fixture.h"

#include <optional>

namespace brakko::test {
namespace {

using Status = RewardAdStatus;

class AdManagerTest : public ServicesTest {};

// One row of the table below. A fill of 1 lets that format load and 0 makes its loads fail; with
// autoLog false the row expects no Monetize_ events, because reporting is left to the caller.
struct RewardCase {
    const char* name;
    bool online;
    float interFill;
    float rewardFill;
    bool autoLog;
    Status expected;
    std::vector<std::string> events;  // analytics events right after the call
};

TEST_F(AdManagerTest, ShowAdsRewardPicksTheAdAndLogsItsFallbacks) {
    const std::vector<RewardCase> cases = {
        {"offline, auto log",
         false,
         1,
         1,
         true,
         Status::NoInternet,
         {"Monetize_reward_no_internet", "Monetize_interstitial_no_internet"}},
        {"offline, caller logs", false, 1, 1, false, Status::NoInternet, {}},
        {"video ready", true, 1, 1, true, Status::ShowVideoReward, {}},
        {"only an interstitial",
         true,
         1,
         0,
         true,
         Status::ShowInterstitialReward,
         {"Monetize_no_reward"}},
        {"nothing ready",
         true,
         0,
         0,
         true,
         Status::NoVideoNoInterstitialReward,
         {"Monetize_no_reward", "Monetize_no_interstitial", "Monetize_no_reward_no_interstitial"}},
        {"nothing ready, caller logs", true, 0, 0, false, Status::NoVideoNoInterstitialReward, {}},
    };
    for (const RewardCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row compares the whole list of Monetize_ events, so those of the row before must be
        // gone.
        std::filesystem::remove(dir_ / "analytics.log");
        MakeWorld(Settings(c.interFill, c.rewardFill));
        AdManager& ads = StartAds();
        RunSeconds(0.5f);  // initialised and loaded (or failed)
        // Both offline rows have a fill of 1 for each format and still expect NoInternet: the
        // connection outranks whatever could be shown.
        engine::SetReachabilityOverride(c.online
                                            ? engine::Reachability::ReachableViaLocalAreaNetwork
                                            : engine::Reachability::NotReachable);
        // An optional tells a callback that never ran from one that ran with an amount of 0.
        std::optional<int32_t> granted;
        const Status status = ads.ShowAdsReward([&](int32_t amount) { granted = amount; },
                                                "video_reward_revive", c.autoLog);
        EXPECT_EQ(status, c.expected);
        std::vector<std::string> names = EventNames();
        // The log also holds other events, such as the session start, so only the fallback events
        // are compared.
        std::erase_if(names, [](const std::string& n) { return n.rfind("Monetize_", 0) != 0; });
        EXPECT_EQ(names, c.events);
        EXPECT_EQ(services_->mediation().IsShowing(),
                  status == Status::ShowVideoReward || status == Status::ShowInterstitialReward);
        RunSeconds(20.0f);  // every ad has ended by itself
        EXPECT_EQ(granted.has_value(), status == Status::ShowVideoReward);
    }
}

TEST_F(AdManagerTest, RewardArrivesOnlyAfterTheNetworkReportsIt) {
    MakeWorld(Settings(1, 1));
    world_->CreateObject("GameManager")->AddComponent<PlayerDataManager>();
    AdManager& ads = StartAds();
    RunSeconds(0.5f);
    // Any value other than -1 would do: it makes the reset that comes with the reward visible, and
    // shows that opening the ad alone does not cause it.
    ASSERT_EQ(store_.SetInt("NumberPlay", 4), engine::PrefStatus::Ok);
    int grants = 0;
    ASSERT_EQ(
        ads.ShowAdsReward([&](int32_t amount) { grants += amount; }, "video_reward_revive", true),
        Status::ShowVideoReward);
    RunSeconds(14.0f);  // opened and playing: no reward yet
    EXPECT_EQ(grants, 0);
    EXPECT_EQ(store_.GetInt("NumberPlay", 0), 4);
    // 14 s without a grant, then one by 15.5 s, so the reward is reported somewhere between the
    // two.
    RunSeconds(1.5f);
    EXPECT_EQ(grants, 1);
    EXPECT_EQ(store_.GetInt("NumberPlay", 0), -1);
    const std::vector<std::string> names = EventNames();
    // Taking the last three skips whatever was logged while starting up. The first two match the
    // pair that LogEventWatchVideo sends; one more event under the placement name follows.
    const std::vector<std::string> rewardEvents(names.end() - 3, names.end());
    EXPECT_EQ(rewardEvents, (std::vector<std::string>{"event_watch_video", "video_reward_revive",
                                                      "video_reward_revive"}));
    // The dismissed video is replaced at once.
    RunSeconds(0.1f);
    EXPECT_TRUE(ads.MaxMediation->IsLoadRewardedAd());
}

// A window's presenter keeps the ad up until the player closes it.
struct HeldAd final : engine::AdPresenter {
    // Only records that the ad is up and never closes it, so the test chooses the moment by
    // calling Close().
    void Begin(const engine::AdPresentation&) override { shown = true; }
    void End() override { shown = false; }
    bool shown = false;
};

TEST_F(AdManagerTest, RewardTakesEffectOnlyOnceTheAdHasClosed) {
    MakeWorld(Settings(1, 1));
    HeldAd presenter;
    services_->mediation().SetPresenter(&presenter);
    AdManager& ads = StartAds();
    RunSeconds(0.5f);
    int grants = 0;
    ASSERT_EQ(
        ads.ShowAdsReward([&](int32_t amount) { grants += amount; }, "video_reward_revive", true),
        Status::ShowVideoReward);
    // Well past the 15.5 s by which the self-closing video of the previous test had paid, so the
    // reward is being held back by the open ad alone.
    RunSeconds(20.0f);  // watched to the end, but still on screen
    EXPECT_TRUE(presenter.shown);
    EXPECT_EQ(grants, 0);
    services_->mediation().Close();
    RunSeconds(0.1f);
    EXPECT_EQ(grants, 1);
    // A second look after more time catches a reward that is paid twice for one viewing.
    RunSeconds(1.0f);
    EXPECT_EQ(grants, 1);

    // Closed before the end: nothing is granted, then or later.
    RunSeconds(0.5f);
    // Getting ShowVideoReward again also shows that the dismissed video has been replaced by now.
    ASSERT_EQ(
        ads.ShowAdsReward([&](int32_t amount) { grants += amount; }, "video_reward_revive", true),
        Status::ShowVideoReward);
    // Three seconds is far short of the point where the reward is earned. The 20 s after closing
    // would expose one that still arrived late, and the total stays at 1.
    RunSeconds(3.0f);
    services_->mediation().Close();
    RunSeconds(20.0f);
    EXPECT_EQ(grants, 1);
}

TEST_F(AdManagerTest, InterstitialReportsAttributionAndRevenue) {
    MakeWorld(Settings(1, 0));
    AdManager& ads = StartAds();
    RunSeconds(0.5f);
    ASSERT_TRUE(ads.ShowInterstitial("end_game", kAdKindInterstitial));
    RunSeconds(0.1f);
    // Clicked while the interstitial is still up; the 6 s that follow let it end, so the reload
    // checked last can happen.
    services_->mediation().Click(kInterUnit);
    RunSeconds(6.0f);
    std::vector<std::string> attribution;
    std::optional<LoggedEvent> revenue;
    for (const LoggedEvent& e : Events()) {
        // Attribution events are collected in order, impression before click. The revenue event is
        // looked for by name among the remaining channels.
        if (e.channel == "attribution") {
            attribution.push_back(e.name);
        } else if (e.name == "ad_impression_varnok") {
            revenue = e;
        }
    }
    EXPECT_EQ(attribution, (std::vector<std::string>{"event_interstitial_ad_impression",
                                                     "event_interstitial_ad_clicked"}));
    // Stops the test here if no revenue event was found, since the lines below dereference it.
    ASSERT_TRUE(revenue.has_value());
    EXPECT_EQ(revenue->params["ad_format"], "interstitial");
    EXPECT_EQ(revenue->params["placement"], "end_game");
    EXPECT_EQ(revenue->params["country_code"], "FR");
    EXPECT_EQ(revenue->params["ad_source"], "TestMediation");
    EXPECT_DOUBLE_EQ(revenue->params["value"].get<double>(), 0.006);
    EXPECT_TRUE(ads.MaxMediation->IsLoadInterstitial()) << "reloaded once dismissed";
}

TEST_F(AdManagerTest, FailedLoadsBackOffUpTo64Seconds) {
    for (int32_t attempt = 1; attempt <= 9; ++attempt) {
        // The delay doubles with each attempt and then stays flat: attempt 1 gives 2 s, attempt 5
        // gives 32 s, and attempts 6 to 9 all give 64 s.
        const float expected = attempt >= 6 ? 64.0f : float(1 << attempt);
        EXPECT_FLOAT_EQ(MaxMediationController::RetryDelaySeconds(attempt), expected) << attempt;
    }
    MakeWorld(Settings(0, 1));
    std::vector<double> failures;
    engine::EventToken token = services_->mediation().events().loadFailed.Subscribe(
        [&](const engine::AdInfo& info, const engine::AdError&) {
            // Rewarded ads load normally in this world, and the filter keeps the measured gaps to
            // interstitials even if another format reports a failure.
            if (info.format == engine::AdFormat::Interstitial) {
                failures.push_back(engine::Time::unscaledTimeAsDouble());
            }
        });
    AdManager& ads = StartAds();
    // The seven delays add up to 190 s, so 191 s covers the first failure and seven retries, while
    // the next retry would be another 64 s away.
    RunSeconds(2 + 4 + 8 + 16 + 32 + 64 + 64 + 1.0f, 0.05f);
    ASSERT_EQ(failures.size(), 8u);
    const double expected[] = {2, 4, 8, 16, 32, 64, 64};
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_NEAR(failures[i + 1] - failures[i], expected[i], 0.11) << "after failure " << i + 1;
    }
    // The attempt count keeps rising after the delay has reached its ceiling.
    EXPECT_EQ(ads.MaxMediation->interstitialRetryAttempt, 8);
    // The handler captures the local vector by reference, so it must be removed before the vector
    // goes out of scope.
    services_->mediation().events().loadFailed.Unsubscribe(token);
}

TEST_F(AdManagerTest, NotImplementedOperationsLogInsteadOfThrowing) {
    MakeWorld(Settings(1, 1));
    AdManager& ads = StartAds();
    ads.LoadInterstitial(kAdKindInterstitial, false);
    ads.OnBack();
    EXPECT_EQ(ads.GetBannerWidth(), 0.0f);
    EXPECT_EQ(ads.GetBannerHeight(), 0.0f);
    // One line for each of the four calls above; the count is taken before HideInterstitial runs.
    EXPECT_EQ(Logged("is not implemented"), 4);
    EXPECT_FALSE(ads.HideInterstitial(kAdKindInterstitial));
    bool closed = false;
    ads.RegisterInterstitialListener({}, [&] { closed = true; }, {}, {});
    // With kAdKindNone there is no ad to wait for: the call reports success and has run the closed
    // callback by the time it returns, so a caller that continues on close is not left hanging.
    EXPECT_TRUE(ads.ShowInterstitial("none", kAdKindNone));
    EXPECT_TRUE(closed);
}

TEST_F(AdManagerTest, FirstAppOpenAdShowsAtOnceAfterTheWaterfall) {
    engine::ServiceSettings s = Settings(1, 1);
    s.appOpenAds.sdkKey = "app-open-key";
    s.appOpenAds.loadLatencySeconds = 0.0f;
    // The first two units never fill and the third does, which gives exactly two "No fill" lines
    // before an ad arrives.
    s.appOpenAds.units = {{"ca-app-pub-1/1", engine::AdFormat::AppOpen, 0.0f},
                          {"ca-app-pub-1/2", engine::AdFormat::AppOpen, 0.0f},
                          {"ca-app-pub-1/3", engine::AdFormat::AppOpen, 1.0f}};
    MakeWorld(s);
    AppOpenAdManager& appOpen = AppOpenAdManager::Instance();
    services_->appOpenAds().Initialize(s.appOpenAds.sdkKey, "user");
    RunSeconds(0.1f);
    appOpen.LoadAd();
    RunSeconds(0.2f);
    EXPECT_EQ(Logged("Failed to load the ad. (reason: No fill)"), 2);
    // Nothing here asked for a show: the first ad to load opens by itself.
    EXPECT_TRUE(appOpen.isShowingAd);
    EXPECT_TRUE(appOpen.isFirtShow);
    RunSeconds(6.0f);  // dismissed: the waterfall restarts and the next ad waits for a return
    EXPECT_FALSE(appOpen.isShowingAd);
    EXPECT_FALSE(services_->appOpenAds().IsShowing());
    // The second ad is loaded but not on screen, unlike the first. A numberRequest of 2 fits the
    // two refused units that come before the one that fills.
    EXPECT_TRUE(appOpen.IsAdAvailable());
    EXPECT_EQ(appOpen.numberRequest, 2);
}

}  // namespace
}  // namespace brakko::test
