// PopupRewardEndGame: the reward popup, in two forms. END_GAME (a reward-track item reached):
// take it for a video, or give it up (the track moves on unless the remote flag says it stays).
// LUCKY_WHEEL (a wheel, spin-track or gift item the caller has already granted): confirm it.
// An item already owned is shown as its coin value. Each opening grants at most once, however
// the video callback and the buttons race. In a match it freezes game time while it shows.
#pragma once

#include "game/progression/data_reward_end_game.h"
#include "game/ui/ui_canvas.h"
#include "game/vocabulary/enums.h"

#include <cstdint>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace brakko {

class PopupRewardEndGame : public UICanvas {
public:
    static constexpr int32_t kInterstitialFromLevel = 10;  // give-up interstitial past this

    engine::Ref<engine::Image> imgIcon;
    engine::Ref<engine::Button> btnVideo;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Button> btnClaim;
    engine::Ref<engine::Text> txtCoinReplace;
    RewardEndGame _reward;
    engine::Ref<engine::GameObject> objParentRewards;

    // Shows the popup for `reward` in the form `type`.
    void Init(const RewardEndGame& reward, TypeDialogReward type);
    void Show(bool _isShown, bool isHideMain = true) override;
    // Shows the reward's parts and plays the reward sound.
    void ActiveReward();
    TypeDialogReward Form() const { return form_; }

    void OnClickBtnVideo();
    void OnClickBtnClose();
    void OnClickBtnClaim();
    void OnRewardVideo(int32_t x);
    void OnDestroy() override;
    // Stays in front of screens shown after it (the next lobby, say) until it is answered.
    void Update() override;

protected:
    void OnCreate() override;

private:
    TypeDialogReward form_ = TypeDialogReward::END_GAME;
    bool answered_ = false;  // this opening has granted or given up
    bool frozeTime_ = false;
};

}  // namespace brakko
