/*
 * Drives a LocalAdNetwork by hand through loads, shows, closes and banner refreshes, and checks
 * what it reports. Time moves only by the seconds passed to Tick, so long ads run without waiting,
 * and callbacks are queued until a Tick, so the checks on recorded calls come after one. Started
 * builds an initialized network with a Recorder attached, which turns callbacks into short text
 * lines. The remaining tests cover the stored install id and the absence of heap allocations in
 * steady frames.
 */
#include "engine/core/random.h"
#include "engine/prefs/pref_store.h"
#include "engine/services/install_id.h"
#include "engine/services/local_ad_network.h"
#include "engine/services/remote_config.h"

#include "tests/engine/services/services_test_support.h"
#include "tests/support/alloc_counter.h"

#include <regex>

namespace {

using engine::AdError;
using engine::AdErrorCode;
using engine::AdFormat;
using engine::AdInfo;
using engine::AdInitStatus;
using engine::AdNetworkSettings;
using engine::LocalAdNetwork;

const char* const kKey = "test-key_0123456789";
const char* const kInter = "00000000000000a1";
const char* const kReward = "00000000000000b2";
const char* const kBanner = "00000000000000c3";

AdNetworkSettings Settings(float fillRate, float latency) {
    AdNetworkSettings s;
    s.networkName = "TestNet";
    s.countryCode = "FR";
    s.fillRate = fillRate;
    s.loadLatencySeconds = latency;
    s.bannerRefreshSeconds = 10.0f;
    // Both lists are indexed by ad format: the first entry serves interstitials (5 s, 6 USD), the
    // second rewarded ads (15 s, 12 USD), the fourth banners and the fifth app-open ads. The
    // expected durations and revenues below are derived from these numbers.
    s.showSeconds = {5.0f, 15.0f, 10.0f, 0.0f, 4.0f};
    s.ecpmUsd = {6.0f, 12.0f, 8.0f, 0.5f, 3.0f};
    s.rewardLabel = "coins";
    s.rewardAmount = 2;
    // A negative fill rate makes the unit use the network-wide fillRate; the app-open test gives
    // each unit its own rate instead.
    s.units = {{kInter, AdFormat::Interstitial, -1.0f},
               {kReward, AdFormat::Rewarded, -1.0f},
               {kBanner, AdFormat::Banner, -1.0f}};
    return s;
}

// Everything a network reported, in order, as short lines ("loaded 00000000000000a1").
struct Recorder {
    std::vector<std::string> calls;
    std::vector<AdInfo> revenue;
    std::vector<AdError> errors;
    std::vector<engine::EventToken> tokens;

