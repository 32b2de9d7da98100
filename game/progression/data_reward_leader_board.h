// DataRewardLeaderBoard: the coin prize of each end-of-match leaderboard place (first, second,
// third and on). A place past the list earns nothing.
#pragma once

#include "engine/content/asset.h"

#include <cstdint>
#include <vector>

namespace brakko {

class DataRewardLeaderBoard : public engine::Asset {
public:
    std::vector<int32_t> ListRewardGolds;

    // The prize of `place` (0 is first); 0 past the list.
    int32_t RewardOf(int32_t place) const {
        return place >= 0 && size_t(place) < ListRewardGolds.size() ? ListRewardGolds[size_t(place)]
                                                                    : 0;
    }
};

}  // namespace brakko
