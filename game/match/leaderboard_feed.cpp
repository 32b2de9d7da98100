#include "game/match/leaderboard_feed.h"

#include "game/arena/level_state.h"
#include "game/characters/character.h"
#include "game/progression/player_data_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace brakko {

std::string FormatLeaderboardScale(float scale) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.2f", double(std::round(scale * 100.0f) / 100.0f));
    std::string digits = text;
    while (!digits.empty() && digits.back() == '0') {
        digits.pop_back();
    }
    if (!digits.empty() && digits.back() == '.') {
        digits.pop_back();
    }
    return "x" + digits;
}

const std::string& LeaderboardFeed::NameOf(Character& c, PlayerDataManager* names) {
    for (const auto& [who, name] : names_) {
        if (who.Get() == &c) {
            return name;
        }
    }
    std::string name = c.IsPlayer()       ? std::string(kPlayerLeaderboardName)
                       : names != nullptr ? names->GetName()
                                          : std::string("Bot");
    names_.emplace_back(&c, std::move(name));
    return names_.back().second;
}

void LeaderboardFeed::UpdateLeaderBoard(const LevelState& level, PlayerDataManager* names,
                                        std::vector<InfoElementLeaderboard>& records,
                                        bool withFallen) {
    // Names of characters no longer in the level go (a new level, pooled bots).
    std::erase_if(names_, [&](const auto& entry) {
        Character* c = entry.first.Get();
        return c == nullptr || std::none_of(level.Characters().begin(), level.Characters().end(),
                                            [c](const auto& r) { return r.Get() == c; });
    });
    ranked_.clear();
    for (const engine::Ref<Character>& ref : level.Characters()) {
        Character* c = ref.Get();
        if (c != nullptr && (withFallen || c->IsAlive())) {
            ranked_.push_back(c);
        }
    }
    // Stable and in place (a level holds a few dozen characters): std::stable_sort would take
    // a buffer from the heap on every frame the board updates.
    for (size_t i = 1; i < ranked_.size(); ++i) {
        Character* moving = ranked_[i];
        size_t j = i;
        for (; j > 0 && moving->ScaleRatio() > ranked_[j - 1]->ScaleRatio(); --j) {
            ranked_[j] = ranked_[j - 1];
        }
        ranked_[j] = moving;
    }
    // Rows are rewritten in place, so their names keep their storage from frame to frame.
    size_t rows = 0;
    for (size_t i = 0; i < ranked_.size(); ++i) {
        Character& c = *ranked_[i];
        if (int32_t(i) < kLeaderboardTopRows || c.IsPlayer()) {
            if (rows == records.size()) {
                records.emplace_back();
            }
            InfoElementLeaderboard& row = records[rows++];
            row.Rank = int32_t(i) + 1;
            row.Scale = c.ScaleRatio();
            row.Name = NameOf(c, names);
        }
        if (int32_t(i) >= kLeaderboardTopRows && c.IsPlayer()) {
            break;
        }
    }
    records.resize(rows);
}

}  // namespace brakko
