/*
 * Drives the lobby screen: it wires the buttons, refreshes the labels, starts the level and pays
 * out the gift box. Init is the shared refresh, run by OnCreate and by each Show that leaves the
 * screen visible. A gift goes from OnClickBtnGift through the ad layer's callback to OnRewardGift,
 * which gives an item picked by RandomGiftable or coins through AddGoldReward. The clicks_ list
 * ties OnCreate to OnDestroy, which undoes its subscriptions.
 */
#include "game/ui/lobby/ui_main_lobby.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/common/local_date_time.h"
#include "game/match/game_manager.h"
#include "game/match/level_manager.h"
#include "game/progression/data_shop.h"
#include "game/progression/player_data_manager.h"
#include "game/progression/profile.h"
#include "game/progression/reward_state.h"
#include "game/services/varnok_remote_config.h"
#include "game/ui/lobby/flying_coins.h"
#include "game/ui/lobby/key_slots.h"
#include "game/ui/lobby/ui_setting.h"
#include "game/ui/lobby/ui_sounds.h"
#include "game/ui/lobby/ui_top.h"
#include "game/ui/reward_video.h"
#include "game/ui/shop/shop_character.h"
#include "game/ui/ui_controller.h"

#include <string>
#include <vector>

namespace brakko {

engine::Button* UiMainLobby::BtnPlay() const {
    return btnHide.Get();
}

void UiMainLobby::OnCreate() {
    // An unset button is skipped, so a layout may leave any of them out. The token is stored
    // beside its button so that OnDestroy can unsubscribe from the right event.
    const auto wire = [this](engine::Ref<engine::Button>& button, auto onClick) {
        if (engine::Button* b = button.Get()) {
            clicks_.push_back({button, b->onClick.Subscribe(onClick)});
        }
    };
    wire(btnHide, [this] {
        PlayButtonSound();
        OnClickBtnPlay();
    });
    wire(btnLuckySpin, [] {
        PlayButtonSound();
        GameManager* gm = GameManager::Instance;
        if (UiController* ui = gm != nullptr ? gm->uiController.Get() : nullptr) {
            ui->OpenLuckyWheel();
        }
    });
    wire(btnSkin, [] {
        PlayButtonSound();
        GameManager* gm = GameManager::Instance;
        if (UiController* ui = gm != nullptr ? gm->uiController.Get() : nullptr) {
            ui->OpenShopCharacter();
        }
    });
    wire(btnSetting, [this] {
        if (UISetting* setting = uiSetting.Get()) {
            setting->Open();  // plays the button sound itself
        } else {
            PlayButtonSound();
        }
    });
    wire(btnGift, [this] { OnClickBtnGift(); });
    Init();
}

// Some handlers capture `this`, so they must be removed before the screen goes away. A button that
// is already gone needs no unsubscribing.
void UiMainLobby::OnDestroy() {
    for (Click& c : clicks_) {
        if (engine::Button* b = c.button.Get()) {
            b->onClick.Unsubscribe(c.token);
        }
    }
    clicks_.clear();
}

void UiMainLobby::Show(bool _isShown, bool isHideMain) {
    UICanvas::Show(_isShown, isHideMain);
    // The state is read back after the base call instead of trusting the parameter, so the base
    // class has the last word.
    if (!IsShow()) {
        if (engine::Button* play = BtnPlay()) {
            play->gameObject().SetActive(false);
        }
        return;
    }
    Init();
}

void UiMainLobby::Init() {
    GameManager* gm = GameManager::Instance;
    PlayerDataManager* data = gm != nullptr ? gm->GetPlayerDataManager() : nullptr;
    // Without player data the count is 0 and every slot shows an empty key.
    LayoutKeySlots(listImgKeys, data != nullptr ? data->GetKey() : 0);
    if (engine::Text* label = txtCurentLevel.Get()) {
        const LevelManager* level = gm != nullptr ? gm->CurrentLevelManager() : nullptr;
        if (level != nullptr && level->isTimeLevel) {
            label->SetText("BONUS TIME");
        } else {
            // Without a GameManager the label falls back to "LEVEL 1".
            const int32_t shown = gm != nullptr ? gm->GetDataLevel().displayLevel : 1;
            label->SetText("LEVEL " + std::to_string(shown));
        }
    }
    if (engine::Button* gift = btnGift.Get()) {
        // The default is false, so the gift box stays hidden unless the configuration turns it on.
        gift->gameObject().SetActive(
            VarnokRemoteConfig::GetBoolConfig("config_show_box_gift_main", false));
    }
}

void UiMainLobby::OnClickBtnPlay() {
    GameManager* gm = GameManager::Instance;
    // With no level to start, the click does nothing and the lobby stays up.
    if (gm == nullptr || gm->CurrentLevelManager() == nullptr) {
        return;
    }
    gm->StartCurrentLevel();
    Show(false, true);
}

void UiMainLobby::OnClickBtnGift() {
    // The ad's answer may come after this screen is destroyed. The callback therefore holds a Ref
    // and checks it rather than capturing `this`.
    engine::Ref<UiMainLobby> self = this;
    ShowRewardVideoWaiting(
        *this,
        [self](int32_t x) {
            if (UiMainLobby* lobby = self.Get()) {
                lobby->OnRewardGift(x);
            }
        },
        "video_reward_gift_box");
}

void UiMainLobby::OnRewardGift(int32_t /*x*/) {
    GameManager* gm = GameManager::Instance;
    if (gm == nullptr) {
        engine::LogError("UiMainLobby: a gift was earned with no GameManager; nothing given");
        return;
    }
    if (PlayerDataManager* data = gm->GetPlayerDataManager()) {
        data->SetTimeLoginOpenGift(LocalNow());
    }
    if (engine::Button* gift = btnGift.Get()) {
        gift->gameObject().SetActive(false);
    }
    bool giveCoins = false;
    // The first gift skips the roll and tries for an item straight away; coins are then only the
    // fallback.
    if (isFistOpen) {
        isFistOpen = false;
    } else {
        // The roll is one of 0 to 99, and 80 of those values lie below the chance, so later gifts
        // are coins 80 % of the time and try for an item otherwise.
        giveCoins = engine::Random::RangeInt(0, 100) < kGiftGoldChance;
    }
    if (!giveCoins) {
        const int32_t skin = GetIdSkin();
        // A hat is looked for only when no skin is left. Skin 7 gives SKIN 7; skin -1 with hat 3
        // gives HAT 3; -1 for both turns the gift into coins.
        const int32_t hat = skin < 0 ? GetIdHat() : -1;
        giveCoins = skin < 0 && hat < 0;
        if (!giveCoins) {
            const TypeEquipment kind = skin >= 0 ? TypeEquipment::SKIN : TypeEquipment::HAT;
            const int32_t id = skin >= 0 ? skin : hat;
            // The popup shows the item, which is given and worn at once so the lobby
            // character shows it.
            if (UiController* ui = gm->uiController.Get()) {
                RewardEndGame item;
                item.Type = kind;
                item.Id = id;
                ui->OpenPopupReward(item, TypeDialogReward::LUCKY_WHEEL);
            }
            if (PlayerDataManager* data = gm->GetPlayerDataManager()) {
                GrantItem(*data, gm->GetProfile(), kind, id, 0, "gift_box");
            }
            engine::LogInfo(std::string("UiMainLobby: the gift is ") + ToString(kind) + " " +
                            std::to_string(id));
        }
    }
    // Tested again rather than joined to the branch above with an else, because that branch sets
    // giveCoins when it finds no item.
    if (giveCoins) {
        AddGoldReward();
    }
}

// Needs a live GameManager; OnRewardGift has checked for one before it calls this.
void UiMainLobby::AddGoldReward() {
    GameManager* gm = GameManager::Instance;
    const int32_t amount = engine::Random::RangeIntInclusive(kGiftGoldMin, kGiftGoldMax);
    // The gold is credited before any coin flies, so the animation affects only what is shown.
    gm->GetProfile().AddGold(amount, "gift_box", true);
    UiController* ui = gm->uiController.Get();
    UiTop* top = ui != nullptr ? ui->uiTop.Get() : nullptr;
    engine::RectTransform* icon = top != nullptr ? top->transCoin.Get() : nullptr;
    engine::RectTransform* parent = transParentFxCoin.Get();
    engine::RectTransform* start = transStartMoveCoin.Get();
    if (icon != nullptr && parent != nullptr && start != nullptr) {
        RunAniMoveGold(*this, *parent, *start, *icon);
    } else if (PlayerDataManager* data = gm->GetPlayerDataManager()) {
        engine::LogWarning(
            "UiMainLobby: 'transParentFxCoin', 'transStartMoveCoin' or the top bar's coin icon "
            "is missing; the gift's coins do not fly");
        // Stands in for the events the landing coins would have raised, so listeners still hear of
        // the new amount.
        data->actionUITop.Raise(TypeItem::Coin);
    }
    PlayRewardSound();
}

int32_t UiMainLobby::GetIdSkin() const {
    return RandomGiftable(TypeEquipment::SKIN);
}

int32_t UiMainLobby::GetIdHat() const {
    return RandomGiftable(TypeEquipment::HAT);
}

// Collects every record of the kind that passes the filter, then picks one with equal chance. The
// result is -1 both when a needed object is missing and when nothing is left to give, so callers
// treat the two alike.
int32_t UiMainLobby::RandomGiftable(TypeEquipment kind) const {
    GameManager* gm = GameManager::Instance;
    UiController* ui = gm != nullptr ? gm->uiController.Get() : nullptr;
    const ShopCharacter* shop = ui != nullptr ? ui->ShopCharater.Get() : nullptr;
    const PlayerDataManager* data = gm != nullptr ? gm->GetPlayerDataManager() : nullptr;
    if (shop == nullptr || shop->dataShopSkin == nullptr || data == nullptr) {
        return -1;
    }
    std::vector<int32_t> ids;
    for (const DataShop& record : shop->dataShopSkin->List(kind)) {
        // Drops items marked SPIN and those the player already owns.
        if (!record.Has(TypeUnlockSkin::SPIN) && !data->GetUnlockSkin(kind, record.idSkin)) {
            ids.push_back(record.idSkin);
        }
    }
    // The upper bound is exclusive, so three ids give an index from 0 to 2. The empty check must
    // come first, as an empty list has no valid index.
    return ids.empty() ? -1 : ids[size_t(engine::Random::RangeInt(0, int(ids.size())))];
}

}  // namespace brakko
