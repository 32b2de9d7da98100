/*
 * Decides what a reward or wheel spin gives and when the next is allowed, working on the values
 * the data manager stores. The caller passes in the current time, so no clock is read here. The
 * free spin waits for a number of elapsed seconds, while video spins return with a new calendar
 * date. An unusable stored time resolves in the player's favour. Grants add to a tally that lives
 * as long as the process.
 */
#include "game/progression/reward_state.h"

#include "engine/core/log.h"
#include "game/progression/data_lucky_wheel.h"
#include "game/progression/player_data_manager.h"
#include "game/progression/profile.h"

#include <algorithm>
#include <string>

namespace brakko {
namespace {

// Turns a local time into one count of seconds so that two can be subtracted across midnight or a
// month's end; 02:30:05 adds 9005 to the day's start.
int64_t SecondsOf(const LocalDateTime& t) {
    return DaysFromCivil(t.year, t.month, t.day) * 86400 + int64_t{t.hour} * 3600 +
           int64_t{t.minute} * 60 + t.second;
}

}  // namespace

RewardTally& RewardsThisRun() {
    static RewardTally tally;
    return tally;
}

ItemGrant GrantItem(PlayerDataManager& data, Profile& profile, TypeEquipment kind, int32_t id,
                    int32_t coinReplace, std::string_view source) {
    // Ownership must be read before unlocking, since afterwards a new item would look already
    // owned and be paid out as well.
    if (data.GetUnlockSkin(kind, id)) {
        // A negative replacement value would otherwise take coins from the player.
        const int32_t coins = std::max(coinReplace, 0);
        profile.AddGold(coins, source, false);
        ++RewardsThisRun().itemsPaidAsCoins;
        return {false, coins};
    }
    data.SetUnlockSkin(kind, id);
    ++RewardsThisRun().itemsGranted;
    return {true, 0};
}

bool WheelPrizeKind(TypeGift gift, TypeEquipment& out) {
    switch (gift) {
        case TypeGift::HAT:
            out = TypeEquipment::HAT;
            return true;
        case TypeGift::SKIN:
            out = TypeEquipment::SKIN;
            return true;
        case TypeGift::PET:
            out = TypeEquipment::PET;
            return true;
        default:
            return false;
    }
}

int64_t FreeSpinSecondsLeft(const PlayerDataManager& data, const LocalDateTime& now) {
    if (data.GetFreeSpin()) {
        return 0;
    }
    // Once the flag is false, the stored time alone decides. The cooldown is 25200 seconds, so a
    // spin at 08:00 asked about at 10:30 has used 9000 and leaves 16200.
    const std::string stored = data.GetTimeLoginSpinFreeWheel();
    LocalDateTime spun;
    if (!ParseDateTime(stored, spun)) {
        engine::LogWarning("lucky wheel: the saved free-spin time '" + stored +
                           "' is missing or unreadable; the free spin is available");
        return 0;
    }
    const int64_t since = SecondsOf(now) - SecondsOf(spun);
    // A clock set back would otherwise stretch the wait beyond the full cooldown.
    if (since < 0) {
        engine::LogWarning("lucky wheel: the saved free-spin time " + stored +
                           " is in the future; the free spin is available");
        return 0;
    }
    return std::max<int64_t>(kFreeSpinCooldownSeconds - since, 0);
}

// Both writes are needed: the flag without a readable time leaves the spin available.
void TakeFreeSpin(PlayerDataManager& data, const LocalDateTime& now) {
    data.SetFreeSpin(false);
    data.SetTimeLoginSpinFreeWheel(now);
}

// Last refilled at 23:50, a call at 00:10 refills again; one at 00:10 and the next at 23:50 the
// same day does not.
bool RefillDailyVideoSpins(PlayerDataManager& data, const DataLuckyWheel* wheel,
                           const LocalDateTime& now) {
    const std::string stored = data.GetTimeLoginSpinVideo();
    LocalDateTime last;
    bool refill = true;
    if (!ParseDateTime(stored, last)) {
        if (!stored.empty()) {
            engine::LogWarning("lucky wheel: the saved video-spin day '" + stored +
                               "' is unreadable; the daily video spins are refilled");
        }
    } else if (SecondsOf(last) > SecondsOf(now)) {
        engine::LogWarning("lucky wheel: the saved video-spin day " + stored +
                           " is in the future; the daily video spins are refilled");
    } else {
        // A new calendar day, not 24 hours later.
        refill = DaysFromCivil(last.year, last.month, last.day) <
                 DaysFromCivil(now.year, now.month, now.day);
    }
    if (!refill) {
        return false;
    }
    const int32_t daily = wheel != nullptr ? std::max(wheel->NumberSpinDaily, 0)
                                           : DataLuckyWheel::kDefaultNumberSpinDaily;
    data.SetNumberWatchDailyVideo(daily);
    data.SetTimeLoginSpinVideo(now);
    return true;
}

int32_t VideoSpinsLeft(PlayerDataManager& data) {
    const int32_t left = data.GetNumberWatchDailyVideo();
    if (left < 0) {
        engine::LogWarning("lucky wheel: the saved video spins left (" + std::to_string(left) +
                           ") are negative; read as 0");
        return 0;
    }
    return left;
}

int32_t SpinsMade(const PlayerDataManager& data) {
    const int32_t spins = data.GetNumberWatchVideoSpin();
    if (spins < 0) {
        engine::LogWarning("lucky wheel: the saved spin count (" + std::to_string(spins) +
                           ") is negative; read as 0");
        return 0;
    }
    return spins;
}

// 5 spins give 0.25; 30 give 1.5, cut to 1.
float SpinTrackFraction(int32_t spins) {
    return std::clamp(float(spins) / float(kSpinTrackLength), 0.0f, 1.0f);
}

void SetupNextReward(PlayerDataManager& data) {
    data.SetProcessReceiveRewardEndGame(0);
    // A negative stored index restarts from 0 and so becomes 1; the largest int32 stays put, as
    // adding 1 would overflow.
    const int32_t index = std::max(data.GetCurrentIndexRewardEndGame(), 0);
    data.SetCurrentIndexRewardEndGame(index < INT32_MAX ? index + 1 : index);
}

}  // namespace brakko
