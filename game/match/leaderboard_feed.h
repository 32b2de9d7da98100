// The leaderboard's feed: the level's characters ranked by size (ScaleRatio, largest first), the
// top three as records, and the player's own place as a fourth record when it is not among them.
// Bots are named from the bot-name bag the first time the feed sees them in a match; the
// player's label is always "Player".
#pragma once

#include "engine/scene/object.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace brakko {

class Character;
class LevelState;
class PlayerDataManager;

inline constexpr const char* kPlayerLeaderboardName = "Player";
inline constexpr int32_t kLeaderboardTopRows = 3;

struct InfoElementLeaderboard {
    int32_t Rank = 1;  // 1-based place
    float Scale = 1.0f;
    std::string Name;
};

// "x1.5", "x2", "x1.26": at most two decimals, no trailing zeros.
std::string FormatLeaderboardScale(float scale);

class LeaderboardFeed {
public:
    // Fills `out` with the records of `level`'s living characters (during a match the dead are
    // out of the race; at its end `withFallen` ranks everyone who played); names of characters
    // that left the level are forgotten. Reuses `out`'s storage.
    void UpdateLeaderBoard(const LevelState& level, PlayerDataManager* names,
                           std::vector<InfoElementLeaderboard>& out, bool withFallen = false);

private:
    const std::string& NameOf(Character& c, PlayerDataManager* names);

    std::vector<std::pair<engine::Ref<Character>, std::string>> names_;
    std::vector<Character*> ranked_;  // reused between calls
};

}  // namespace brakko
