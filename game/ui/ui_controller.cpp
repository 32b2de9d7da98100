/*
 * Forwards requests from the match and the lobby to the screens the scene has set, checking each
 * reference at the moment of use. Init must run before play: it applies the saved settings, hides
 * the attack controls and ties the attack button to PlayerAttackTrigger. ActiveAtkCanvas later
 * shows or hides those controls, and OnDestroy drops the subscription. Plain screens go through
 * ShowScreen, while those that need data also get an Init or Setup call.
 */
#include "game/ui/ui_controller.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/touch_controls.h"
#include "game/match/game_manager.h"
#include "game/progression/player_data_manager.h"
#include "game/progression/player_settings.h"
#include "game/ui/hud/booster_manager.h"
#include "game/ui/hud/ui_level_info.h"
#include "game/ui/hud/ui_time_countdown.h"
#include "game/ui/lobby/flying_coins.h"
#include "game/ui/lobby/ui_setting.h"
#include "game/ui/lobby/ui_top.h"
#include "game/ui/match_flow/popup_choose_powerup.h"
#include "game/ui/match_flow/popup_choose_role.h"
#include "game/ui/match_flow/ui_lose.h"
#include "game/ui/match_flow/ui_show_role.h"
#include "game/ui/match_flow/ui_win.h"
#include "game/ui/rewards/lucky_wheel.h"
#include "game/ui/rewards/popup_chest_key.h"
#include "game/ui/rewards/popup_reward_end_game.h"
#include "game/ui/shop/shop_character.h"
#include "game/ui/tutorial/ui_tutorial.h"
#include "game/weapons/player_attack_trigger.h"

