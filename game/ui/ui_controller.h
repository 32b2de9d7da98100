// UiController: holds every screen and popup of the main scene and opens them; the only way the
// phases reach the UI. A screen that is not set is skipped, so a scene may leave some out.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "game/match/match_screens.h"
#include "game/progression/data_reward_end_game.h"
#include "game/ui/lobby/ui_main_lobby.h"

#include <cstdint>

namespace engine {
class RectTransform;
class TouchControls;
}  // namespace engine

namespace brakko {

class BoosterManager;
class LuckyWheel;
class PopupChestKey;
class PopupRewardEndGame;
class UiLeaderBoardIngame;
class PopupBossFight;
class PopupChoosePowerup;
class PopupChooseRole;
class ShopCharacter;
class UILevelInfo;
class UiLose;
class UISetting;
class UiShowRole;
class UiTimeCountdown;
class UiTop;
class UiWin;

class UiController : public engine::Component, public MatchScreens {
public:
    engine::Ref<UiMainLobby> uiMainLobby;
    engine::Ref<UiLose> uiLose;
    engine::Ref<UiWin> uiWin;
    engine::Ref<UiTimeCountdown> uiTimeCountdown;
    engine::Ref<ShopCharacter> ShopCharater;
    engine::Ref<UiShowRole> uiShowRole;
    engine::Ref<UiTop> uiTop;
    // The settings screen, also the pause screen of a match; the lobby's button opens it.
    engine::Ref<UISetting> uiSetting;
    engine::Ref<UILevelInfo> levelInfoDisplay;
    engine::Ref<PopupChooseRole> popupChooseRole;
    engine::Ref<PopupChoosePowerup> popupChoosePowerup;
    engine::Ref<PopupBossFight> popupBossFight;
    engine::Ref<BoosterManager> boosterManager;
    // Flying coins start at TransStartMoveCoin and fly under TransParentFxCoin.
    engine::Ref<engine::RectTransform> TransParentFxCoin;
    engine::Ref<engine::RectTransform> TransStartMoveCoin;
    engine::Ref<engine::GameObject> Loading;
    engine::Ref<engine::GameObject> PopupNotiNoInternet;
    // The on-screen controls: movement stick, look pad and attack button.
    engine::Ref<engine::TouchControls> ObjJoyStick;
    // The aiming overlay shown while the player may attack.
    engine::Ref<engine::GameObject> canvasCrosshair;

    // The reward screens: the lucky wheel, the chest room and the reward popup.
    engine::Ref<LuckyWheel> luckyWheel;
    engine::Ref<PopupChestKey> popupChestKey;
    engine::Ref<PopupRewardEndGame> popupRewardEndGame;
    // The in-match size board (normal levels).
    engine::Ref<UiLeaderBoardIngame> uiLeaderBoardIngame;

    // The reward-track index the chest room was last opened with; -1 before the first.
    int32_t chestKeyReward = -1;

    // Hides the match controls until a match starts; their attack button strikes. Hands the
    // settings screen to the lobby.
    void Init() override;
    void ActiveMainLobby() override;
    void HideMainLobby() override;
    void OnDestroy() override;
    void OpenLoading(bool isLoading) override;
    // Shows or hides the lobby's play button (hidden while the lobby is away).
    void ActiveBtnHideUi(bool isActive) override;
    // Opens the chest room with the track entry `rewardIndex` as its prize.
    void OpenPopupChestKey(int32_t rewardIndex) override;
    void OpenLuckyWheel();
    // Opens the reward popup for `reward` in the form `type`, unless it is already showing (a
    // second grant at that moment goes without its own popup).
    void OpenPopupReward(const RewardEndGame& reward, TypeDialogReward type);
    // Shows the character shop (it starts on the hat tab).
    void OpenShopCharacter();
    void OpenPopupChooseRole() override;
    void OpenPopupChoosePowerup() override;
    void OpenUiShowRole() override;
    void CloseUiShowRole() override;
    // Shows or hides the attack controls: the crosshair scales in or out over 0.5 s and the
    // touch controls follow.
    void ActiveAtkCanvas(bool isActive) override;
    // Shows or hides the open level's stick-tracing hand (the tutorial's), when it has one.
    void ActiveTutHand(bool isActive) override;
    void SetupBooster() override;
    // Shows and initialises the level header (counter or timer, level numbers).
    void InitLevelInfo() override;
    void HideLevelInfo() override;
    void SetupTimeCountdown() override;
    void OpenUiLose() override;
    void OpenUiWin(int32_t gold) override;
    // Five coins fly from TransStartMoveCoin to the wallet bar's coin icon.
    void RunAniMoveGold();
    // Changes the popup only when it differs from its current state.
    void ActivePopupNotiNoInternet(bool isActive) override;

private:
    engine::EventToken attackToken_;
};

}  // namespace brakko
