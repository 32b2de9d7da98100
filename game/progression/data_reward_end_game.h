// DataRewardEndGame: the end-of-match reward track, an ordered list of items each won after a
// number of won matches (or given as coins when already owned). Read from a data asset; the
// saved track index and win count live in PlayerDataManager. An entry whose NumberWin is below
// 1 is logged when the asset is checked and counts as 1, so progress always ends.
#pragma once

#include "engine/content/asset.h"
#include "game/vocabulary/enums.h"

#include <cstdint>
#include <vector>

namespace brakko {

struct RewardEndGame {
    TypeEquipment Type = TypeEquipment::HAT;
    int32_t Id = 0;                 // index into the icon list of its kind
    int32_t NumberWin = 1;          // wins needed, >= 1
    int32_t NumberCoinReplace = 0;  // coins given instead when the item is owned, >= 0
};

class DataRewardEndGame : public engine::Asset {
public:
    std::vector<RewardEndGame> Datas;

    // Wins needed for `reward`, at least 1 (a bad entry is logged once per call).
    static int32_t WinsNeeded(const RewardEndGame& reward);
};

}  // namespace brakko
