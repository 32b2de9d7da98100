/*
 * Runs the chest room, where taps on chests spend keys from the player's profile for coins or the
 * track item. Init resets the room and hands each chest the prize and a link back to the room; a
 * tap then pays out, takes one key and calls LayoutKeys, which picks the key pictures or the next
 * button from the new balance. NumberWatchVideo and IsOpenPrize, kept on the room, decide together
 * which chest holds the prize. Showing the room hides the lobby, and hiding it brings the lobby
 * back.
 */
#include "game/ui/rewards/popup_chest_key.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/common/helper.h"
#include "game/match/game_manager.h"
#include "game/progression/player_data_manager.h"
#include "game/progression/profile.h"
#include "game/progression/reward_state.h"
#include "game/ui/lobby/ui_main_lobby.h"
#include "game/ui/match_flow/screen_support.h"
#include "game/ui/modal_canvases.h"
#include "game/ui/reward_video.h"
#include "game/ui/rewards/reward_icons.h"
#include "game/ui/ui_controller.h"

#include <algorithm>
#include <string>

namespace brakko {
namespace {

// One tag goes with the video request and with the gold, key and item changes made here.
constexpr const char* kChestSource = "video_reward_chest_key";

// Switches the whole game object, not just the component, and skips a null one, so an unset
// reference costs only that element.
void SetShown(engine::Component* c, bool shown) {
    if (c != nullptr) {
        c->gameObject().SetActive(shown);
    }
}

// Null while the game manager, its UI controller or the lobby is missing, so callers check before
// use.
UiMainLobby* Lobby() {
    GameManager* gm = GameManager::Instance;
    UiController* ui = gm != nullptr ? gm->uiController.Get() : nullptr;
    return ui != nullptr ? ui->uiMainLobby.Get() : nullptr;
}

}  // namespace

// --- ItemChest ---

void ItemChest::Awake() {
    if (engine::Button* b = btnChest.Get()) {
        b->onClick.Subscribe([this] { OnClickBtnChest(); });
    }
}

// Returns the chest to its closed look. Showing the button matters beyond looks, because IsOpened
// reads its active state.
void ItemChest::Init(const RewardEndGame& reward) {
    _reward = reward;
    SetShown(btnChest.Get(), true);
    if (engine::GameObject* coin = objRewardCoin.Get()) {
        coin->SetActive(false);
    }
    SetShown(txtAmountCoin.Get(), false);
    SetShown(imgIconReward.Get(), false);
}

// The chest keeps no flag of its own: a hidden button means opened. A chest without a button
// counts as closed.
bool ItemChest::IsOpened() const {
    const engine::Button* b = btnChest.Get();
    return b != nullptr && !b->gameObject().activeSelf();
}

void ItemChest::OnClickBtnChest() {
    PopupChestKey* room = popupChestKey.Get();
    GameManager* gm = GameManager::Instance;
    PlayerDataManager* data = PlayerData();
    if (room == nullptr || gm == nullptr || data == nullptr || IsOpened()) {
        return;
    }
    // An empty balance stops here, before the button is hidden, so the chest can still be opened
    // once keys arrive.
    if (gm->GetProfile().GetKey() <= 0) {
        if (PopupDialogCanvas* dialog = PopupDialogCanvas::Instance()) {
            dialog->Show(PopupChestKey::kNotEnoughKeyText);
        }
        return;
    }
    PlayRewardSound();
    // Hiding the button marks the chest opened, so another tap ends at the IsOpened check and
    // cannot spend a second key.
    SetShown(btnChest.Get(), false);
    ++RewardsThisRun().chestsOpened;
    const auto showCoins = [this](int32_t amount) {
        if (engine::GameObject* coin = objRewardCoin.Get()) {
            coin->SetActive(true);
        }
        if (engine::Text* t = txtAmountCoin.Get()) {
            t->SetText("+" + std::to_string(amount));
            t->gameObject().SetActive(true);
        }
    };
    // The prize needs a watched video and must not have been given yet. With three keys and no
    // video, the first three chests give coins; after one video the fourth gives the prize and the
    // fifth coins again.
    if (room->NumberWatchVideo == 0 || room->IsOpenPrize) {
        const int32_t amount = Helper::GetRandomGoldReward();
        showCoins(amount);
        gm->GetProfile().AddGold(amount, kChestSource, false);
    } else {
        room->IsOpenPrize = true;
        // Ownership is read before GrantItem, since the grant itself may unlock the item and a new
        // skin would then be shown as its coin value.
        const bool owned = data->GetUnlockSkin(_reward.Type, _reward.Id);
        if (engine::Image* icon = imgIconReward.Get()) {
            ShowRewardIcon(*icon, _reward.Type, _reward.Id, owned);
            icon->gameObject().SetActive(true);
        }
        if (owned) {
            showCoins(_reward.NumberCoinReplace);
        }
        GrantItem(*data, gm->GetProfile(), _reward.Type, _reward.Id, _reward.NumberCoinReplace,
                  kChestSource);
        // The track moves on; its win count stays.
        const int32_t index = std::max(data->GetCurrentIndexRewardEndGame(), 0);
        // A negative index is first raised to 0, so the track goes on from 1; at INT32_MAX it
        // stays put instead of overflowing.
        data->SetCurrentIndexRewardEndGame(index < INT32_MAX ? index + 1 : index);
    }
    // The key is taken before LayoutKeys, which reads the balance from the profile. Opening with
    // one key left gives 0 and brings up the video or done button.
    gm->GetProfile().AddKey(-1, kChestSource);
    room->LayoutKeys();
}

// --- PopupChestKey ---

void PopupChestKey::OnCreate() {
    if (engine::Button* b = btnVideo.Get()) {
        b->onClick.Subscribe([this] { OnClickBtnVideo(); });
    }
    if (engine::Button* b = btnClose.Get()) {
        b->onClick.Subscribe([this] { OnClickBtnClose(); });
    }
    if (engine::Button* b = btnDone.Get()) {
        b->onClick.Subscribe([this] { OnClickBtnDone(); });
    }
}

// The base call comes first because the branch below tests the resulting state through IsShow, not
// the argument.
void PopupChestKey::Show(bool _isShown, bool isHideMain) {
    UICanvas::Show(_isShown, isHideMain);
    UiMainLobby* lobby = Lobby();
    if (IsShow()) {
        // The lobby's buttons would take taps meant for the chests.
        lobbyHidden_ = lobby != nullptr && lobby->IsShow();
        if (lobbyHidden_) {
            lobby->Show(false, true);
        }
        return;
    }
    if (lobby != nullptr && !lobby->IsShow()) {
        lobby->Show(true, true);
        if (GameManager* gm = GameManager::Instance; gm && gm->uiController.Get()) {
            gm->uiController.Get()->ActiveBtnHideUi(true);
        }
    }
    lobbyHidden_ = false;
}

void PopupChestKey::Update() {
    UiMainLobby* lobby = Lobby();
    if (IsShow() && lobby != nullptr && lobby->IsShow()) {
        lobby->Show(false, true);
        lobbyHidden_ = true;
        transform().SetAsLastSibling();
    }
}

// Prepares the room but neither shows it nor changes the key balance. All key pictures are
// switched on without reading the profile, so the balance should already match them when this is
// called.
void PopupChestKey::Init(const RewardEndGame& prize) {
    PlayRewardSound();
    IsOpenPrize = false;
    SetShown(btnDone.Get(), false);
    SetShown(btnVideo.Get(), false);
    SetShown(btnClose.Get(), true);
    reward = prize;
    NumberWatchVideo = 0;
    for (const engine::Ref<engine::Image>& key : listObjKeys) {
        SetShown(key.Get(), true);
    }
    const PlayerDataManager* data = PlayerData();
    const bool owned = data != nullptr && data->GetUnlockSkin(prize.Type, prize.Id);
    if (engine::Image* icon = imgIconReward.Get()) {
        ShowRewardIcon(*icon, prize.Type, prize.Id, owned);
    }
    for (const engine::Ref<ItemChest>& chest : listChest) {
        if (ItemChest* c = chest.Get()) {
            // Without this link the chest's click handler returns at once. Every chest receives
            // the same prize, but only the one that meets the room's prize condition uses it.
            c->popupChestKey = this;
            c->Init(prize);
        }
    }
}

// All pictures go off first, then the first ones come back up to the balance, so 2 keys light
// entries 0 and 1. A balance above the number of pictures lights them all.
void PopupChestKey::LayoutKeys() {
    GameManager* gm = GameManager::Instance;
    const int32_t keys = gm != nullptr ? std::max(gm->GetProfile().GetKey(), 0) : 0;
    for (const engine::Ref<engine::Image>& key : listObjKeys) {
        SetShown(key.Get(), false);
    }
    if (keys == 0) {
        // With no keys left, counts of 0 and 1 still offer a video; at 2 only the done button
        // appears.
        const bool moreVideos = NumberWatchVideo < kMaxVideos;
        SetShown(btnVideo.Get(), moreVideos);
        SetShown(btnDone.Get(), !moreVideos);
        return;
    }
    for (size_t i = 0; i < listObjKeys.size() && int32_t(i) < keys; ++i) {
        SetShown(listObjKeys[i].Get(), true);
    }
}

void PopupChestKey::OnClickBtnVideo() {
    if (NumberWatchVideo >= kMaxVideos) {
        return;
    }
    PlayButtonSound();
    // The room may be gone by the time the video ends, so the callback holds a reference and looks
    // the room up again instead of capturing this.
    engine::Ref<PopupChestKey> self = this;
    ShowRewardVideo(
        [self](int32_t x) {
            if (PopupChestKey* room = self.Get()) {
                room->OnRewardVideo(x);
            }
        },
        kChestSource);
}

void PopupChestKey::OnRewardVideo(int32_t x) {
    GameManager* gm = GameManager::Instance;
    // One grant per video, even if the callback comes twice or after the room closed.
    if ((x <= 0 && !IsShow()) || gm == nullptr || NumberWatchVideo >= kMaxVideos ||
        gm->GetProfile().GetKey() > 0) {
        return;
    }
    // The three keys make the balance positive, which turns away a repeated callback at the check
    // above.
    gm->GetProfile().AddKey(kVideoKeys, kChestSource);
    for (const engine::Ref<engine::Image>& key : listObjKeys) {
        SetShown(key.Get(), true);
    }
    // From the first video on, this count lets the next chest hold the prize. A second video adds
    // keys but no second prize, as IsOpenPrize is cleared only in Init.
    ++NumberWatchVideo;
    SetShown(btnVideo.Get(), false);
}

void PopupChestKey::OnClickBtnClose() {
    if (GameManager* gm = GameManager::Instance) {
        const int32_t keys = gm->GetProfile().GetKey();
        if (keys != 0) {
            // Adding the negated balance brings it to exactly zero: 2 keys become 2 - 2 = 0.
            gm->GetProfile().AddKey(-keys, kChestSource);
        }
    }
    Show(false, true);
    PlayButtonSound();
}

// No keys are cleared here, because LayoutKeys offers this button only when the balance is already
// zero.
void PopupChestKey::OnClickBtnDone() {
    Show(false, true);
    PlayButtonSound();
}

}  // namespace brakko
