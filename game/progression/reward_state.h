// Reward state: the saved rules of the lucky wheel, the reward track and item grants, apart from
// any screen. Every item grant goes through SetUnlockSkin (which also wears it); an item already
// owned pays its coin value instead. A saved wheel time or count that is missing, malformed or in
// the future reads as absent, and that is logged. Main thread only.
#pragma once

#include "game/common/local_date_time.h"
#include "game/vocabulary/enums.h"

#include <cstdint>
#include <string_view>

namespace brakko {

class DataLuckyWheel;
class PlayerDataManager;
class Profile;
struct DataRewardLuckyWheel;

inline constexpr int64_t kFreeSpinCooldownSeconds = 7 * 3600;
// Spins that fill the spin-count bar.
inline constexpr int32_t kSpinTrackLength = 20;

// What the rewards gave in this run, for the headless summary.
struct RewardTally {
    int64_t itemsGranted = 0;  // new items unlocked by a reward
    int64_t itemsPaidAsCoins = 0;
    int64_t trackItemsGivenUp = 0;
    int64_t chestsOpened = 0;
    int64_t spins = 0;
};
RewardTally& RewardsThisRun();

struct ItemGrant {
    bool unlocked = false;  // the item was new: unlocked and worn
    int32_t coins = 0;      // paid instead, when it was owned
};

// Unlocks and wears `id` of `kind`, or pays `coinReplace` coins (labelled `source`) when it is
// already owned.
ItemGrant GrantItem(PlayerDataManager& data, Profile& profile, TypeEquipment kind, int32_t id,
                    int32_t coinReplace, std::string_view source);

// The equipment kind of a wheel prize; false for coins and kinds the wheel does not grant.
bool WheelPrizeKind(TypeGift gift, TypeEquipment& out);

// Seconds left of the free spin's cooldown at `now`: 0 while the free spin was never used or
// the stored spin time is absent, unreadable or in the future (logged).
int64_t FreeSpinSecondsLeft(const PlayerDataManager& data, const LocalDateTime& now);
inline bool FreeSpinAvailable(const PlayerDataManager& data, const LocalDateTime& now) {
    return FreeSpinSecondsLeft(data, now) <= 0;
}
// Takes the free spin: marks it used and stores `now` as its time.
void TakeFreeSpin(PlayerDataManager& data, const LocalDateTime& now);

// On the first call of a new calendar day (or with no readable stored day, or one in the
// future, logged) the video spins are refilled to the daily allowance and `now` is stored.
// True when it refilled.
bool RefillDailyVideoSpins(PlayerDataManager& data, const DataLuckyWheel* wheel,
                           const LocalDateTime& now);
// Video spins left today, never below 0 (a negative stored count is logged and read as 0).
int32_t VideoSpinsLeft(PlayerDataManager& data);
// Total spins made, never below 0 (a negative stored count is logged and read as 0).
int32_t SpinsMade(const PlayerDataManager& data);
// The spin bar's fill: spins / kSpinTrackLength, at most 1.
float SpinTrackFraction(int32_t spins);

// The track moves on: the stored win count back to 0 and the track index one further.
void SetupNextReward(PlayerDataManager& data);

}  // namespace brakko
