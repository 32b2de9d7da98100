/*
 * Checks which analytics events reach the log file and what is saved beside them. Gameplay events
 * pass only while GameService::BackendInitialized is set, and some are also held to one sending by
 * a saved flag. Ad revenue ignores that switch: each impression is logged, and its amount is added
 * to a saved total per format until the total or the date of the last report calls for a threshold
 * event. The switch and the fixed local time are shared by the whole process, so a test that
 * changes them can affect the next one.
 */
#include "game/services/analytics.h"
#include "game/services/analytics_revenue_ads.h"

#include "game/common/local_date_time.h"
#include "tests/game/match/game_manager_fixture.h"
#include "tests/game/services/services_fixture.h"

namespace brakko::test {
namespace {

class AnalyticsTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        MakeWorld(Settings(1, 1));
    }
    // Tests hand SetFixedLocalNow the address of a local variable, so the fixed time is withdrawn
    // here, before it can reach another test.
    void TearDown() override {
        SetFixedLocalNow(nullptr);
        ServicesTest::TearDown();
    }
};

TEST_F(AnalyticsTest, LevelEventsPadTheLevelToThreeDigits) {
    struct Case {
        int32_t level;
        const char* win;
        const char* lose;
    };
    // Three digits is a minimum width: 7 becomes 007, while 1234 keeps all four digits.
    for (const Case& c :
         {Case{7, "level_win_007", "level_lose_007"}, Case{123, "level_win_123", "level_lose_123"},
          Case{1234, "level_win_1234", "level_lose_1234"}}) {
        Analytics::LogEndGameWin(c.level);
        Analytics::LogEndGameLose(c.level);
        const std::vector<std::string> names = EventNames();
        // The log grows from case to case, so only its last two entries are compared, and indexing
        // them needs at least two.
        ASSERT_GE(names.size(), 2u);
        EXPECT_EQ(names[names.size() - 2], c.win);
        EXPECT_EQ(names.back(), c.lose);
    }
}

TEST_F(AnalyticsTest, OneTimeEventsAreSentOncePerInstallation) {
    // The first key sends both key events; later keys, and the rainbow's first, send nothing.
    for (int32_t level : {4, 5}) {
        Analytics::LogLevelCollectKeyTheFirst(level);
        Analytics::LogLevelCollectKeyTheSecond(level);
    }
    Analytics::LogLevelCollectRainBowTheFirst(6);
    Analytics::LogLevelCollectRainBowTheSecond(6);
    Analytics::LogLevelCollectRainBowTheSecond(7);
    Analytics::LogFirstLogJoystick();
    Analytics::LogFirstLogJoystick();
    EXPECT_EQ(EventNames(),
              (std::vector<std::string>{"collect_key_first_lvl_4", "collect_key_second_lvl_4",
                                        "collect_rain_bow_second_lvl_6", "first_use_joystik"}));
    // These saved flags are what stops a second sending. Their spelling is part of the saved data:
    // under a renamed key, an existing installation would send its event again.
    for (const char* flag : {"collect_key_the_first", "collect_key_the_second",
                             "collect_rain_bow_the_second", "first_use_joystik"}) {
        EXPECT_EQ(store_.GetInt(flag, 0), 1) << flag;
    }
}

TEST_F(AnalyticsTest, EventsAreDroppedUntilTheBackendIsInitialised) {
    GameService::BackendInitialized = false;
    Analytics::LogTapToPlay();
    Analytics::LogLevelCollectKeyTheFirst(1);
    Analytics::LogEventWatchVideo("video_reward_revive");
    EXPECT_TRUE(EventNames().empty());
    EXPECT_EQ(store_.GetInt("collect_key_the_first", 0), 0) << "the flag waits for a sent event";
    // Switching the backend on replays nothing. The events attempted before it are lost, which is
    // why only three are found below.
    GameService::BackendInitialized = true;
    Analytics::LogEventWatchVideo("video_reward_revive");
    const std::vector<LoggedEvent> events = Events();
    ASSERT_EQ(events.size(), 3u);  // session start, then the two
    EXPECT_EQ(events[1].name, "event_watch_video");
    EXPECT_EQ(events[1].params["watch_video"], "video_reward_revive");
    EXPECT_EQ(events[2].name, "video_reward_revive");
}

// The format text in this record does not choose the batch; the second argument of SendEvent does.
// A later test sends this same banner record as an interstitial.
ImpressionData Banner(double revenue) {
    return ImpressionData{"FR", "TestMediation", "00000000000000c3", "", revenue, "banner"};
}

std::vector<LoggedEvent> Thresholds(const std::vector<LoggedEvent>& events) {
    std::vector<LoggedEvent> out;
    for (const LoggedEvent& e : events) {
        if (e.name == "ad_impression_threshold") {
            out.push_back(e);
        }
    }
    return out;
}

