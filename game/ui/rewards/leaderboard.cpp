/*
 * Writes leaderboard records into text rows and runs the in-match board. On each frame
 * UiLeaderBoardIngame::Update decides whether the board belongs on screen; while it does, a timer
 * lets the feed refill records_ and SetLayout hand the records to the rows by index. Rows without
 * a record are hidden, and the end-of-match row looks up its prize by rank.
 */
#include "game/ui/rewards/leaderboard.h"

#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "game/match/game_manager.h"
#include "game/match/level_manager.h"
#include "game/progression/data_reward_leader_board.h"
#include "game/progression/player_data_manager.h"

#include <string>

namespace brakko {
namespace {

void SetText(engine::Ref<engine::Text>& text, const std::string& value) {
    // Rows are laid out again twice a second, so a text that has not changed is left alone.
    if (engine::Text* t = text.Get(); t != nullptr && t->text != value) {
        t->SetText(value);
    }
}

}  // namespace

void ElementLeaderboard::SetLayout(const InfoElementLeaderboard& data) {
    SetText(txtRank, "#" + std::to_string(data.Rank));
    SetText(txtScale, FormatLeaderboardScale(data.Scale));
    SetText(txtName, data.Name);
}

std::string ElementLeaderboardEndgame::RankText(int32_t rank) {
    return rank <= 3 ? "#" + std::to_string(rank) : std::to_string(rank);
}

void ElementLeaderboardEndgame::SetLayout(const InfoElementLeaderboard& data,
                                          const DataRewardLeaderBoard* prizes) {
    SetText(txtRank, RankText(data.Rank));
    SetText(txtName, data.Name);
    // Ranks count from 1 and the prize list from 0: rank 1 reads entry 0. Without a list the row
    // shows "+0".
    const int32_t prize = prizes != nullptr ? prizes->RewardOf(data.Rank - 1) : 0;
    SetText(txtGold, "+" + std::to_string(prize));
}

void UiLeaderBoardIngame::SetLayout(const std::vector<InfoElementLeaderboard>& list) {
    for (size_t i = 0; i < ListElementLeaderboards.size(); ++i) {
        ElementLeaderboard* row = ListElementLeaderboards[i].Get();
        if (row == nullptr) {
            continue;
        }
        row->gameObject().SetActive(i < list.size());
        if (i < list.size()) {
            row->SetLayout(list[i]);
        }
    }
    if (ElementLeaderboard* mine = myElementLeaderboard.Get()) {
        // The record just past the top rows belongs to this extra row; a list no longer than the
        // top rows hides it.
        const size_t extra = size_t(kLeaderboardTopRows);
        mine->gameObject().SetActive(list.size() > extra);
        if (list.size() > extra) {
            mine->SetLayout(list[extra]);
        }
    }
}

void UiLeaderBoardIngame::Update() {
    GameManager* gm = GameManager::Instance;
    LevelManager* level = gm != nullptr ? gm->CurrentLevelManager() : nullptr;
    // A level is found only through gm, so the tests after the null check can use gm.
    const bool playing = level != nullptr && !gm->IsLevelLoading() &&
                         gm->GameStateController().CurrentGameState == GameState::IN_GAME &&
                         gm->GetDataLevel().levelType == LevelType::NormalLevel;
    engine::GameObject* board = panel.Get();
    if (board != nullptr && board->activeSelf() != playing) {
        board->SetActive(playing);
        // Zero makes the board refresh in the frame it appears, since the step below takes the
        // timer to zero or less.
        refreshIn_ = 0.0f;
    }
    if (!playing) {
        return;
    }
    refreshIn_ -= engine::Time::unscaledDeltaTime();
    if (refreshIn_ > 0.0f) {
        return;
    }
    refreshIn_ = kRefreshSeconds;
    feed_.UpdateLeaderBoard(*level, gm->GetPlayerDataManager(), records_);
    SetLayout(records_);
}

}  // namespace brakko
