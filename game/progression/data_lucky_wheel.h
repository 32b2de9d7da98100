// DataLuckyWheel: the lucky wheel's catalogue: the daily allowance of video spins (the default
// of the stored count of video spins left today), one prize per 45-degree slot in slot order,
// and the spin-count track (items given after a number of spins). The content check keeps the
// wheel at exactly kSlotCount prizes.
#pragma once

#include "engine/content/asset.h"
#include "game/progression/data_reward_end_game.h"
#include "game/vocabulary/enums.h"

#include <cstdint>
#include <vector>

namespace brakko {

struct DataRewardLuckyWheel {
    TypeGift Type = TypeGift::GOLD;  // GOLD, HAT, SKIN or PET
    int32_t IdType = 0;              // item id of its kind
    int32_t Amount = 0;              // coins, for GOLD
    int32_t NumberCoinReplace = 0;   // coins given instead when the item is owned
};

class DataLuckyWheel : public engine::Asset {
public:
    // Used when the asset gives none, and by the saved data when no asset is set.
    static constexpr int32_t kDefaultNumberSpinDaily = 3;
    static constexpr int32_t kSlotCount = 8;

    int32_t NumberSpinDaily = kDefaultNumberSpinDaily;  // video spins a day, >= 0
    std::vector<DataRewardLuckyWheel> ListDataRewrds;
    std::vector<RewardEndGame> ListDataReceiveFrees;

    // A uniformly random slot index of ListDataRewrds; 0 when the list is empty.
    int32_t GetIdLuckyWheel() const;
};

}  // namespace brakko
