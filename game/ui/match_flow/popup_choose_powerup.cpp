/*
 * Gives the player a power-up for a watched video, or none. Each reward handler applies its effect
 * and then calls OnClickNoThanks, the common way out, which moves the game to SHOW_ROLE and hides
 * the popup.
 */
#include "game/ui/match_flow/popup_choose_powerup.h"

#include "engine/ui/selectable.h"
#include "game/characters/character.h"
#include "game/match/game_manager.h"
#include "game/match/level_manager.h"
#include "game/ui/reward_video.h"

namespace brakko {

void PopupChoosePowerup::OnCreate() {
    if (engine::Button* b = btnX2Scale.Get()) {
        b->onClick.Subscribe([this] { OnClickX2Scale(); });
    }
    if (engine::Button* b = btnSpeedup.Get()) {
        b->onClick.Subscribe([this] { OnClickSpeedup(); });
    }
    if (engine::Button* b = btnNoThanks.Get()) {
        b->onClick.Subscribe([this] { OnClickNoThanks(); });
    }
}

void PopupChoosePowerup::OnClickX2Scale() {
    // The callback holds a Ref, since the popup may be gone by the time the video ends.
    engine::Ref<PopupChoosePowerup> self = this;
    ShowRewardVideo(
        [self](int32_t) {
            if (PopupChoosePowerup* popup = self.Get()) {
                popup->OnRewardX2Scale();
            }
        },
        "video_reward_x2_scale");
}

void PopupChoosePowerup::OnClickSpeedup() {
    engine::Ref<PopupChoosePowerup> self = this;
    ShowRewardVideo(
        [self](int32_t) {
            if (PopupChoosePowerup* popup = self.Get()) {
                popup->OnRewardSpeedup();
            }
        },
        "video_reward_speedup");
}

void PopupChoosePowerup::OnRewardX2Scale() {
    GameManager* gm = GameManager::Instance;
    LevelManager* level = gm != nullptr ? gm->CurrentLevelManager() : nullptr;
    Character* player = level != nullptr ? level->Player() : nullptr;
    // A player can only have been found through gm, so gm needs no null check of its own here.
    // During a level load the scaling is skipped.
    if (player != nullptr && !gm->IsLevelLoading()) {
        player->ScaleUp(kScaleUpRatio);
    }
    OnClickNoThanks();
}

// Unlike the scaling, which acts on the character at once, this only sets a flag on the
// GameManager.
void PopupChoosePowerup::OnRewardSpeedup() {
    GameManager* gm = GameManager::Instance;
    if (gm != nullptr && !gm->IsLevelLoading()) {
        gm->IsChooseSpeedupPowerup = true;
    }
    OnClickNoThanks();
}

void PopupChoosePowerup::OnClickNoThanks() {
    GameManager* gm = GameManager::Instance;
    // During a level load the popup stays open and the state unchanged, also when a reward handler
    // made the call.
    if (gm == nullptr || gm->IsLevelLoading()) {
        return;
    }
    if (LevelManager* level = gm->CurrentLevelManager()) {
        // Cleared before the state change, so code that runs on entering SHOW_ROLE already finds
        // it false. Without a level the state still changes.
        level->isForcePlayerRole = false;
    }
    gm->GameStateController().ChangeState(GameState::SHOW_ROLE);
    Show(false, true);
}

}  // namespace brakko
