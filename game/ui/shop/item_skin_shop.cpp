/*
 * Drives one shop entry: it turns a catalogue record and the saved data into a set of visible
 * buttons, and turns taps on them into changes of the saved data. Init stores the record and picks
 * the buttons; a tap goes through OnClickBtnBehaviour, which writes the change and ends in the
 * virtual Refresh. Nothing about ownership is cached here, since IsUnlocked and IsWorn ask
 * PlayerDataManager on each call, so buttons are only as fresh as the last Init. Init must run
 * before a tap can mean anything, because the handlers act on dataShop.
 */
#include "game/ui/shop/item_skin_shop.h"

#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/match/game_manager.h"
#include "game/progression/data_texture.h"
#include "game/progression/player_data_manager.h"
#include "game/progression/profile.h"
#include "game/ui/lobby/ui_sounds.h"
#include "game/ui/reward_video.h"
#include "game/ui/shop/shop_character.h"
#include "game/ui/ui_controller.h"

#include <string>

namespace brakko {
namespace {

// Null when there is no GameManager, so callers have to check. IsUnlocked, IsWorn and Init then
// fall back to locked, not worn and no icon.
PlayerDataManager* Data() {
    GameManager* gm = GameManager::Instance;
    return gm != nullptr ? gm->GetPlayerDataManager() : nullptr;
}

const char* GoldLabel(TypeEquipment kind) {
    switch (kind) {
        case TypeEquipment::HAT:
            return "shop_skin_hat";
        case TypeEquipment::SKIN:
            return "shop_skin";
        case TypeEquipment::PET:
            return "shop_pet";
        case TypeEquipment::SKILL:
            return "shop_skill";
    }
    // Reached only for a value outside the four enumerators; it keeps the function returning a
    // valid label.
    return "shop_skin";
}

// Skills share the pets' placement.
const char* VideoPlacement(TypeEquipment kind) {
    switch (kind) {
        case TypeEquipment::HAT:
            return "video_shop_hat";
        case TypeEquipment::SKIN:
            return "video_shop_skin";
        case TypeEquipment::PET:
        case TypeEquipment::SKILL:
            return "video_shop_pet";
    }
    return "video_shop_pet";
}

void SetShown(engine::Button* button, bool shown) {
    if (button != nullptr) {
        button->gameObject().SetActive(shown);
    }
}

}  // namespace

void ItemSkinShop::Awake() {
    // The position in the list is the action id: index 1 is kBuy, so the scene must keep the order
    // of the Behaviour enum. Empty slots are skipped without shifting the others.
    for (int i = 0; i < int(listBtnBehavior.size()); ++i) {
        if (engine::Button* b = listBtnBehavior[size_t(i)].Get()) {
            clicks_.push_back({listBtnBehavior[size_t(i)],
                               b->onClick.Subscribe([this, i] { OnClickBtnBehaviour(i); })});
        }
    }
    if (engine::Button* view = btnView.Get()) {
        clicks_.push_back({btnView, view->onClick.Subscribe([this] { OnClickBtnView(); })});
    }
}

void ItemSkinShop::OnDestroy() {
    // The handlers capture `this`, so they must be detached before the entry goes away. A button
    // that no longer resolves is passed over.
    for (Click& c : clicks_) {
        if (engine::Button* b = c.button.Get()) {
            b->onClick.Unsubscribe(c.token);
        }
    }
    clicks_.clear();
}

bool ItemSkinShop::IsUnlocked() const {
    // An item with no way to unlock it is free: locked, it would be a dead entry.
    if (dataShop.typeUnlock == int32_t(TypeUnlockSkin::NONE)) {
        return true;
    }
    const PlayerDataManager* data = Data();
    return data != nullptr && data->GetUnlockSkin(Kind(), dataShop.idSkin);
}

// Compares ids within this entry's kind only; the same id may be worn for another kind without
// effect here.
bool ItemSkinShop::IsWorn() const {
    const PlayerDataManager* data = Data();
    return data != nullptr && data->GetIdEquipSkin(Kind()) == dataShop.idSkin;
}

bool ItemSkinShop::IsBehaviourShown(int i) const {
    if (i < 0 || size_t(i) >= listBtnBehavior.size()) {
        return false;
    }
    const engine::Button* b = listBtnBehavior[size_t(i)].Get();
    return b != nullptr && b->gameObject().activeSelf();
}

void ItemSkinShop::Init(const DataShop& data) {
    // Stored first because IsUnlocked and IsWorn below read dataShop, not the parameter.
    dataShop = data;
    // Init runs again on the same entry after actions, so buttons left from the earlier state are
    // cleared before the new ones are chosen.
    for (const engine::Ref<engine::Button>& b : listBtnBehavior) {
        SetShown(b.Get(), false);
    }
    if (engine::Text* coin = txtCoin.Get()) {
        coin->SetText(std::to_string(data.numberCoinUnlock));
    }
    PlayerDataManager* saved = Data();
    if (engine::Image* image = icon.Get()) {
        const DataTexture* textures = saved != nullptr ? saved->DataTexture : nullptr;
        image->SetSprite(textures != nullptr ? textures->GetIcon(Kind(), data.idSkin)
                                             : engine::SpriteRef{});
        // An empty sprite shows nothing rather than a white square.
        image->SetEnabled(image->sprite.texture != 0);
    }
    auto show = [this](int i) {
        if (size_t(i) < listBtnBehavior.size()) {
            SetShown(listBtnBehavior[size_t(i)].Get(), true);
        }
    };
    // An unlocked entry gets exactly one action and skips the unlock ways. With no saved data only
    // a free record gets here, and it shows the wear button because IsWorn is then false.
    if (IsUnlocked()) {
        show(IsWorn() ? kTakeOff : kWear);
        StackShownButtons();
        return;
    }
    if (data.Has(TypeUnlockSkin::SPIN)) {
        show(kSpin);
    }
    if (data.Has(TypeUnlockSkin::COIN)) {
        show(kBuy);
    }
    if (data.Has(TypeUnlockSkin::VIDEO)) {
        show(kVideo);
        if (engine::Text* video = txtVideo.Get()) {
            // Shows progress as watched/needed: one video seen out of three gives "1/3".
            const int32_t watched =
                saved != nullptr ? saved->GetNumberWatchVideoSkin(Kind(), data.idSkin) : 0;
            video->SetText(std::to_string(watched) + "/" + std::to_string(data.numberVideoUnlock));
        }
    }
    StackShownButtons();
}

// Walks the list backwards, so the highest shown index sits lowest and hidden buttons leave no
// gap. With wheel, coin and video shown, video lands at -118, coin at -42 and wheel at 34. It
// relies on activeSelf, so it must run after Init has finished showing buttons.
void ItemSkinShop::StackShownButtons() {
    float y = kBottomButtonY;
    for (size_t i = listBtnBehavior.size(); i-- > 0;) {
        engine::Button* b = listBtnBehavior[i].Get();
        if (b == nullptr || !b->gameObject().activeSelf()) {
            continue;
        }
        if (auto* rect = b->GetComponent<engine::RectTransform>()) {
            rect->anchoredPosition.y = y;
        }
        y += kButtonStep;
    }
}

void ItemSkinShop::OnClickBtnView() {
    PlayButtonSound();
    Preview(dataShop.idSkin);
}

void ItemSkinShop::Preview(int32_t id) const {
    if (ShopCharacter* shop = shopCharacter.Get()) {
        shop->PreviewItem(Kind(), id);
    }
}

void ItemSkinShop::ReloadTab() const {
    if (ShopCharacter* shop = shopCharacter.Get()) {
        shop->ReloadLayout(Kind());
    }
}

void ItemSkinShop::OnClickBtnBehaviour(int idBehaviour) {
    PlayButtonSound();
    // Checked once for all actions; Buy relies on it and uses GameManager without a check of its
    // own.
    PlayerDataManager* data = Data();
    if (data == nullptr) {
        engine::LogError("ItemSkinShop: no saved data (no GameManager); the action is ignored");
        return;
    }
    switch (idBehaviour) {
        // The shop is told to close before the wheel opens. Nothing is saved, so there is no
        // Refresh.
        case kSpin:
            // Wheel-only items are won on the wheel.
            if (ShopCharacter* shop = shopCharacter.Get()) {
                shop->OnBackPressed();
            }
            if (GameManager* gm = GameManager::Instance; gm && gm->uiController.Get()) {
                gm->uiController.Get()->OpenLuckyWheel();
            }
            return;
        case kBuy:
            Buy();
            return;
        case kVideo:
            WatchVideo();
            return;
        case kTakeOff:
            // The id for "nothing worn" depends on the kind: 0 for skills, -1 for the others.
            data->SetIdEquipSkin(Kind(), Kind() == TypeEquipment::SKILL ? 0 : -1);
            Refresh(Action::TakeOff);
            return;
        case kWear:
            data->SetIdEquipSkin(Kind(), dataShop.idSkin);
            Refresh(Action::Wear);
            return;
        default:
            engine::LogError("ItemSkinShop: no action " + std::to_string(idBehaviour));
    }
}

void ItemSkinShop::Buy() {
    GameManager* gm = GameManager::Instance;
    Profile& profile = gm->GetProfile();
    // Exact gold is enough: 500 gold buys a 500 item and leaves 0, while 499 puts the notice on
    // this entry and changes nothing. The cost is booked as a negative amount under the kind's
    // label.
    if (profile.GetGold() < dataShop.numberCoinUnlock) {
        if (ShopCharacter* shop = shopCharacter.Get()) {
            shop->ActiveNotiNotEnoughtGold(transform());
        }
        return;
    }
    gm->GetPlayerDataManager()->SetUnlockSkin(Kind(), dataShop.idSkin);
    profile.AddGold(-dataShop.numberCoinUnlock, GoldLabel(Kind()), false);
    Refresh(Action::Buy);
}

void ItemSkinShop::WatchVideo() {
    // The callback may run after this entry is gone, so it holds a Ref and resolves it on arrival
    // instead of capturing `this`.
    engine::Ref<ItemSkinShop> self = this;
    ShowRewardVideoWaiting(
        *this,
        [self](int32_t x) {
            if (ItemSkinShop* item = self.Get()) {
                item->OnRewardedVideo(x);
            }
        },
        VideoPlacement(Kind()));
}

void ItemSkinShop::OnRewardedVideo(int32_t /*x*/) {
    PlayerDataManager* data = Data();
    if (data == nullptr) {
        return;
    }
    // Counts the video just watched before comparing: with two saved and three needed, this call
    // reaches 3 and unlocks. The new count is saved whether or not the item unlocks.
    const int32_t watched = data->GetNumberWatchVideoSkin(Kind(), dataShop.idSkin) + 1;
    if (watched >= dataShop.numberVideoUnlock) {
        data->SetUnlockSkin(Kind(), dataShop.idSkin);
    }
    data->SetNumberWatchVideoSkin(Kind(), dataShop.idSkin, watched);
    Refresh(Action::Video);
}

void ItemSkinShop::Refresh(Action action) {
    // Hats: preview and reload after everything but a take-off, which redraws this entry.
    if (action == Action::TakeOff) {
        Init(dataShop);
        return;
    }
    // Reloading the whole tab, not just this entry, lets the entry worn before drop its take-off
    // button.
    Preview(dataShop.idSkin);
    ReloadTab();
}

// Differs from the base only on take-off, where the preview goes back to skin 0 although the saved
// id is -1.
void ItemSkin::Refresh(Action action) {
    if (action == Action::TakeOff) {
        Preview(0);
        Init(dataShop);
        return;
    }
    Preview(dataShop.idSkin);
    ReloadTab();
}

void ItemPet::Refresh(Action action) {
    if (action == Action::TakeOff) {
        if (ShopCharacter* shop = shopCharacter.Get()) {
            shop->InitPet();
        }
        Init(dataShop);
        return;
    }
    Preview(dataShop.idSkin);
    ReloadTab();
}

// Getting a skill redraws this entry alone and leaves the preview as it was; wearing one also
// reloads the tab.
void ItemSkill::Refresh(Action action) {
    switch (action) {
        case Action::Buy:
        case Action::Video:
            Init(dataShop);
            return;
        case Action::TakeOff:
            Preview(0);
            Init(dataShop);
            return;
        case Action::Wear:
            Preview(dataShop.idSkin);
            ReloadTab();
            return;
    }
}

}  // namespace brakko
