// The saved rules of the wheel and the track over a real preference file: the free spin on a
// fresh install, its 7-hour cooldown across a restart, the video allowance refilled on a new
// calendar day (not 24 hours later), bad or future saved times read as absent and logged, the
// spin bar capped, owned items paid as coins, and the track moving on.
#include "game/progression/reward_state.h"
#include "game/progression/data_lucky_wheel.h"
#include "game/progression/profile.h"
#include "tests/game/progression/saved_data_fixture.h"

#include "engine/prefs/player_prefs.h"

namespace brakko::test {
namespace {

LocalDateTime At(int day, int hour, int minute, int second = 0) {
    return LocalDateTime{2026, 3, day, hour, minute, second};
}

class RewardStateTest : public SavedDataTest {
protected:
    void TearDown() override {
        SetFixedLocalNow(nullptr);
        SavedDataTest::TearDown();
    }
};

TEST_F(RewardStateTest, FreeSpinIsReadyOnAFreshInstallThenWaitsSevenHoursAcrossARestart) {
    EXPECT_TRUE(FreeSpinAvailable(*data_, At(10, 12, 0)));
    TakeFreeSpin(*data_, At(10, 12, 0));
    EXPECT_EQ(FreeSpinSecondsLeft(*data_, At(10, 12, 0, 3)), 7 * 3600 - 3);
    RestartStore();
    PlayerDataManager& after = NewDataManager();
    EXPECT_FALSE(FreeSpinAvailable(after, At(10, 18, 59, 59)));
    EXPECT_EQ(FreeSpinSecondsLeft(after, At(10, 18, 59, 59)), 1);
    EXPECT_TRUE(FreeSpinAvailable(after, At(10, 19, 0)));
    // Across midnight the count goes on.
    TakeFreeSpin(after, At(10, 22, 0));
    EXPECT_EQ(FreeSpinSecondsLeft(after, At(11, 1, 0)), 4 * 3600);
}

TEST_F(RewardStateTest, ASavedSpinTimeThatIsUnreadableOrInTheFutureReadsAsAbsent) {
    struct Case {
        const char* stored;
        const char* logged;
    };
    for (const Case& c : {Case{"", "missing or unreadable"}, Case{"yesterday", "unreadable"},
                          Case{"2026-03-10T13:00:00", "in the future"}}) {
        SCOPED_TRACE(c.stored);
        data_->SetFreeSpin(false);
        engine::PlayerPrefs::SetString("TimeSpinFreeWheel", c.stored);
        log_.lines.clear();
        EXPECT_TRUE(FreeSpinAvailable(*data_, At(10, 12, 0)));
        EXPECT_EQ(Logged("warning", c.logged), 1);
    }
}

TEST_F(RewardStateTest, VideoSpinsRefillOnANewCalendarDayNotTwentyFourHoursLater) {
    DataLuckyWheel wheel;
    wheel.NumberSpinDaily = 3;
    EXPECT_TRUE(RefillDailyVideoSpins(*data_, &wheel, At(10, 23, 30))) << "nothing stored yet";
    data_->SetNumberWatchDailyVideo(0);
    EXPECT_FALSE(RefillDailyVideoSpins(*data_, &wheel, At(10, 23, 59)));
    EXPECT_EQ(VideoSpinsLeft(*data_), 0);
    EXPECT_TRUE(RefillDailyVideoSpins(*data_, &wheel, At(11, 0, 5)))
        << "35 minutes later, a new day";
    EXPECT_EQ(VideoSpinsLeft(*data_), 3);
    data_->SetNumberWatchDailyVideo(1);
    EXPECT_FALSE(RefillDailyVideoSpins(*data_, &wheel, At(11, 23, 0)));
    EXPECT_EQ(VideoSpinsLeft(*data_), 1);

    // A saved day in the future (the clock was put back) refills, logged.
    engine::PlayerPrefs::SetString("TimeLoginSpinVideo", "2026-03-20T08:00:00");
    data_->SetNumberWatchDailyVideo(0);
    EXPECT_TRUE(RefillDailyVideoSpins(*data_, &wheel, At(12, 9, 0)));
    EXPECT_EQ(Logged("warning", "in the future"), 1);
    EXPECT_EQ(VideoSpinsLeft(*data_), 3);
}

TEST_F(RewardStateTest, NegativeSavedCountsReadAsZeroAndTheSpinBarIsCappedAtTwentySpins) {
    data_->SetNumberWatchVideoSpin(-4);
    data_->SetNumberWatchDailyVideo(-1);
    EXPECT_EQ(SpinsMade(*data_), 0);
    EXPECT_EQ(VideoSpinsLeft(*data_), 0);
    EXPECT_EQ(Logged("warning", "negative"), 2);
    EXPECT_FLOAT_EQ(SpinTrackFraction(5), 0.25f);
    EXPECT_FLOAT_EQ(SpinTrackFraction(20), 1.0f);
    EXPECT_FLOAT_EQ(SpinTrackFraction(25), 1.0f);
}

TEST_F(RewardStateTest, ANewItemIsUnlockedAndWornAnOwnedOnePaysItsCoins) {
    Profile profile(*data_);
    const int32_t gold = profile.GetGold();
    const ItemGrant first = GrantItem(*data_, profile, TypeEquipment::HAT, 5, 300, "lucky_wheel");
    EXPECT_TRUE(first.unlocked);
    EXPECT_TRUE(data_->GetUnlockSkin(TypeEquipment::HAT, 5));
    EXPECT_EQ(data_->GetIdEquipSkin(TypeEquipment::HAT), 5);
    EXPECT_EQ(profile.GetGold(), gold);
    const ItemGrant again = GrantItem(*data_, profile, TypeEquipment::HAT, 5, 300, "lucky_wheel");
    EXPECT_FALSE(again.unlocked);
    EXPECT_EQ(again.coins, 300);
    EXPECT_EQ(profile.GetGold(), gold + 300);
}

TEST_F(RewardStateTest, TheTrackMovesOnWithItsWinCountBackToZero) {
    data_->SetCurrentIndexRewardEndGame(2);
    data_->SetProcessReceiveRewardEndGame(3);
    SetupNextReward(*data_);
    EXPECT_EQ(data_->GetCurrentIndexRewardEndGame(), 3);
    EXPECT_EQ(data_->GetProcessReceiveRewardEndGame(), 0);
}

}  // namespace
}  // namespace brakko::test
