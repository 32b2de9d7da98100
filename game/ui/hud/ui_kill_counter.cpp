/*
 * Drives one bar and one label from one of three sources: character deaths, a boss's remaining
 * hits or the level clock. Init drops the previous source, then picks by the current level. Deaths
 * and hits arrive as events that update totalCharacterDied and end in Refresh; on a timed level
 * UILevelTimeInfoAction runs with the in-game state and writes the same two widgets itself.
 */
#include "game/ui/hud/ui_kill_counter.h"

#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "game/characters/character.h"
#include "game/common/helper.h"
#include "game/match/game_manager.h"
#include "game/match/level_boss_kind.h"
#include "game/match/level_manager.h"
#include "game/ui/ui_image_fill.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace brakko {
namespace {

LevelManager* CurrentLevel() {
    return GameManager::Instance != nullptr ? GameManager::Instance->CurrentLevelManager()
                                            : nullptr;
}

// The format must contain "{0}": without it find returns npos and replace throws.
std::string Fill(const char* format, int32_t value) {
    std::string s(format);
    s.replace(s.find("{0}"), 3, std::to_string(value));
    return s;
}

}  // namespace

// Ends whichever subscription is active and clears its record, so a repeated call finds nothing
// left to undo.
void UIKillCounter::StopFollowingDeaths() {
    if (subscribed_) {
        Character::OnDie.Unsubscribe(dieToken_);
        subscribed_ = false;
    }
    if (auto* boss = dynamic_cast<BossHitCount*>(bossSource_.Get())) {
        boss->OnHitsLeft.Unsubscribe(bossToken_);
    }
    bossSource_.Reset();
}

void UIKillCounter::Init() {
    // Init runs again after a revive; a subscription left in place would count each death twice.
    StopFollowingDeaths();
    if (UIImageFill* fill = percentageDisplay.Get()) {
        fill->SetValue(0.0f, 0.0f);
    }
    LevelManager* level = CurrentLevel();
    GameManager* gm = GameManager::Instance;
    if (level == nullptr || gm == nullptr) {
        return;
    }
    FSMState* inGame = gm->GameStateController().inGameState;
    if (level->isTimeLevel) {
        if (_timeLevelAction == nullptr) {
            _timeLevelAction = std::make_unique<UILevelTimeInfoAction>(inGame, *this);
        }
        if (!timeSlot_.IsAttached()) {
            timeSlot_.Attach(*gm, *inGame, *_timeLevelAction);
        }
        return;
    }
    // An attached time action would keep writing the bar and label over the counts.
    timeSlot_.Detach();
    if (auto* boss = dynamic_cast<BossHitCount*>(level)) {
        // A boss level counts the boss's hits: its alive count is the hits left plus 1.
        bossSource_ = level;
        bossToken_ = boss->OnHitsLeft.Subscribe([this](int32_t) { OnCharacterCountChange(); });
    } else {
        dieToken_ = Character::OnDie.Subscribe([this](Character& c) { OnCharacterDie(c); });
        subscribed_ = true;
    }
    // The player is left out of the total but is among the alive. With 10 characters and 7 alive,
    // the total is 9, the died count 3, and 9 - 3 = 6 are left. On a boss level the same sum
    // cancels the extra 1 in the alive count.
    totalCharacter = level->totalCharacter - 1;
    totalCharacterDied = level->totalCharacter - level->CharacterAliveCount;
    Refresh();
}

void UIKillCounter::Refresh() {
    if (UIImageFill* fill = percentageDisplay.Get()) {
        fill->SetValue(
            totalCharacter > 0 ? float(totalCharacterDied) / float(totalCharacter) : 0.0f,
            kFillSeconds);
    }
    if (engine::Text* text = percentageText.Get()) {
        LevelManager* level = CurrentLevel();
        const bool boss = IsBossLevel(level);
        const int32_t left = totalCharacter - totalCharacterDied;
        const char* format = boss        ? kBossFormat
                             : left == 1 ? kOnePlayerLeftFormat
                                         : kPlayersLeftFormat;
        text->SetText(Fill(format, left));
    }
}

void UIKillCounter::OnCharacterCountChange() {
    if (LevelManager* level = CurrentLevel()) {
        totalCharacterDied = level->totalCharacter - level->CharacterAliveCount;
    }
    Refresh();
}

// Adds one per event instead of reading the level's alive count. The player is skipped because the
// total leaves the player out.
void UIKillCounter::OnCharacterDie(Character& character) {
    // Outsiders (NPCs, bosses) are not among the level's spawned characters.
    LevelManager* level = CurrentLevel();
    if (character.IsPlayer() || level == nullptr || level->IsOutsider(character)) {
        return;
    }
    ++totalCharacterDied;
    Refresh();
}

void UIKillCounter::OnDestroy() {
    StopFollowingDeaths();
    timeSlot_.Detach();
}

// The event callbacks capture this, so they must be gone before the object is, even if OnDestroy
// has not run.
UIKillCounter::~UIKillCounter() {
    StopFollowingDeaths();
}

void UILevelTimeInfoAction::OnEnter() {
    LevelManager* level = CurrentLevel();
    maxTime = level != nullptr ? level->levelTime : 0.0f;
    // After a revive the match's deadline is where it was: the clock carries on from it.
    elapsedTime = level != nullptr ? maxTime - level->TimeLeft() : 0.0f;
    Show();
}

// The level's own clock is read each time, so no error builds up; frame times are added only while
// there is no level.
void UILevelTimeInfoAction::OnUpdate() {
    if (const LevelManager* level = CurrentLevel()) {
        elapsedTime = maxTime - level->TimeLeft();
    } else {
        elapsedTime += engine::Time::deltaTime();
    }
    Show();
}

// With 90 s in all and 24.5 s gone, the bar is at 0.27 and 65.5 s are cut to 65, shown as 1 minute
// 5. A zero maxTime fills the bar instead of dividing by it.
void UILevelTimeInfoAction::Show() {
    if (UIImageFill* fill = owner_->percentageDisplay.Get()) {
        fill->SetValue(maxTime > 0.0f ? elapsedTime / maxTime : 1.0f, 0.0f);
    }
    if (engine::Text* text = owner_->percentageText.Get()) {
        // Whole seconds left, cut towards zero, as a clock shows them.
        const int32_t left = std::max(0, int32_t(maxTime - elapsedTime));
        char buffer[32];
        const size_t n = Helper::FormatTime(left / 60, left % 60, false, buffer, sizeof buffer);
        text->text.assign(buffer, n);
    }
}

}  // namespace brakko
