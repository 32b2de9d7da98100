/*
 * Offers a boss level and leads on from the player's answer. Show chooses and records the boss and
 * switches on its picture. Play goes through a reward video and a short routine to the loading of
 * the boss, while declining hides the popup, loads a normal level and asks for an interstitial.
 */
#include "game/ui/match_flow/popup_boss_fight.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/selectable.h"
#include "game/match/game_manager.h"
#include "game/progression/player_data_manager.h"
#include "game/ui/match_flow/screen_support.h"
#include "game/ui/reward_video.h"

#include <string>

namespace brakko {

void PopupBossFight::OnCreate() {
    if (engine::Button* b = btnPlay.Get()) {
        b->onClick.Subscribe([this] { OnClickPlay(); });
    }
    if (engine::Button* b = btnNoThanks.Get()) {
        b->onClick.Subscribe([this] { OnClickNoThanks(); });
    }
}

void PopupBossFight::Show(bool _isShown, bool isHideMain) {
    UICanvas::Show(_isShown, isHideMain);
    GameManager* gm = GameManager::Instance;
    // IsShow is asked after the base call, so the offer advances only if the popup really is up;
    // hiding it leaves the record alone.
    if (!_isShown || !IsShow() || gm == nullptr) {
        return;
    }
    DataLevel& record = gm->GetDataLevel();
    // The recorded index goes in and the result replaces it, so the next showing continues from
    // this offer.
    record.levelBossFightIndex = gm->GetIndexLevelBossFight(record.levelBossFightIndex);
    if (PlayerDataManager* data = PlayerData()) {
        data->SetDataLevel(record);
    }
    // Turns a level index into a list position: if the first boss level is 10, a record of 11
    // gives picture 1. The bounds are checked below, as the list may be shorter than the run of
    // boss levels.
    const int32_t picture = record.levelBossFightIndex - gm->lvlBossStartIndex;
    // All pictures go off first, so the one from an earlier offer does not stay beside the new
    // one.
    for (engine::Ref<engine::GameObject>& o : listObjBossFight) {
        if (engine::GameObject* obj = o.Get()) {
            obj->SetActive(false);
        }
    }
    if (picture >= 0 && picture < static_cast<int32_t>(listObjBossFight.size()) &&
        listObjBossFight[static_cast<size_t>(picture)].Get() != nullptr) {
        listObjBossFight[static_cast<size_t>(picture)]->SetActive(true);
    } else {
        engine::LogWarning("PopupBossFight.listObjBossFight: no picture for boss level " +
                           std::to_string(record.levelBossFightIndex) + "; none shown");
    }
}

void PopupBossFight::OnClickPlay() {
    PlayButtonSound();
    engine::Ref<PopupBossFight> self = this;
    ShowRewardVideo(
        [self](int32_t) {
            if (PopupBossFight* popup = self.Get()) {
                popup->OnRewardPlay();
            }
        },
        "video_reward_boss_fight");
}

void PopupBossFight::OnRewardPlay() {
    // The video may end after the popup was hidden; the reward then starts nothing.
    if (gameObject().activeInHierarchy()) {
        StartRoutine(LoadBossLater());
    }
}

engine::Routine PopupBossFight::LoadBossLater() {
    co_await engine::WaitForSeconds{kLoadDelay};
    if (GameManager* gm = GameManager::Instance) {
        gm->LoadLevelBossFight();
    }
    // The popup stays up through the delay and is hidden only after the load has been requested.
    Show(false, true);
}

void PopupBossFight::OnClickNoThanks() {
    PlayButtonSound();
    Show(false, true);
    if (GameManager* gm = GameManager::Instance) {
        gm->LoadLevel();
        gm->ShowInterAds("no_boss_fight");
    }
}

}  // namespace brakko