TEST_F(AnalyticsTest, RevenueIsBatchedUntilItReachesTheMinimum) {
    GameService::BackendInitialized = false;  // revenue does not wait for the backend
    // A frozen clock keeps all three impressions on one day, so only the amount can trigger the
    // report, and it makes the saved report time exact.
    const LocalDateTime now{2024, 5, 10, 14, 30, 0};
    SetFixedLocalNow(&now);
    for (int i = 0; i < 3; ++i) {
        // The saved total goes 0.4, 0.8, then 1.2, where it is reported in one event and set back
        // to zero. The minimum therefore lies above 0.8 and no higher than 1.2.
        AnalyticsRevenueAds::SendEvent(Banner(0.4), AdFormat::banner);
        if (i < 2) {
            EXPECT_NEAR(store_.GetFloat("revenueAdbanner", 0.0f), 0.4 * (i + 1), 1e-6);
            EXPECT_TRUE(Thresholds(Events()).empty());
        }
    }
    const std::vector<LoggedEvent> events = Events();
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const LoggedEvent& e) { return e.name == "ad_impression_varnok"; }),
              3);
    const std::vector<LoggedEvent> reported = Thresholds(events);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NEAR(reported[0].params["value"].get<double>(), 1.2, 1e-6);
    EXPECT_EQ(reported[0].params["ad_format"], "banner");
    EXPECT_EQ(reported[0].params["ad_platform"], "applovin");
    EXPECT_EQ(reported[0].params["currency"], "USD");
    // The default of 1 makes a missing key fail, so the zero must really have been written.
    EXPECT_EQ(store_.GetFloat("revenueAdbanner", 1.0f), 0.0f);
    EXPECT_EQ(store_.GetString("time_login_check_rev"
                               "banner"),
              "2024-05-10T14:30:00");
    EXPECT_FALSE(store_.HasKey("revenueAdinterstitial")) << "formats batch separately";
}

TEST_F(AnalyticsTest, OldOrUnreadableReportTimesReportAtOnce) {
    struct Case {
        const char* stored;
        bool reported;
    };
    // Five past midnight separates a new calendar day from elapsed time: 23:59 is only six minutes
    // ago yet reports, while 00:01 on the same day does not.
    const LocalDateTime now{2024, 5, 10, 0, 5, 0};
    SetFixedLocalNow(&now);
    for (const Case& c : {Case{"2024-05-09T23:59:00", true}, Case{"2024-05-10T00:01:00", false},
                          Case{"yesterday", true}, Case{"", false}}) {
        SCOPED_TRACE(c.stored);
        std::filesystem::remove(dir_ / "analytics.log");
        MakeWorld(Settings(1, 1));
        // With an empty batch, the 0.01 sent below is far under the minimum, so only the saved
        // time can cause a report.
        ASSERT_EQ(store_.SetFloat("revenueAdinterstitial", 0.0f), engine::PrefStatus::Ok);
        ASSERT_EQ(store_.SetString("time_login_check_revinterstitial", c.stored),
                  engine::PrefStatus::Ok);
        AnalyticsRevenueAds::SendEvent(Banner(0.01), AdFormat::interstitial);
        EXPECT_EQ(Thresholds(Events()).size(), c.reported ? 1u : 0u);
    }
}

// The tap-to-play event of a real level start.
class TapToPlayTest : public GameManagerTest {};

TEST_F(TapToPlayTest, StartingALevelLogsTapToPlay) {
    const auto dir = std::filesystem::path(path_).parent_path();
    engine::ServiceSettings s;
    // Puts the analytics log in the same scratch folder as the preference file.
    s.dataFolder = dir.string();
    engine::ServicesSystem* services =
        world_.AddSystem(std::make_unique<engine::ServicesSystem>(s, &store_));
    GameService::BackendInitialized = true;
    GameManager& gm = StartGame();
    // The level appears some frames after the game starts, so this waits up to 120 frames, and the
    // assertion below stops the test before a null level is used.
    for (int i = 0; i < 120 && gm.CurrentLevelManager() == nullptr; ++i) {
        RunFrames(1);
    }
    ASSERT_NE(gm.CurrentLevelManager(), nullptr);
    gm.StartCurrentLevel();
    // This fixture does not derive from AnalyticsTest, so the shared switch is turned off here,
    // once the level start has logged its event.
    GameService::BackendInitialized = false;
    std::ifstream in(services->analytics().path());
    int taps = 0;
    for (std::string line; std::getline(in, line);) {
        // Each matching line adds one, so a level start that logged the event twice would fail
        // too.
        taps += line.find("\"event\":\"tap_to_play\"") != std::string::npos;
    }
    EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace brakko::test