namespace brakko {

void UiController::Init() {
    // Copied only when both are set, so a missing settings screen does not overwrite the reference
    // the lobby already has.
    if (UiMainLobby* lobby = uiMainLobby.Get(); lobby != nullptr && uiSetting.Get() != nullptr) {
        lobby->uiSetting = uiSetting;
    }
    // The player's look and text settings from the first frame (the volumes are the sound
    // manager's own at its start).
    ApplyPlayerSettings(PlayerSettings::Load());
    if (engine::TouchControls* controls = ObjJoyStick.Get()) {
        // The controls and the crosshair start hidden; ActiveAtkCanvas brings them back together.
        controls->SetVisible(false);
        // The token guards against a second Init: two subscriptions would turn one press into two
        // attack requests.
        if (!attackToken_) {
            attackToken_ =
                controls->onAttack.Subscribe([] { PlayerAttackTrigger::RequestAttack(); });
        }
    }
    if (engine::GameObject* crosshair = canvasCrosshair.Get()) {
        crosshair->SetActive(false);
    }
}

void UiController::OnDestroy() {
    if (engine::TouchControls* controls = ObjJoyStick.Get()) {
        controls->onAttack.Unsubscribe(attackToken_);
    }
}

void UiController::ActiveTutHand(bool isActive) {
    // The overlay belongs to the open level, so it is looked up on each call instead of being held
    // here.
    if (UITutorial* tutorial = UITutorial::Current()) {
        tutorial->ActiveTutHand(isActive);
    }
}

void UiController::ActiveAtkCanvas(bool isActive) {
    if (engine::TouchControls* controls = ObjJoyStick.Get()) {
        controls->SetVisible(isActive);
    }
    engine::GameObject* crosshair = canvasCrosshair.Get();
    // Checked after the touch controls have been switched, so a scene without a crosshair still
    // gets its sticks and attack button.
    if (crosshair == nullptr) {
        return;
    }
    engine::Transform& t = crosshair->transform();
    // A quick show after a hide, or the reverse, may find the last scale tween still running; two
    // tweens on one transform would both write its scale.
    engine::Tween::KillTarget(&t, false);
    if (isActive) {
        crosshair->SetActive(true);
        // Growth starts from zero on every show, even when the crosshair was already visible, and
        // reaches full size after 0.5 s.
        t.SetLocalScale(glm::vec3(0.0f));
        engine::Tween::Scale(t, glm::vec3(1.0f), 0.5f).SetEase(engine::Ease::OutQuad);
    } else {
        crosshair->SetActive(false);
        engine::Tween::Scale(t, glm::vec3(0.0f), 0.5f).SetEase(engine::Ease::OutQuad);
    }
}

namespace {

// Works for any screen type with a two-argument Show, and skips an unset reference silently;
// callers that want a warning check first, as OpenLuckyWheel does.
template <class Screen>
void ShowScreen(engine::Ref<Screen>& screen, bool shown) {
    if (Screen* s = screen.Get()) {
        s->Show(shown, true);
    }
}

}  // namespace

void UiController::ActiveBtnHideUi(bool isActive) {
    UiMainLobby* lobby = uiMainLobby.Get();
    // A missing lobby and a lobby without a play button both end in null, so neither case needs
    // its own branch.
    if (engine::Button* play = lobby != nullptr ? lobby->BtnPlay() : nullptr) {
        play->gameObject().SetActive(isActive);
    }
}

void UiController::RunAniMoveGold() {
    engine::RectTransform* parent = TransParentFxCoin.Get();
    engine::RectTransform* start = TransStartMoveCoin.Get();
    UiTop* top = uiTop.Get();
    // The icon is reached through the wallet bar, so a missing bar and a bar without an icon lead
    // to the same warning.
    engine::RectTransform* icon = top != nullptr ? top->transCoin.Get() : nullptr;
    if (parent == nullptr || start == nullptr || icon == nullptr) {
        engine::LogWarning(
            "flying coins: the coin layer, start or wallet icon is not set; "
            "the wallet counts up without them");
        return;
    }
    // The qualified name is needed: inside this class the plain name finds the member without
    // parameters, which hides the free function that takes the four arguments.
    brakko::RunAniMoveGold(*this, *parent, *start, *icon);
}

void UiController::OpenPopupChestKey(int32_t rewardIndex) {
    // Stored ahead of the checks and before clamping, so it holds the index that was asked for,
    // even when no room opens.
    chestKeyReward = rewardIndex;
    PopupChestKey* room = popupChestKey.Get();
    GameManager* gm = GameManager::Instance;
    PlayerDataManager* data = gm != nullptr ? gm->GetPlayerDataManager() : nullptr;
    const DataRewardEndGame* track = data != nullptr ? data->DataRewardEndGame : nullptr;
    // The empty test keeps `size() - 1` below from wrapping around, and the negative test keeps
    // the cast to size_t from turning -1 into a huge index that would then clamp to the last
    // entry.
    if (room == nullptr || track == nullptr || track->Datas.empty() || rewardIndex < 0) {
        // A scene may leave the room out (UiController skips what is not set).
        engine::LogInfo("UiController: no chest room or reward track; the chests stay shut");
        return;
    }
    // Indices past the end of the track reuse its last entry: with 5 entries, index 7 becomes 4,
    // while index 2 stays 2.
    const size_t index = std::min(size_t(rewardIndex), track->Datas.size() - 1);
    room->Show(true, true);
    room->Init(track->Datas[index]);
}

void UiController::OpenLuckyWheel() {
    if (luckyWheel.Get() == nullptr) {
        engine::LogWarning("UiController: 'luckyWheel' is not set; the wheel does not open");
        return;
    }
    ShowScreen(luckyWheel, true);
}

void UiController::OpenPopupReward(const RewardEndGame& reward, TypeDialogReward type) {
    PopupRewardEndGame* popup = popupRewardEndGame.Get();
    if (popup == nullptr) {
        engine::LogWarning(
            "UiController: 'popupRewardEndGame' is not set; the reward is not "
            "shown");
        return;
    }
    if (popup->IsShow()) {
        return;
    }
    popup->Init(reward, type);
}

void UiController::OpenShopCharacter() {
    ShowScreen(ShopCharater, true);
}

void UiController::OpenPopupChooseRole() {
    ShowScreen(popupChooseRole, true);
}

void UiController::OpenPopupChoosePowerup() {
    ShowScreen(popupChoosePowerup, true);
}

void UiController::OpenUiShowRole() {
    ShowScreen(uiShowRole, true);
}

void UiController::CloseUiShowRole() {
    ShowScreen(uiShowRole, false);
}

void UiController::OpenUiLose() {
    // The end screens take the whole screen: the match header would show through their title.
    HideLevelInfo();
    ShowScreen(uiLose, true);
}

void UiController::OpenUiWin(int32_t gold) {
    // Done ahead of the null check, so the match header goes away even in a scene without a win
    // screen.
    HideLevelInfo();
    // Init starts the screen's routines, which need it active.
    if (UiWin* win = uiWin.Get()) {
        win->Show(true, true);
        win->Init(gold);
    }
}

void UiController::SetupBooster() {
    if (BoosterManager* boosters = boosterManager.Get()) {
        boosters->Setup();
    }
}

void UiController::InitLevelInfo() {
    if (UILevelInfo* info = levelInfoDisplay.Get()) {
        // The header is shown first and then filled by Init; HideLevelInfo takes it down again
        // when either end screen opens.
        info->Show(true);
        info->Init();
    }
}

void UiController::HideLevelInfo() {
    if (UILevelInfo* info = levelInfoDisplay.Get()) {
        info->Show(false);
    }
}

void UiController::SetupTimeCountdown() {
    if (UiTimeCountdown* countdown = uiTimeCountdown.Get()) {
        countdown->Setup();
    }
}

void UiController::ActiveMainLobby() {
    if (UiMainLobby* lobby = uiMainLobby.Get()) {
        // Showing goes through the lobby's own method, whereas HideMainLobby calls the general
        // Show with false.
        lobby->ActiveMainLobby();
    }
}

void UiController::HideMainLobby() {
    if (UiMainLobby* lobby = uiMainLobby.Get()) {
        lobby->Show(false, true);
    }
}

void UiController::OpenLoading(bool isLoading) {
    if (engine::GameObject* loading = Loading.Get()) {
        loading->SetActive(isLoading);
    }
}

void UiController::ActivePopupNotiNoInternet(bool isActive) {
    engine::GameObject* popup = PopupNotiNoInternet.Get();
    if (popup != nullptr && popup->activeSelf() != isActive) {
        popup->SetActive(isActive);
    }
}

}  // namespace brakko
