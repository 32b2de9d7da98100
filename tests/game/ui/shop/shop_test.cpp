// The character shop over the real templates and catalogue, tapped like a player: it opens from
// the lobby on the hat tab at page 0; a coin-and-video item shows both buttons while locked and
// neither once bought; the last needed video unlocks and wears; a bought hat is on the lobby
// character once the shop closes; taking off a skill wears skill 0 and taking off a skin wears
// none and previews skin 0; the first gift of a launch gives a locked shop skin.
#include "engine/ui/image.h"
#include "engine/ui/page_snap.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/characters/character.h"
#include "game/progression/data_shop.h"
#include "game/progression/data_texture.h"
#include "game/progression/data_texture_skin.h"
#include "game/progression/profile.h"
#include "game/appearance/skin_changer.h"
#include "game/ui/shop/item_skin_shop.h"
#include "game/ui/shop/shop_character.h"
#include "game/ui/shop/tab_equipment_character.h"
#include "tests/game/ui/lobby/lobby_fixture.h"

namespace brakko::test {
namespace {

// Drives the shop through taps and checks each outcome in up to three places: the saved data in
// data_, the SkinChanger of the preview, and the buttons an entry shows. OpenShop places the shop,
// gives it to the controller and taps the lobby's button; tests that need a player or unlocked
// items beforehand repeat those steps themselves. Item finds an entry by record id, Record picks a
// record by its unlock flags, and TapAction presses one of the entry's buttons. These helpers
// dereference shop_, so it must be placed first.
class ShopTest : public LobbyTest {
protected:
    // The base SetUp runs first because data_ and assets_ are used straight after it.
    void SetUp() override {
        LobbyTest::SetUp();
        data_->DataTexture = assets_->Load<DataTexture>("data/icons.json");
        data_->DataTextureSkin =
            assets_->Load<DataTextureSkin>("data/appearance/texture_skin.json");
        // A fatal failure in SetUp makes gtest skip the test body, and the loop below would
        // otherwise go through a null Instance.
        ASSERT_NE(data_->DataTexture, nullptr);
        ASSERT_NE(PrefabStorage::Instance, nullptr);
        // Hats are pushed in enum order, so in a list that starts empty the index of a template
        // equals its TypeHat value.
        for (int i = 0; i < kTypeHatCount; ++i) {
            PrefabStorage::Instance->Hats.push_back(assets_->LoadTemplate(
                std::string("templates/hats/") + ToString(TypeHat(i)) + ".json"));
        }
    }

    // The lobby, then the shop opened by its SKINS button.
    GameManager& OpenShop() {
        // The controller must hold the shop before the tap, since the tap alone is expected to
        // open it.
        GameManager& gm = StartGame();
        shop_ = Place("shop.json")->GetComponent<ShopCharacter>();
        controller_->ShopCharater = shop_;
        Tap(*lobby_->btnSkin);
        EXPECT_TRUE(shop_->IsShow());
        return gm;
    }

    TabEquipmentCharacter& Tab(TypeEquipment kind) { return *shop_->Content(kind); }

    // The entry showing record `id` of `kind`.
    ItemSkinShop& Item(TypeEquipment kind, int32_t id) {
        std::vector<ItemSkinShop*> items;
        Tab(kind).Items(items);
        for (ItemSkinShop* item : items) {
            // Inactive entries are passed over, so a hidden one that carries the same idSkin is
            // not returned.
            if (item->gameObject().activeSelf() && item->dataShop.idSkin == id) {
                return *item;
            }
        }
        // ADD_FAILURE marks the test failed but does not stop it, and a reference must still be
        // returned; this needs at least one entry in the tab.
        ADD_FAILURE() << "no entry for " << ToString(kind) << " " << id;
        return *items.front();
    }

    // The first record of `kind` whose unlock flags are exactly `flags`.
    const DataShop& Record(TypeEquipment kind, int32_t flags) {
        for (const DataShop& d : shop_->dataShopSkin->List(kind)) {
            // The whole flag value is compared: a record with COIN and VIDEO does not match a
            // request for COIN alone.
            if (d.typeUnlock == flags) {
                return d;
            }
        }
        ADD_FAILURE() << "no record with flags " << flags;
        return shop_->dataShopSkin->List(kind).front();
    }

