/*
 * Checks the small shared helpers: time and date text, the random gold reward, the new-day test,
 * the object pool and the logger. Several of these work on state outside the test: the random
 * seed, the fixed local time and the plugged crash sink. Tests set that state before the calls
 * that depend on it, and the time and the sink are reset with null afterwards. Expected results
 * are mostly tables of literal inputs and outputs, so a change in format shows up as an exact
 * difference.
 */
#include "game/common/helper.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "game/common/local_date_time.h"
#include "game/common/logger.h"
#include "game/common/object_pooling.h"
#include "engine/core/random.h"
#include "tests/game/log_capture.h"

namespace brakko {
namespace {

TEST(Helper, FormatTime) {
    struct Case {
        int32_t first, second;
        bool special;
        const char* time;
        const char* hourMinute;
    };
    // The flag swaps the colon form for letter suffixes, and the second formatter labels the same
    // two numbers as hours and minutes: 5, 7 gives "05M 07S" from one and "05H 07M" from the
    // other. Two digits is a minimum width, so 100 keeps its three digits.
    const Case cases[] = {
        {5, 7, false, "05:07", "05:07"},         {5, 7, true, "05M 07S", "05H 07M"},
        {12, 30, false, "12:30", "12:30"},       {3, 4, true, "03M 04S", "03H 04M"},
        {9, 10, false, "09:10", "09:10"},        {0, 0, false, "00:00", "00:00"},
        {100, 59, true, "100M 59S", "100H 59M"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        EXPECT_EQ(Helper::FormatTime(c.first, c.second, c.special), c.time);
        EXPECT_EQ(Helper::FormatTimeIgnorSecond(c.first, c.second, c.special), c.hourMinute);
    }
    // The buffer form truncates instead of overrunning.
    char small[4];
    // "12:30" needs six bytes with its terminator. Four bytes leave room for three characters, and
    // the result is the length written, 3, not the full length of 5.
    EXPECT_EQ(Helper::FormatTime(12, 30, false, small, sizeof(small)), 3u);
    EXPECT_STREQ(small, "12:");
}

TEST(Helper, GoldRewardCoversOneHundredTo249) {
    engine::Random::Seed(17);
    // The slots run from 0 to 249 so the reward itself is the index. The range checks are ASSERTs
    // because a value outside them must not reach seen[gold].
    std::vector<int> seen(250, 0);
    // With 150 possible rewards, 20000 draws give about 133 hits each if spread evenly, enough for
    // both ends to turn up.
    for (int i = 0; i < 20000; ++i) {
        int32_t gold = Helper::GetRandomGoldReward();
        ASSERT_GE(gold, 100);
        ASSERT_LE(gold, 249);
        ++seen[gold];
    }
    EXPECT_GT(seen[100], 0);
    EXPECT_GT(seen[249], 0);
}

// Fixes LocalNow for one test.
class FixedNow {
public:
    explicit FixedNow(const LocalDateTime& now) { SetFixedLocalNow(&now); }
    // Runs on scope exit, so the time is released even when a failed ASSERT leaves the test early.
    ~FixedNow() { SetFixedLocalNow(nullptr); }
};

TEST(Helper, CheckNewDayCountsCalendarDaysFromMidnight) {
    // Half past midnight separates calendar days from elapsed time: a save from 23:59:59 the
    // evening before is about half an hour old and must still count as a new day.
    FixedNow now({2024, 3, 1, 0, 30, 0});
    struct Case {
        const char* saved;
        bool newDay;
    };
    // Text that is not a valid date and time counts as a new day, which includes a space in place
    // of the T and an hour of 24.
    const Case cases[] = {
        {"2024-03-01T00:00:00", false},  // earlier today
        {"2024-03-01T00:29:59", false},
        {"2024-03-01T23:00:00", false},  // later today
        {"2024-03-02T08:00:00", false},  // the future
        {"2024-02-29T23:59:59", true},   // yesterday, leap day
        {"2024-02-29T00:00:00", true},
        {"2023-12-31T12:00:00", true},
        {"", true},
        {"yesterday", true},
        {"2024-02-30T10:00:00", true},  // no such date
        {"2024-03-01 00:00:00", true},
        {"2024-03-01T24:00:00", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        EXPECT_EQ(Helper::CheckNewDay(c.saved, false), c.newDay);
        EXPECT_EQ(Helper::CheckNewDay(c.saved, true), c.newDay);
    }
}

TEST(Helper, DeviceTimeTextRoundTrips) {
    LocalDateTime now = LocalNow();
    const std::string text = FormatDateTime(now);
    LocalDateTime read;
    ASSERT_TRUE(ParseDateTime(text, read)) << text;
    EXPECT_EQ(read, now);
    FixedNow fixed(now);  // so a midnight between the two reads cannot flip the answer
    EXPECT_FALSE(Helper::CheckNewDay(text, false));  // a save made now is not a new day
    EXPECT_EQ(FormatDateTime({2024, 2, 29, 7, 5, 9}), "2024-02-29T07:05:09");
}

TEST(Helper, UpgradePlacementFillsThePattern) {
    EXPECT_EQ(Helper::UpgradePlacement("Size"), "video_reward_upgrade_Size");
    EXPECT_STREQ(Helper::video_reward_x3_gold_end_game, "video_x3_gold_end_game");
}

TEST(ObjectPooling, LastStoredComesOutFirstAndEmptyGivesNull) {
    int a = 1, b = 2;
    ObjectPooling<int*> pool(4);
    EXPECT_EQ(pool.New(), nullptr);
    EXPECT_FALSE(pool.IsStackPoolNull());  // inverted: false when empty
    pool.Store(&a);
    pool.Store(&b);
    EXPECT_TRUE(pool.IsStackPoolNull());
    EXPECT_EQ(pool.Count(), 2u);
    EXPECT_EQ(pool.New(), &b);
    EXPECT_EQ(pool.New(), &a);
    EXPECT_EQ(pool.New(), nullptr);
    // One item goes back in first, so the zero count below comes from RemovePool and not from the
    // earlier New calls.
    pool.Store(&a);
    pool.RemovePool();
    EXPECT_EQ(pool.Count(), 0u);
}

// Copies each view into its own string, since the viewed text may be gone by the time the test
// compares.
class RecordingCrashSink : public CrashReportSink {
public:
    void AddLog(std::string_view message) override { logs.emplace_back(message); }
    void RecordError(std::string_view error) override { errors.emplace_back(error); }
    void SetCustomKey(std::string_view key, std::string_view value) override {
        keys.emplace_back(std::string(key) + "=" + std::string(value));
    }
    std::vector<std::string> logs, errors, keys;
};

TEST(Logger, ReachesTheEngineLogAndThePluggedCrashSink) {
    test::LogCapture log;
    // Logged with no sink plugged, so it must appear in the engine log but not in sink.logs.
    Logger::Log("before sink");
    RecordingCrashSink sink;
    Logger::SetCrashReportSink(&sink);
    Logger::Log("level 3 loaded");
    Logger::LogError("bad_alloc");
    Logger::SetCustomKey("level", "level: 2");
    // The logger was given the address of a local, so it is unplugged before the sink goes out of
    // scope.
    Logger::SetCrashReportSink(nullptr);
    DebugCustom::Log("ignored", 1, 2.0);
    DebugCustom::LogColor("ignored", "red");
    EXPECT_EQ(log.lines, (std::vector<std::string>{"info:before sink", "info:level 3 loaded",
                                                   "error:bad_alloc"}));
    EXPECT_EQ(sink.logs, (std::vector<std::string>{"level 3 loaded"}));
    EXPECT_EQ(sink.errors, (std::vector<std::string>{"bad_alloc"}));
    EXPECT_EQ(sink.keys, (std::vector<std::string>{"level=level: 2"}));
}

}  // namespace
}  // namespace brakko
