/*
 * Shows one reward and settles it by a video, a refusal or a confirmation. Init stores the reward
 * and form, sets up the parts and shows the popup; the handlers check the form, and answered_
 * marks the opening as settled. In the END_GAME form the handlers grant the item or give it up and
 * may advance the reward track, while the LUCKY_WHEEL form only closes. Show also stops game time
 * during a match, and frozeTime_ remembers that this popup did so.
 */
#include "game/ui/rewards/popup_reward_end_game.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/match/game_manager.h"
#include "game/progression/player_data_manager.h"
#include "game/progression/profile.h"
#include "game/progression/reward_state.h"
#include "game/services/varnok_remote_config.h"
#include "game/ui/match_flow/screen_support.h"
#include "game/ui/reward_video.h"
#include "game/ui/rewards/reward_icons.h"

#include <string>

namespace brakko {
namespace {

// Read with a default of true, so without a configured value giving up an item moves the track on.
constexpr const char* kLoseItemFlag = "next_reward_end_game_user_lose_it";

void SetShown(engine::Component* c, bool shown) {
    if (c != nullptr) {
        c->gameObject().SetActive(shown);
    }
}

bool InMatch() {
    GameManager* gm = GameManager::Instance;
    return gm != nullptr && gm->GameStateController().CurrentGameState == GameState::IN_GAME;
}

}  // namespace

void PopupRewardEndGame::OnCreate() {
    if (engine::Button* b = btnVideo.Get()) {
        b->onClick.Subscribe([this] { OnClickBtnVideo(); });
    }
    if (engine::Button* b = btnClose.Get()) {
        b->onClick.Subscribe([this] { OnClickBtnClose(); });
    }
    if (engine::Button* b = btnClaim.Get()) {
        b->onClick.Subscribe([this] { OnClickBtnClaim(); });
    }
}

// If the popup is destroyed while shown, no Show(false) follows, and without this the time scale
// would stay at 0.
void PopupRewardEndGame::OnDestroy() {
    if (frozeTime_) {
        engine::Time::SetTimeScale(1.0f);
        frozeTime_ = false;
    }
}

// The index is compared first, so the siblings are reordered only when something has been placed
// after the popup.
void PopupRewardEndGame::Update() {
    engine::Transform* parent = transform().parent();
    if (IsShow() && parent != nullptr &&
        transform().GetSiblingIndex() != parent->childCount() - 1) {
        transform().SetAsLastSibling();
    }
}

// Clearing answered_ opens the popup to a new answer, and everything is set before Show so the old
// reward is not seen. A wheel item already owned gets its icon drawn as owned, but the coin text
// appears only in the END_GAME form.
void PopupRewardEndGame::Init(const RewardEndGame& reward, TypeDialogReward type) {
    _reward = reward;
    form_ = type;
    answered_ = false;
    if (engine::GameObject* parts = objParentRewards.Get()) {
        parts->SetActive(false);
    }
    SetShown(txtCoinReplace.Get(), false);
    const PlayerDataManager* data = PlayerData();
    const bool owned = data != nullptr && data->GetUnlockSkin(reward.Type, reward.Id);
    if (engine::Image* icon = imgIcon.Get()) {
        ShowRewardIcon(*icon, reward.Type, reward.Id, owned);
    }
    const bool endGame = type == TypeDialogReward::END_GAME;
    if (owned && endGame) {
        if (engine::Text* coins = txtCoinReplace.Get()) {
            coins->SetText("+" + std::to_string(reward.NumberCoinReplace));
            coins->gameObject().SetActive(true);
        }
    }
    SetShown(btnVideo.Get(), endGame);
    SetShown(btnClose.Get(), endGame);
    SetShown(btnClaim.Get(), !endGame);
    for (engine::Button* b : {btnVideo.Get(), btnClose.Get(), btnClaim.Get()}) {
        if (b != nullptr) {
            b->interactable = true;
        }
    }
    Show(true, true);
    ActiveReward();
}

void PopupRewardEndGame::ActiveReward() {
    if (engine::GameObject* parts = objParentRewards.Get()) {
        parts->SetActive(true);
    }
    PlayRewardSound();
}

void PopupRewardEndGame::Show(bool _isShown, bool isHideMain) {
    const bool wasShown = IsShow();
    UICanvas::Show(_isShown, isHideMain);
    // Only the change from hidden to shown freezes time, so calling Init again on an open popup
    // leaves the freeze as it is.
    if (_isShown && !wasShown && InMatch()) {
        // A match does not run on under the popup.
        engine::Time::SetTimeScale(0.0f);
        frozeTime_ = true;
    } else if (!_isShown && frozeTime_) {
        // Time is restored only if this popup froze it, and to 1 rather than to an earlier scale.
        // A popup opened outside a match leaves the time scale alone.
        engine::Time::SetTimeScale(1.0f);
        frozeTime_ = false;
    }
}

void PopupRewardEndGame::OnClickBtnVideo() {
    if (answered_ || form_ != TypeDialogReward::END_GAME) {
        return;
    }
    engine::Ref<PopupRewardEndGame> self = this;
    ShowRewardVideo(
        [self](int32_t x) {
            if (PopupRewardEndGame* popup = self.Get()) {
                popup->OnRewardVideo(x);
            }
        },
        "video_reward_end_game");
}

void PopupRewardEndGame::OnRewardVideo(int32_t x) {
    GameManager* gm = GameManager::Instance;
    PlayerDataManager* data = PlayerData();
    if ((x <= 0 && !IsShow()) || answered_ || gm == nullptr || data == nullptr) {
        return;
    }
    // Set before the grant, so a second callback or a later tap on close finds the opening
    // settled.
    answered_ = true;
    GrantItem(*data, gm->GetProfile(), _reward.Type, _reward.Id, _reward.NumberCoinReplace,
              "video_reward_end_game");
    // The track advances after the grant, which works from the copy in _reward and not from the
    // track's current item.
    SetupNextReward(*data);
    Show(false, true);
}

void PopupRewardEndGame::OnClickBtnClose() {
    if (answered_ || form_ != TypeDialogReward::END_GAME) {
        return;
    }
    answered_ = true;
    PlayerDataManager* data = PlayerData();
    // When the flag is false the track stays, so the same item can be offered again. The refusal
    // is counted below either way.
    if (data != nullptr && VarnokRemoteConfig::GetBoolConfig(kLoseItemFlag, true)) {
        SetupNextReward(*data);
    }
    ++RewardsThisRun().trackItemsGivenUp;
    Show(false, true);
    PlayButtonSound();
    GameManager* gm = GameManager::Instance;
    // The popup is already hidden here, so game time runs again before the ad is requested. The
    // comparison is strict: level 10 shows none, level 11 does.
    if (gm != nullptr && gm->GetDataLevel().displayLevel > kInterstitialFromLevel) {
        gm->ShowInterAds("no_receive_reward");
    }
}

// Nothing is granted here, since the caller did that before opening the popup; a repeated tap only
// hides it again.
void PopupRewardEndGame::OnClickBtnClaim() {
    if (form_ != TypeDialogReward::LUCKY_WHEEL) {
        return;
    }
    answered_ = true;
    Show(false, true);
    PlayButtonSound();
}

}  // namespace brakko
