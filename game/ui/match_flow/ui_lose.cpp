/*
 * Runs the revive offer and the retry. Show opens the offer and starts one tween that both fills
 * the ring and, on completion, closes the offer through reviveOpen_. A granted video stops that
 * tween and revives after a short delay; retry hides the screen and loads a level.
 */
#include "game/ui/match_flow/ui_lose.h"

#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "game/match/game_manager.h"
#include "game/progression/player_data_manager.h"
#include "game/ui/match_flow/screen_support.h"
#include "game/ui/reward_video.h"
#include "game/vocabulary/constants.h"

namespace brakko {

void UiLose::OnCreate() {
    if (engine::Button* b = btnRetry.Get()) {
        b->onClick.Subscribe([this] { OnClickBtnRetry(); });
    }
    if (engine::Button* b = btnSkipLevel.Get()) {
        b->onClick.Subscribe([this] { OnClickBtnRevive(); });
    }
}

void UiLose::Show(bool _isShown, bool isHideMain) {
    UICanvas::Show(_isShown, isHideMain);
    if (!_isShown || !IsShow()) {
        return;
    }
    // A countdown left from an earlier defeat would otherwise run on and close the new offer too
    // early.
    tween.Kill();
    reviveOpen_ = true;
    if (engine::Button* revive = btnSkipLevel.Get()) {
        revive->gameObject().SetActive(true);
    }
    engine::Ref<engine::Image> ring = imgSkipLevelBg;
    if (engine::Image* r = ring.Get()) {
        r->fillAmount = 0.0f;
    }
    // Linear easing makes the ring show the elapsed share of the time: after 3 of 10 seconds it is
    // filled to 0.3.
    tween = engine::Tween::Float(0.0f, 1.0f, Constants::REVIVE_CHOOSING_TIME,
                                 [ring](float v) {
                                     if (engine::Image* r = ring.Get()) {
                                         r->fillAmount = v;
                                     }
                                 })
                .SetEase(engine::Ease::Linear)
                .OnComplete([this] {
                    // This handler uses `this`, so the tween may not outlive the screen: SetLink
                    // ties it to the game object and OnDestroy kills it.
                    reviveOpen_ = false;
                    if (engine::Button* revive = btnSkipLevel.Get()) {
                        revive->gameObject().SetActive(false);
                    }
                })
                .SetLink(&gameObject());
}

void UiLose::OnClickBtnRevive() {
    if (!reviveOpen_) {
        return;
    }
    engine::Ref<UiLose> self = this;
    ShowRewardVideo(
        [self](int32_t) {
            if (UiLose* lose = self.Get()) {
                lose->OnRewardRevive();
            }
        },
        "video_reward_revive");
    PlayButtonSound();
}

void UiLose::OnRewardRevive() {
    if (!gameObject().activeInHierarchy()) {
        return;  // retried meanwhile: the level is already gone
    }
    // Stops the countdown, so it cannot close the offer during the delay before the revive.
    tween.Kill();
    StartRoutine(ReviveLater());
}

engine::Routine UiLose::ReviveLater() {
    co_await engine::WaitForSeconds{kReviveDelay};
    if (GameManager* gm = GameManager::Instance) {
        gm->Revive();
    }
    Show(false, true);
}

void UiLose::OnClickBtnRetry() {
    // Hidden first, so a revive video that ends later finds the screen inactive in OnRewardRevive
    // and does nothing.
    Show(false, true);
    GameManager* gm = GameManager::Instance;
    if (gm != nullptr) {
        gm->ShowInterAdsEndGame("end_game");
        DataLevel& record = gm->GetDataLevel();
        if (record.levelType == LevelType::BossFight) {
            // Changed before LoadLevel, so the load already sees a normal level. The record is
            // edited in place and then handed to the player data.
            record.levelType = LevelType::NormalLevel;
            if (PlayerDataManager* data = PlayerData()) {
                data->SetDataLevel(record);
            }
        }
        gm->LoadLevel();
    }
    PlayButtonSound();
}

}  // namespace brakko
