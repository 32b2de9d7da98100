/*
 * Gives a reward's win count a floor: 5 stays 5, while 0 or -3 becomes 1 with a warning on each
 * call.
 */
#include "game/progression/data_reward_end_game.h"

#include "engine/core/log.h"

#include <string>

namespace brakko {

int32_t DataRewardEndGame::WinsNeeded(const RewardEndGame& reward) {
    if (reward.NumberWin >= 1) {
        return reward.NumberWin;
    }
    engine::LogWarning("reward track entry (Id " + std::to_string(reward.Id) + "): NumberWin " +
                       std::to_string(reward.NumberWin) + " is below 1; using 1");
    return 1;
}

}  // namespace brakko
