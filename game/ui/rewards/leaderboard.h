// The leaderboard widgets: a board row (ElementLeaderboard: "#2", "x1.5", name), the
// end-of-match row (ElementLeaderboardEndgame: "#1".."#3" then bare numbers, name, the place's
// coin prize), and the in-match board (UiLeaderBoardIngame): a small corner panel on normal
// levels, refreshed from the level's real characters twice a second while the match runs; its
// extra row shows the player's own place when it is outside the top three.
#pragma once

#include "engine/scene/component.h"
#include "game/match/leaderboard_feed.h"

#include <cstdint>
#include <vector>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace brakko {

class DataRewardLeaderBoard;

class ElementLeaderboard : public engine::Component {
public:
    engine::Ref<engine::Text> txtRank;
    engine::Ref<engine::Text> txtScale;
    engine::Ref<engine::Text> txtName;

    void SetLayout(const InfoElementLeaderboard& data);
};

class ElementLeaderboardEndgame : public engine::Component {
public:
    engine::Ref<engine::Text> txtRank;
    engine::Ref<engine::Text> txtName;
    engine::Ref<engine::Text> txtGold;

    // The prize of the place from `prizes` (none past its list).
    void SetLayout(const InfoElementLeaderboard& data, const DataRewardLeaderBoard* prizes);
    // "#1".."#3", then the bare number.
    static std::string RankText(int32_t rank);
};

class UiLeaderBoardIngame : public engine::Component {
public:
    static constexpr float kRefreshSeconds = 0.5f;

    engine::Ref<engine::GameObject> panel;  // shown only while a normal level is played
    std::vector<engine::Ref<ElementLeaderboard>> ListElementLeaderboards;
    engine::Ref<ElementLeaderboard> myElementLeaderboard;

    void SetLayout(const std::vector<InfoElementLeaderboard>& listLeaderBoards);
    void Update() override;
    // The current records (the last refresh).
    const std::vector<InfoElementLeaderboard>& Records() const { return records_; }

private:
    LeaderboardFeed feed_;
    std::vector<InfoElementLeaderboard> records_;
    float refreshIn_ = 0.0f;
};

}  // namespace brakko