    // The number indexes both the shown state and the button list. A failed ASSERT leaves only
    // this helper, so a hidden button is not tapped but the calling test carries on.
    void TapAction(ItemSkinShop& item, int behaviour) {
        ASSERT_TRUE(item.IsBehaviourShown(behaviour)) << behaviour;
        Tap(*item.listBtnBehavior[size_t(behaviour)].Get());
    }

    // Indices come out in ascending order, so the expected lists must be written in that order
    // too.
    static std::vector<int> Shown(const ItemSkinShop& item) {
        std::vector<int> shown;
        for (int i = 0; i < ItemSkinShop::kBehaviourCount; ++i) {
            if (item.IsBehaviourShown(i)) {
                shown.push_back(i);
            }
        }
        return shown;
    }

    int ShownDots() const {
        int n = 0;
        for (const auto& dot : shop_->listObjTabBottom) {
            // activeSelf adds 0 or 1, giving the number of visible page dots.
            n += dot->gameObject().activeSelf();
        }
        return n;
    }

    // Null until OpenShop or the test itself places the shop.
    ShopCharacter* shop_ = nullptr;
};

constexpr int32_t kCoinAndVideo = int32_t(TypeUnlockSkin::COIN) | int32_t(TypeUnlockSkin::VIDEO);

TEST_F(ShopTest, OpensFromTheLobbyOnTheHatTabAtPageZeroWithIconsPricesAndThePreview) {
    OpenShop();
    EXPECT_FALSE(lobby_->IsShow()) << "the lobby's buttons would cover the preview";
    EXPECT_EQ(shop_->ActiveTab(), 0);
    EXPECT_TRUE(shop_->listTabsTop[0]->IsSelected());
    EXPECT_TRUE(Tab(TypeEquipment::HAT).gameObject().activeSelf());
    EXPECT_FALSE(Tab(TypeEquipment::SKIN).gameObject().activeSelf());
    EXPECT_EQ(Tab(TypeEquipment::HAT).currentIndex, 0);
    EXPECT_EQ(ShownDots(), 3) << "24 hats, 8 a page";
    EXPECT_TRUE(shop_->listObjTabBottom[0]->IsCurrent());
    ItemSkinShop& egg = Item(TypeEquipment::HAT, 0);
    EXPECT_EQ(egg.icon->sprite.name, "hat_egg");
    // The price is expected as plain digits, with no separator or unit.
    EXPECT_EQ(egg.txtCoin->text, std::to_string(egg.dataShop.numberCoinUnlock));
    ASSERT_NE(shop_->GetSkinChanger(), nullptr) << "the preview stage was made";

    Tap(*shop_->listTabsTop[1]->btnTab);
    EXPECT_EQ(shop_->ActiveTab(), 1);
    // At 8 a page, 40 skins need 40 / 8 = 5 dots.
    EXPECT_EQ(ShownDots(), 5) << "40 skins";
    shop_->Content(TypeEquipment::SKIN)->scrollViewController->GoToPage(2, false);
    // No frame is run in between, so the page change must reach the dots at once.
    EXPECT_TRUE(shop_->listObjTabBottom[2]->IsCurrent());
    Tap(*Item(TypeEquipment::SKIN, 17).btnView);  // on page 2
    EXPECT_EQ(shop_->GetSkinChanger()->Skin(), Skin(17)) << "looking tries the skin on";

    Tap(*shop_->btnClose);
    EXPECT_FALSE(shop_->IsShow());
    EXPECT_TRUE(lobby_->IsShow());
    EXPECT_TRUE(lobby_->BtnPlay()->gameObject().activeSelf());
    // The shop was left on tab 1, page 2; opening it again must go back to tab 0, page 0, not
    // resume there.
    Tap(*lobby_->btnSkin);
    EXPECT_EQ(shop_->ActiveTab(), 0);
    EXPECT_EQ(Tab(TypeEquipment::HAT).currentIndex, 0);
    EXPECT_TRUE(shop_->listObjTabBottom[0]->IsCurrent());
}

TEST_F(ShopTest, ACoinAndVideoItemShowsBothButtonsWhileLockedAndNeitherOnceBought) {
    GameManager& gm = OpenShop();
    const DataShop& record = Record(TypeEquipment::HAT, kCoinAndVideo);
    ItemSkinShop& item = Item(TypeEquipment::HAT, record.idSkin);
    EXPECT_EQ(Shown(item), (std::vector<int>{ItemSkinShop::kBuy, ItemSkinShop::kVideo}));
    EXPECT_EQ(item.txtVideo->text, "0/" + std::to_string(record.numberVideoUnlock));

    // Short of coins: the notice sits on the entry and nothing changes.
    TapAction(item, ItemSkinShop::kBuy);
    EXPECT_TRUE(shop_->objNotEnoughtGold->activeSelf());
    // The notice belongs to the shop and is moved under whichever entry was refused.
    EXPECT_EQ(shop_->objNotEnoughtGold->transform().parent(), &item.transform());
    EXPECT_FALSE(data_->GetUnlockSkin(TypeEquipment::HAT, record.idSkin));
    Tap(*shop_->btnNotEnoughtGold);
    EXPECT_FALSE(shop_->objNotEnoughtGold->activeSelf());

    // Ten coins above the price: ending at exactly 10 shows that the profile began at 0 and that
    // the price was taken once.
    gm.GetProfile().AddGold(record.numberCoinUnlock + 10, "test");
    TapAction(item, ItemSkinShop::kBuy);
    EXPECT_EQ(gm.GetProfile().GetGold(), 10);
    EXPECT_TRUE(data_->GetUnlockSkin(TypeEquipment::HAT, record.idSkin));
    EXPECT_EQ(data_->GetIdEquipSkin(TypeEquipment::HAT), record.idSkin) << "buying wears";
    // The reference from before the purchase is read again, so the entry has to be updated in
    // place.
    EXPECT_EQ(Shown(item), (std::vector<int>{ItemSkinShop::kTakeOff}));
    EXPECT_EQ(shop_->GetSkinChanger()->IdHat(), record.idSkin) << "the preview wears it";
}

TEST_F(ShopTest, TheLastNeededVideoUnlocksAndWearsTheItem) {
    AddAds();
    OpenShop();
    RunSeconds(0.5f);  // the rewarded ad loads
    const DataShop& record = Record(TypeEquipment::HAT, int32_t(TypeUnlockSkin::VIDEO));
    // With a need of 1 the first video would already unlock the item, and the check that it is
    // still locked would fail.
    ASSERT_GE(record.numberVideoUnlock, 2);
    ItemSkinShop* item = &Item(TypeEquipment::HAT, record.idSkin);
    EXPECT_EQ(Shown(*item), (std::vector<int>{ItemSkinShop::kVideo}));
    TapAction(*item, ItemSkinShop::kVideo);
    RunSeconds(20.0f);  // the video shows and pays
    EXPECT_EQ(data_->GetNumberWatchVideoSkin(TypeEquipment::HAT, record.idSkin), 1);
    // The entry is looked up again after the video instead of relying on the earlier pointer.
    item = &Item(TypeEquipment::HAT, record.idSkin);
    EXPECT_EQ(item->txtVideo->text, "1/" + std::to_string(record.numberVideoUnlock));
    EXPECT_FALSE(data_->GetUnlockSkin(TypeEquipment::HAT, record.idSkin));
    // The first reward came through a real ad; the rest call the handler directly. For a need of
    // 3, n runs over 2 and 3, which makes 1 + 2 = 3 rewards.
    for (int32_t n = 2; n <= record.numberVideoUnlock; ++n) {
        item->OnRewardedVideo(1);
    }
    EXPECT_TRUE(data_->GetUnlockSkin(TypeEquipment::HAT, record.idSkin));
    EXPECT_EQ(data_->GetIdEquipSkin(TypeEquipment::HAT), record.idSkin);
    EXPECT_EQ(Shown(Item(TypeEquipment::HAT, record.idSkin)),
              (std::vector<int>{ItemSkinShop::kTakeOff}));
}

TEST_F(ShopTest, ABoughtHatIsOnTheLobbyCharacterOnceTheShopCloses) {
    GameManager& gm = StartGame();
    engine::GameObject* body = world_->CreateObject("Player");
    Character* player = body->AddComponent<Character>();
    SkinChanger* look = body->AddComponent<SkinChanger>();
    engine::GameObject* anchor = world_->CreateObject("HatAnchor");
    anchor->transform().SetParent(&body->transform(), false);
    look->hatParentPosition = anchor;
    player->skinCharater = look;
    // The player is in place before the shop opens, which is why this test does not use OpenShop.
    gm.CurrentLevelManager()->player = player;

    shop_ = Place("shop.json")->GetComponent<ShopCharacter>();
    controller_->ShopCharater = shop_;
    Tap(*lobby_->btnSkin);
    const DataShop& record = Record(TypeEquipment::HAT, int32_t(TypeUnlockSkin::COIN));
    // Exactly the price is granted, so this also covers the boundary where the gold equals the
    // cost.
    gm.GetProfile().AddGold(record.numberCoinUnlock, "test");
    TapAction(Item(TypeEquipment::HAT, record.idSkin), ItemSkinShop::kBuy);
    EXPECT_EQ(gm.GetProfile().GetGold(), 0);
    Tap(*shop_->btnClose);
    EXPECT_EQ(look->IdHat(), record.idSkin);
    // The id could be stored without a model, so the mesh is checked as well.
    EXPECT_NE(look->MeshHat(), nullptr);
}

TEST_F(ShopTest, TakingOffTheSkillWearsSkillZeroAndTakingOffASkinWearsNoneAndPreviewsSkinZero) {
    GameManager& gm = StartGame();
    gm.GetProfile();  // skill 0 is owned and worn
    // No equip call follows, yet skill 3 and skin 5 are expected to be worn below: unlocking has
    // to wear the item too.
    data_->SetUnlockSkin(TypeEquipment::SKILL, 3);
    data_->SetUnlockSkin(TypeEquipment::SKIN, 5);
    shop_ = Place("shop.json")->GetComponent<ShopCharacter>();
    controller_->ShopCharater = shop_;
    Tap(*lobby_->btnSkin);

    Tap(*shop_->listTabsTop[3]->btnTab);
    // Skill 0 is still owned but was displaced by skill 3, so it offers Wear.
    EXPECT_EQ(Shown(Item(TypeEquipment::SKILL, 0)), (std::vector<int>{ItemSkinShop::kWear}));
    TapAction(Item(TypeEquipment::SKILL, 3), ItemSkinShop::kTakeOff);
    EXPECT_EQ(data_->GetIdEquipSkin(TypeEquipment::SKILL), 0);
    EXPECT_EQ(Shown(Item(TypeEquipment::SKILL, 3)), (std::vector<int>{ItemSkinShop::kWear}));

    Tap(*shop_->listTabsTop[1]->btnTab);
    ASSERT_EQ(shop_->GetSkinChanger()->Skin(), Skin(5)) << "the preview wears the saved skin";
    TapAction(Item(TypeEquipment::SKIN, 5), ItemSkinShop::kTakeOff);
    // Skins may have nothing worn, saved as -1, while skills fall back to id 0.
    EXPECT_EQ(data_->GetIdEquipSkin(TypeEquipment::SKIN), -1);
    EXPECT_EQ(shop_->GetSkinChanger()->Skin(), Skin::COLOR_RED);
    EXPECT_EQ(Shown(Item(TypeEquipment::SKIN, 5)), (std::vector<int>{ItemSkinShop::kWear}));
}

TEST_F(ShopTest, TheFirstGiftOfALaunchGivesALockedShopSkinNotCoins) {
    GameManager& gm = StartGame();
    shop_ = Place("shop.json")->GetComponent<ShopCharacter>();
    controller_->ShopCharater = shop_;
    // The gift handler is called directly and the shop is never opened; it is placed for the
    // controller and for its record list.
    lobby_->OnRewardGift(0);
    EXPECT_EQ(gm.GetProfile().GetGold(), 0);
    const int32_t worn = data_->GetIdEquipSkin(TypeEquipment::SKIN);
    // -1 would mean that no skin was given, and the id is used for the lookups below.
    ASSERT_GE(worn, 0);
    EXPECT_TRUE(data_->GetUnlockSkin(TypeEquipment::SKIN, worn));
    for (const DataShop& d : shop_->dataShopSkin->listDataShopSkins) {
        if (d.idSkin == worn) {
            // Has tests a single flag, so a record that combines SPIN with other ways to unlock
            // fails here too.
            EXPECT_FALSE(d.Has(TypeUnlockSkin::SPIN)) << "wheel skins come from the wheel";
        }
    }
}

}  // namespace
}  // namespace brakko::test
