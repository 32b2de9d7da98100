// MatchScreens: what the match asks of the screens, and all it knows of them. The screens'
// controller (UiController, above the match) implements it and is the match's screens from its
// creation until it goes; the match reaches it through Current(), null while there is none, so
// a scene without screens plays on.
#pragma once

#include <cstdint>

namespace brakko {

class MatchScreens {
public:
    // The screens of the running game, or null.
    static MatchScreens* Current();

    // Hides the match controls until a match starts.
    virtual void Init() = 0;
    // The lobby of a freshly loaded level; HideMainLobby takes it away (a boss fight starts at
    // once).
    virtual void ActiveMainLobby() = 0;
    virtual void HideMainLobby() = 0;
    virtual void OpenLoading(bool isLoading) = 0;
    // Shows or hides the lobby's play button (hidden while the lobby is away).
    virtual void ActiveBtnHideUi(bool isActive) = 0;
    virtual void OpenPopupChestKey(int32_t rewardIndex) = 0;
    virtual void OpenPopupChooseRole() = 0;
    virtual void OpenPopupChoosePowerup() = 0;
    virtual void OpenUiShowRole() = 0;
    virtual void CloseUiShowRole() = 0;
    // Shows or hides the attack controls.
    virtual void ActiveAtkCanvas(bool isActive) = 0;
    virtual void ActiveTutHand(bool isActive) = 0;
    virtual void SetupBooster() = 0;
    // Shows and initialises the level header (counter or timer, level numbers).
    virtual void InitLevelInfo() = 0;
    virtual void HideLevelInfo() = 0;
    virtual void SetupTimeCountdown() = 0;
    virtual void OpenUiLose() = 0;
    virtual void OpenUiWin(int32_t gold) = 0;
    // Changes the popup only when it differs from its current state.
    virtual void ActivePopupNotiNoInternet(bool isActive) = 0;

protected:
    // The newest screens become current; they stop being it when they go.
    MatchScreens();
    ~MatchScreens();
    MatchScreens(const MatchScreens&) = delete;
    MatchScreens& operator=(const MatchScreens&) = delete;
};

}  // namespace brakko