    // The subscribed lambdas hold this, so a Recorder must stay at the same address and stay alive
    // for as long as the network may fire events.
    explicit Recorder(engine::AdNetworkEvents& e) {
        // Builds one handler per event name. The name is captured as a bare pointer, which is
        // enough because the callers pass string literals.
        auto add = [this](const char* what) {
            return [this, what](const AdInfo& i) {
                calls.push_back(std::string(what) + " " + i.adUnit);
            };
        };
        auto addError = [this](const char* what) {
            return [this, what](const AdInfo& i, const AdError& err) {
                calls.push_back(std::string(what) + " " + i.adUnit);
                errors.push_back(err);
            };
        };
        tokens.push_back(e.initialized.Subscribe([this] { calls.push_back("initialized"); }));
        tokens.push_back(e.loaded.Subscribe(add("loaded")));
        tokens.push_back(e.loadFailed.Subscribe(addError("loadFailed")));
        tokens.push_back(e.displayed.Subscribe(add("displayed")));
        tokens.push_back(e.displayFailed.Subscribe(addError("displayFailed")));
        tokens.push_back(e.clicked.Subscribe(add("clicked")));
        tokens.push_back(e.hidden.Subscribe(add("hidden")));
        tokens.push_back(e.rewardReceived.Subscribe([this](const AdInfo& i,
                                                           const engine::AdReward& r) {
            calls.push_back("reward " + i.adUnit + " " + r.label + " " + std::to_string(r.amount));
        }));
        tokens.push_back(e.revenuePaid.Subscribe([this](const AdInfo& i) {
            calls.push_back("revenue " + i.adUnit);
            revenue.push_back(i);
        }));
    }
    bool Saw(const std::string& call) const {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
};

// The network must be declared before the recorder: members are constructed in declaration order,
// and the recorder subscribes to the network's events in its constructor. Both exist before
// Initialize, so no callback is missed.
struct Started {
    LocalAdNetwork net;
    Recorder rec;
    explicit Started(AdNetworkSettings s) : net(std::move(s)), rec(net.events()) {
        EXPECT_EQ(net.Initialize(kKey, "user-1"), AdInitStatus::Ok);
        // A tick of zero length delivers pending callbacks without using up any ad or load time.
        net.Tick(0.0f);
    }
    void Run(float seconds, float step = 0.1f) {
        // The small margin absorbs float rounding in the summed steps, which could otherwise add a
        // tick. Run(5.0f, 5.0f) is thus exactly one tick, and Run(1.9f) is 19 ticks of 0.1 s.
        for (float t = 0.0f; t < seconds - 1e-4f; t += step) {
            net.Tick(step);
        }
    }
};

TEST(LocalAdNetwork, FillRateDecidesEveryLoadOfEveryFormat) {
    struct Case {
        float fill;
        bool loads;
    } cases[] = {{1.0f, true}, {0.0f, false}};
    // Rates of 1 and 0 leave nothing to chance, so the outcome does not depend on the random
    // generator's state.
    for (const Case& c : cases) {
        Started s(Settings(c.fill, 0.0f));
        s.net.Load(AdFormat::Interstitial, kInter);
        s.net.Load(AdFormat::Rewarded, kReward);
        s.net.Tick(0.0f);
        EXPECT_EQ(s.net.IsReady(kInter), c.loads);
        EXPECT_EQ(s.net.IsReady(kReward), c.loads);
        EXPECT_EQ(s.rec.Saw(std::string("loaded ") + kInter), c.loads);
        EXPECT_EQ(s.rec.Saw(std::string("loadFailed ") + kReward), !c.loads);
        if (!c.loads) {
            // Both units failed to load, so there is one error for each.
            ASSERT_EQ(s.rec.errors.size(), 2u);
            EXPECT_EQ(s.rec.errors[0].code, AdErrorCode::NoFill);
            EXPECT_FALSE(s.rec.errors[0].message.empty());
        }
    }
}

TEST(LocalAdNetwork, FillRateBetweenIsDrawnFromTheEngineGenerator) {
    // The fixed seed makes the count repeatable. With 1000 draws at 0.3 the mean is 300 and the
    // standard deviation about 14.5, so the tolerance of 60 is roughly four deviations.
    engine::Random::Seed(7);
    Started s(Settings(0.3f, 0.0f));
    int filled = 0;
    for (int i = 0; i < 1000; ++i) {
        s.net.Load(AdFormat::Interstitial, kInter);
        s.net.Tick(0.0f);
        if (s.net.IsReady(kInter)) {
            ++filled;
            s.net.Show(kInter, "p");
            // One 5 s step covers the whole interstitial, which closes by itself because no
            // presenter is set. The unit is then free for the next load.
            s.Run(5.0f, 5.0f);
        }
    }
    EXPECT_NEAR(filled, 300, 60);
}

TEST(LocalAdNetwork, LoadTakesTheConfiguredLatencyOfUnscaledTime) {
    Started s(Settings(1.0f, 2.0f));
    s.net.Load(AdFormat::Interstitial, kInter);
    s.Run(1.9f);
    EXPECT_FALSE(s.net.IsReady(kInter));
    EXPECT_FALSE(s.rec.Saw(std::string("loaded ") + kInter));
    // The two runs add up to 2.1 s, just past the 2 s latency.
    s.Run(0.2f);
    EXPECT_TRUE(s.net.IsReady(kInter));
    EXPECT_TRUE(s.rec.Saw(std::string("loaded ") + kInter));
}

TEST(LocalAdNetwork, RewardedShowPaysAndRewardsOnlyWhenItsLengthHasRun) {
    Started s(Settings(1.0f, 0.0f));
    s.net.Load(AdFormat::Rewarded, kReward);
    s.net.Tick(0.0f);
    // Drops the callbacks from start-up and loading, so the full list can be compared with the
    // show's own sequence below.
    s.rec.calls.clear();
    s.net.Show(kReward, "video_reward_revive");
    EXPECT_TRUE(s.rec.calls.empty()) << "callbacks wait for the main loop";
    EXPECT_FALSE(s.net.IsReady(kReward)) << "a shown ad is used up";
    s.Run(14.8f);
    EXPECT_TRUE(s.net.IsShowing());
    EXPECT_FALSE(s.rec.Saw(std::string("reward ") + kReward + " coins 2"));
    // 14.8 s + 0.3 s = 15.1 s, just past the 15 s length of a rewarded ad.
    s.Run(0.3f);
    EXPECT_FALSE(s.net.IsShowing());
    // The order is part of the contract: payment follows display at once, and the reward arrives
    // before the ad is reported hidden.
    const std::vector<std::string> expected = {
        std::string("displayed ") + kReward, std::string("revenue ") + kReward,
        std::string("reward ") + kReward + " coins 2", std::string("hidden ") + kReward};
    EXPECT_EQ(s.rec.calls, expected);

    ASSERT_EQ(s.rec.revenue.size(), 1u);
    const AdInfo& paid = s.rec.revenue[0];
    EXPECT_EQ(paid.format, AdFormat::Rewarded);
    EXPECT_EQ(paid.networkName, "TestNet");
    EXPECT_EQ(paid.adUnit, kReward);
    EXPECT_EQ(paid.placement, "video_reward_revive");
    EXPECT_EQ(paid.countryCode, "FR");
    // The configured eCPM is the price of a thousand impressions, so a single one pays 12 / 1000 =
    // 0.012 USD.
    EXPECT_DOUBLE_EQ(paid.revenueUsd, 12.0 / 1000.0);
}

TEST(LocalAdNetwork, ClosingEarlyGivesNoReward) {
    Started s(Settings(1.0f, 0.0f));
    s.net.Load(AdFormat::Rewarded, kReward);
    s.net.Tick(0.0f);
    s.net.Show(kReward, "video_shop_skin");
    s.Run(10.0f);
    s.net.Close();
    // The ad was closed after 10 of its 15 seconds. Another 10 s would pass the full length if the
    // countdown were still running, so a late reward would show up here.
    s.Run(10.0f);
    EXPECT_TRUE(s.rec.Saw(std::string("hidden ") + kReward));
    EXPECT_FALSE(s.rec.Saw(std::string("reward ") + kReward + " coins 2"));
}

// Keeps the pointer given to Begin instead of a copy, so a test can watch the network update the
// presentation while the ad is up. End clears it, so shown may be read only between the two calls.
struct RecordingPresenter : engine::AdPresenter {
    const engine::AdPresentation* shown = nullptr;
    int begins = 0;
    int ends = 0;
    void Begin(const engine::AdPresentation& p) override {
        shown = &p;
        ++begins;
    }
    void End() override {
        shown = nullptr;
        ++ends;
    }
};

TEST(LocalAdNetwork, PresenterSeesTheCountdownAndTheAdWaitsForItsCloseButton) {
    Started s(Settings(1.0f, 0.0f));
    RecordingPresenter presenter;
    s.net.SetPresenter(&presenter);
    s.net.Load(AdFormat::Rewarded, kReward);
    s.net.Tick(0.0f);
    s.net.Show(kReward, "video_reward_booster");
    // Begin has already run inside Show, before any Tick, unlike the event callbacks.
    ASSERT_EQ(presenter.begins, 1);
    EXPECT_EQ(presenter.shown->format, AdFormat::Rewarded);
    EXPECT_EQ(presenter.shown->placement, "video_reward_booster");
    s.Run(5.0f);
    EXPECT_NEAR(presenter.shown->remainingSeconds, 10.0f, 0.05f);
    // That makes 16 s in total, past the 15 s length: the reward is earned, yet the ad stays up.
    // Without a presenter it would have closed itself by now.
    s.Run(11.0f);
    EXPECT_TRUE(presenter.shown->rewardEarned);
    EXPECT_TRUE(s.net.IsShowing()) << "with a window the player closes the ad";
    EXPECT_TRUE(s.rec.Saw(std::string("reward ") + kReward + " coins 2"));
    s.net.Close();
    // Close ends the presentation immediately, while the hidden callback waits for the next Tick.
    EXPECT_EQ(presenter.ends, 1);
    s.net.Tick(0.0f);
    EXPECT_TRUE(s.rec.Saw(std::string("hidden ") + kReward));
}

TEST(LocalAdNetwork, MisuseIsReportedThroughItsCallbacks) {
    // Built without Started, because the first load has to reach a network that is not yet
    // initialized.
    LocalAdNetwork net(Settings(1.0f, 0.0f));
    Recorder rec(net.events());
    net.Load(AdFormat::Interstitial, kInter);
    net.Tick(0.0f);
    ASSERT_EQ(rec.errors.size(), 1u);
    EXPECT_EQ(rec.errors[0].code, AdErrorCode::NotInitialized);

    EXPECT_EQ(net.Initialize("", "u"), AdInitStatus::InvalidKey);
    EXPECT_EQ(net.Initialize("bad key!", "u"), AdInitStatus::InvalidKey);
    // Rejected keys leave the network uninitialized, so a valid key is still accepted after them.
    EXPECT_EQ(net.Initialize(kKey, "u"), AdInitStatus::Ok);
    EXPECT_EQ(net.Initialize(kKey, "u"), AdInitStatus::AlreadyInitialized);

    rec.errors.clear();
    net.Show(kInter, "p");                                 // not loaded
    net.Load(AdFormat::Rewarded, kInter);                  // wrong format for the unit
    net.Load(AdFormat::Interstitial, "ffffffffffffffff");  // no such unit
    net.Tick(0.0f);
    // The three mistakes are reported together by one Tick, in the order the calls were made.
    ASSERT_EQ(rec.errors.size(), 3u);
    EXPECT_EQ(rec.errors[0].code, AdErrorCode::NotReady);
    EXPECT_EQ(rec.errors[1].code, AdErrorCode::UnknownUnit);
    EXPECT_EQ(rec.errors[2].code, AdErrorCode::UnknownUnit);
}

TEST(LocalAdNetwork, ClicksAndASecondShowWhileOneIsUp) {
    Started s(Settings(1.0f, 0.0f));
    s.net.Load(AdFormat::Interstitial, kInter);
    s.net.Load(AdFormat::Rewarded, kReward);
    s.net.Tick(0.0f);
    s.net.Show(kInter, "inter_level_end");
    s.net.Click(kInter);
    s.net.Show(kReward, "video_reward_speedup");
    s.net.Tick(0.0f);
    EXPECT_TRUE(s.rec.Saw(std::string("clicked ") + kInter));
    ASSERT_FALSE(s.rec.errors.empty());
    EXPECT_EQ(s.rec.errors.back().code, AdErrorCode::AlreadyShowing);
    EXPECT_TRUE(s.net.IsReady(kReward)) << "a refused show keeps the ad";
    s.Run(5.1f);
    EXPECT_TRUE(s.rec.Saw(std::string("hidden ") + kInter));
    // The interstitial ran its full 5 s, so this shows that the reward depends on the format and
    // not just on the length.
    EXPECT_FALSE(s.rec.Saw(std::string("reward ") + kInter + " coins 2"));
}

TEST(LocalAdNetwork, VisibleBannerIsPaidPerImpressionAndRefreshes) {
    Started s(Settings(1.0f, 0.5f));
    // No Load call is needed: asking for the banner starts its load, and it appears once the 0.5 s
    // latency has passed.
    s.net.ShowBanner(kBanner);
    EXPECT_FALSE(s.net.IsBannerVisible(kBanner)) << "nothing to draw before it loads";
    s.Run(0.6f);
    EXPECT_TRUE(s.net.IsBannerVisible(kBanner));
    ASSERT_EQ(s.rec.revenue.size(), 1u);
    EXPECT_EQ(s.rec.revenue[0].format, AdFormat::Banner);
    EXPECT_DOUBLE_EQ(s.rec.revenue[0].revenueUsd, 0.5 / 1000.0);
    // Brings the total to 11.2 s. The first impression came at about 0.5 s, so this leaves room
    // for the 10 s refresh interval and another 0.5 s load, but not for a third impression.
    s.Run(10.6f);
    EXPECT_EQ(s.rec.revenue.size(), 2u) << "refreshed after 10 s";
    s.net.HideBanner(kBanner);
    // Long enough for several refreshes, so a banner still running in the background would add
    // revenue.
    s.Run(30.0f);
    EXPECT_EQ(s.rec.revenue.size(), 2u) << "a hidden banner earns nothing";
    EXPECT_FALSE(s.net.IsBannerVisible(kBanner));
}

// The app-open network: three units tried in order until one fills, as the game's manager does.
TEST(LocalAdNetwork, AppOpenWaterfallFollowsEachUnitsFillRate) {
    const char* units[] = {"ca-app-pub-1/1", "ca-app-pub-1/2", "ca-app-pub-1/3"};
    struct Case {
        float fills[3];
        int loadedUnit;  // -1: none
        int attempts;
    } cases[] = {
        {{1.0f, 0.0f, 0.0f}, 0, 1},
        {{0.0f, 0.0f, 1.0f}, 2, 3},
        {{0.0f, 1.0f, 1.0f}, 1, 2},
        {{0.0f, 0.0f, 0.0f}, -1, 3},
    };
    for (const Case& c : cases) {
        // The network-wide rate of 0.5 is overridden by each unit's own 0 or 1, which keeps the
        // waterfall free of chance.
        AdNetworkSettings settings = Settings(0.5f, 0.25f);
        settings.networkName = "TestAppOpen";
        settings.units.clear();
        for (int i = 0; i < 3; ++i) {
            settings.units.push_back({units[i], AdFormat::AppOpen, c.fills[i]});
        }
        Started s(std::move(settings));
        int next = 0;
        int attempts = 0;
        auto loadNext = [&] {
            if (next < 3) {
                ++attempts;
                s.net.Load(AdFormat::AppOpen, units[next]);
            }
        };
        // Runs inside Tick and starts the next load from within the failure callback. With fills
        // {0, 0, 1}, units 0 and 1 fail and unit 2 loads on the third attempt. After the third
        // failure next is 3 and loadNext does nothing.
        auto failed = s.net.events().loadFailed.Subscribe([&](const AdInfo&, const AdError&) {
            ++next;
            loadNext();
        });
        loadNext();
        // Three loads of 0.25 s each, one after another, fit well within 2 s.
        s.Run(2.0f);
        EXPECT_EQ(attempts, c.attempts);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(s.net.IsReady(units[i]), i == c.loadedUnit) << "unit " << i;
        }
        if (c.loadedUnit >= 0) {
            s.net.Show(units[c.loadedUnit], "app_open");
            s.Run(4.1f);
            EXPECT_TRUE(s.rec.Saw(std::string("hidden ") + units[c.loadedUnit]));
            EXPECT_DOUBLE_EQ(s.rec.revenue.back().revenueUsd, 3.0 / 1000.0);
            EXPECT_EQ(s.rec.revenue.back().networkName, "TestAppOpen");
        }
        // The handler refers to locals that are destroyed before the network, so it is removed
        // while they still exist.
        s.net.events().loadFailed.Unsubscribe(failed);
    }
}

class InstallIdTest : public services_test::ScratchTest {};

TEST_F(InstallIdTest, MadeOnceFromTheSystemSourceAndKeptInTheStore) {
    std::string first;
    {
        // The inner scope destroys the first store before the file is opened again, so the id read
        // later has to come from disk.
        engine::PrefStore store;
        ASSERT_EQ(store.Open(Path("prefs.db")), engine::PrefStatus::Ok);
        first = engine::InstallId(store);
        EXPECT_EQ(store.GetString("install_id"), first);
    }
    // The pattern is a random UUID: the third group starts with the version digit 4 and the fourth
    // with the variant digit 8, 9, a or b.
    EXPECT_TRUE(std::regex_match(
        first, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")));
    engine::PrefStore again;
    ASSERT_EQ(again.Open(Path("prefs.db")), engine::PrefStatus::Ok);
    EXPECT_EQ(engine::InstallId(again), first);

    engine::PrefStore other;
    ASSERT_EQ(other.Open(Path("other.db")), engine::PrefStatus::Ok);
    engine::Random::Seed(1);
    const std::string a = engine::InstallId(other);
    (void)other.DeleteKey("install_id");
    // Seeding the game generator with the same value would repeat the id if it were drawn from
    // there, so two different ids show another source.
    engine::Random::Seed(1);
    EXPECT_NE(engine::InstallId(other), a) << "not the seeded game generator";
}

}  // namespace

namespace {

// Once the queue and the presentation hold their first texts, a frame of a showing ad and a
// loading unit allocates nothing, and neither does a frame of an idle remote configuration.
TEST(LocalAdNetwork, SteadyTicksAllocateNothing) {
    engine::RemoteConfigService remote(nullptr, engine::ServiceSettings{});
    remote.SetDefaults({{"config_show_item_powerup", int64_t{3}}});
    // The 30 s latency keeps the second load pending throughout the measured frames, which cover
    // just 100 * 0.01 = 1 s.
    Started s(Settings(1.0f, 30.0f));
    s.net.Load(AdFormat::Rewarded, kReward);
    s.Run(30.1f);
    s.net.Show(kReward, "video_reward_revive");
    s.net.Load(AdFormat::Interstitial, kInter);
    // Delivers the callbacks of the show before counting starts, since the recorder allocates when
    // it stores them.
    s.net.Tick(0.0f);
    const testsupport::AllocationScope scope;
    for (int i = 0; i < 100; ++i) {
        s.net.Tick(0.01f);
        remote.Tick();
    }
    EXPECT_EQ(scope.Count(), 0);
    // Confirms that the counted frames really had an ad on screen; an idle network would make a
    // zero count meaningless.
    EXPECT_TRUE(s.net.IsShowing());
}

}  // namespace
