// The reward screens over the real templates and catalogue, tapped like a player: the wheel
// from the lobby's SPIN button and from a wheel-only shop item, its free spin and 7-hour clock,
// an owned prize paid as coins, the full spin bar at 25 spins; the chest room without and with
// a video, and its close throwing the keys away; the reward popup's video and give-up paths,
// each granting once however the callbacks race; the leaderboard rows' texts.
#include "engine/platform/remote_config_source.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/arena/level_state.h"
#include "game/characters/character.h"
#include "game/common/local_date_time.h"
#include "game/match/leaderboard_feed.h"
#include "game/progression/data_lucky_wheel.h"
#include "game/progression/data_reward_leader_board.h"
#include "game/progression/data_texture.h"
#include "game/progression/data_texture_skin.h"
#include "game/progression/profile.h"
#include "game/progression/reward_state.h"
#include "game/ui/match_flow/ui_win.h"
#include "game/ui/rewards/leaderboard.h"
#include "game/ui/rewards/lucky_wheel.h"
#include "game/ui/rewards/popup_chest_key.h"
#include "game/ui/rewards/popup_reward_end_game.h"
#include "game/ui/shop/item_skin_shop.h"
#include "game/ui/shop/shop_character.h"
#include "game/ui/shop/tab_equipment_character.h"
#include "tests/game/ui/lobby/lobby_fixture.h"

namespace brakko::test {
namespace {

// A remote configuration that is ready at once and knows a single boolean key. Other lookups
// return false and leave the output untouched, so they count as not set. The engine is given a
// plain pointer to it, so it must be unregistered before it is destroyed.
class LoseItemFlag : public engine::RemoteConfigSource {
public:
    explicit LoseItemFlag(bool value) : value_(value) {}
    bool IsReady() const override { return true; }
    bool GetString(std::string_view, std::string_view&) const override { return false; }
    bool GetBool(std::string_view key, bool& out) const override {
        if (key != "next_reward_end_game_user_lose_it") {
            return false;
        }
        out = value_;
        return true;
    }

private:
    bool value_;
};

class RewardsTest : public LobbyTest {
protected:
    // Loads the icon, wheel and reward-track tables on top of the lobby's data, and pins the local
    // clock to 10:00 so that waiting times can be checked to the minute.
    void SetUp() override {
        LobbyTest::SetUp();
        data_->DataTexture = assets_->Load<DataTexture>("data/icons.json");
        data_->DataLuckyWheel = assets_->Load<DataLuckyWheel>("data/lucky_wheel.json");
        data_->DataRewardEndGame = assets_->Load<DataRewardEndGame>("data/reward_track.json");
        ASSERT_NE(data_->DataLuckyWheel, nullptr);
        SetNow({2026, 6, 1, 10, 0, 0});
    }
    void TearDown() override {
        // The clock override points at now_, a member of this fixture, so it has to be removed
        // before the fixture goes away.
        SetFixedLocalNow(nullptr);
        LobbyTest::TearDown();
    }

    void SetNow(const LocalDateTime& t) {
        // The time is copied into a member first because the override keeps an address, and
        // callers pass temporaries.
        now_ = t;
        SetFixedLocalNow(&now_);
    }

    // Starts the game, places the three reward screens and hands them to the controller, which is
    // how the lobby and the shop reach them. wheel_, room_ and popup_ are null until this has run.
    GameManager& Open() {
        GameManager& gm = StartGame();
        wheel_ = Place("lucky_wheel.json")->GetComponent<LuckyWheel>();
        room_ = Place("chest_key.json")->GetComponent<PopupChestKey>();
        popup_ = Place("reward_popup.json")->GetComponent<PopupRewardEndGame>();
        controller_->luckyWheel = wheel_;
        controller_->popupChestKey = room_;
        controller_->popupRewardEndGame = popup_;
        return gm;
    }

    // Every slot of the wheel gives this one prize.
    void EverySlot(const DataRewardLuckyWheel& prize) {
        // The wheel is pointed at a table owned by the fixture, so the loaded catalogue stays
        // unchanged. With the same prize in each slot, the result no longer depends on the random
        // draw. The daily spin count and the spin track are still copied from the real data. Call
        // it after Open, which sets wheel_.
        wheel_->dataLuckyWheel = &ownWheel_;
        ownWheel_.NumberSpinDaily = data_->DataLuckyWheel->NumberSpinDaily;
        ownWheel_.ListDataReceiveFrees = data_->DataLuckyWheel->ListDataReceiveFrees;
        ownWheel_.ListDataRewrds.assign(size_t(DataLuckyWheel::kSlotCount), prize);
    }

    // A button counts as usable when it exists, it and its parents are active, and it is
    // interactable. A hidden button and a greyed-out one both give false.
    static bool Usable(engine::Button* b) {
        return b != nullptr && b->gameObject().activeInHierarchy() && b->IsInteractable();
    }

    LocalDateTime now_;
    DataLuckyWheel ownWheel_;
    LuckyWheel* wheel_ = nullptr;
    PopupChestKey* room_ = nullptr;
    PopupRewardEndGame* popup_ = nullptr;
};

TEST_F(RewardsTest, TheFreeSpinTurnsTheWheelPaysAnOwnedHatAndWaitsSevenHours) {
    GameManager& gm = Open();
    EverySlot({TypeGift::HAT, 5, 0, 300});
    // The hat is unlocked before the wheel opens, so the slot already shows the 300 coins that
    // replace it. Slot 3 stands for any slot, as they are all alike.
    data_->SetUnlockSkin(TypeEquipment::HAT, 5);
    Tap(*lobby_->btnLuckySpin);
    ASSERT_TRUE(wheel_->IsShow());
    EXPECT_EQ(wheel_->listItemRewards[3]->txtNumberCoin->text, "300") << "owned: its coins";
    ASSERT_TRUE(Usable(wheel_->btnFreeSpin.Get())) << "a fresh install spins at once";
    const int32_t gold = gm.GetProfile().GetGold();

    Tap(*wheel_->btnFreeSpin);
    EXPECT_TRUE(wheel_->IsSpinning());
    EXPECT_FALSE(Usable(wheel_->btnVideoSpin.Get()));
    SetNow({2026, 6, 1, 10, 0, 4});  // the device clock runs on while the wheel turns
    // The two runs split the spin: after 1.5 seconds the wheel must still be turning with nothing
    // paid, and after 3.5 seconds in all it must have stopped and paid.
    RunSeconds(1.5f);
    EXPECT_NE(wheel_->wheel->transform().localRotation(), glm::quat(1, 0, 0, 0)) << "it turns";
    EXPECT_EQ(gm.GetProfile().GetGold(), gold) << "nothing is paid before the wheel stops";
    RunSeconds(2.0f);
    EXPECT_FALSE(wheel_->IsSpinning());
    EXPECT_EQ(gm.GetProfile().GetGold(), gold + 300);
    EXPECT_FALSE(popup_->IsShow()) << "coins need no popup";
    // The free spin was taken at 10:00:00, so the next is due at 17:00:00. At 10:00:04 there are 6
    // hours, 59 minutes and 56 seconds left, and the seconds are cut off rather than rounded.
    EXPECT_EQ(wheel_->txtClockFreeSpin->text, "06H 59M");
    EXPECT_TRUE(wheel_->objClockFreeSpin->activeSelf());
    EXPECT_FALSE(Usable(wheel_->btnFreeSpin.Get()));
    // A free spin counts towards the spin bar too, although the counter's name speaks of videos.
    EXPECT_EQ(data_->GetNumberWatchVideoSpin(), 1);
    // The pointer shows the drawn slot: the turn is 45 degrees a slot, modulo whole turns.
    const float z = glm::degrees(glm::eulerAngles(wheel_->wheel->transform().localRotation()).z);
    // The Euler angle lies between -180 and 180 degrees, so adding 720 keeps the argument of fmod
    // positive. For slot 7 and z = -45 this gives -45 - 315 + 720 = 360, and so 0. A tiny error
    // can land just below 360 instead, which is why both ends are accepted.
    const float off = std::fmod(z - 45.0f * float(wheel_->slotWheel) + 720.0f, 360.0f);
    EXPECT_TRUE(off < 0.5f || off > 359.5f) << z << " for slot " << wheel_->slotWheel;

    Tap(*wheel_->btnBack);
    EXPECT_FALSE(wheel_->IsShow());
    SetNow({2026, 6, 1, 16, 59, 0});
    Tap(*lobby_->btnLuckySpin);
    EXPECT_FALSE(Usable(wheel_->btnFreeSpin.Get()));
    EXPECT_EQ(wheel_->txtClockFreeSpin->text, "00H 01M");
    Tap(*wheel_->btnBack);
    // Expecting the button at exactly 17:00:00 pins the wait to the moment of the tap. Counted
    // from any time after the clock moved to 10:00:04, it would still have seconds to run.
    SetNow({2026, 6, 1, 17, 0, 0});
    Tap(*lobby_->btnLuckySpin);
    EXPECT_TRUE(Usable(wheel_->btnFreeSpin.Get())) << "7 hours later";
    EXPECT_TRUE(wheel_->btnFreeSpin->transform().GetChild(0)->gameObject().activeSelf());
}

TEST_F(RewardsTest, SpinTrackItemsAndANewWheelItemAreGrantedWithThePopupAndTheBarFillsAt25) {
    Open();
    EverySlot({TypeGift::SKIN, 15, 0, 500});
    // One spin short of a full bar: opening the wheel must hand out the track's items, and the
    // free spin below is number 25.
    data_->SetNumberWatchVideoSpin(24);
    Tap(*lobby_->btnLuckySpin);
    // 24 spins reach every track item: each is given, the popup showing the first.
    for (const RewardEndGame& item : data_->DataLuckyWheel->ListDataReceiveFrees) {
        EXPECT_TRUE(data_->GetUnlockSkin(item.Type, item.Id)) << ToString(item.Type) << item.Id;
    }
    ASSERT_TRUE(popup_->IsShow());
    EXPECT_EQ(popup_->Form(), TypeDialogReward::LUCKY_WHEEL);
    EXPECT_FALSE(popup_->btnVideo->gameObject().activeSelf());
    Tap(*popup_->btnClaim);
    EXPECT_FALSE(popup_->IsShow());

    Tap(*wheel_->btnFreeSpin);
    // Long enough for the wheel to stop, as the prize is granted only then. Unlike the coins for
    // an owned item, a new item brings up the popup.
    RunSeconds(3.5f);
    EXPECT_TRUE(data_->GetUnlockSkin(TypeEquipment::SKIN, 15));
    EXPECT_EQ(data_->GetIdEquipSkin(TypeEquipment::SKIN), 15) << "a new item is worn";
    EXPECT_TRUE(popup_->IsShow());
    EXPECT_FLOAT_EQ(wheel_->imgBarProcessWatchVideo->fillAmount, 1.0f);
    EXPECT_EQ(wheel_->txtNumberWatchVideo->text, "25");
}

TEST_F(RewardsTest, AWheelOnlyShopItemsSpinButtonOpensTheWheel) {
    Open();
    data_->DataTextureSkin = assets_->Load<DataTextureSkin>("data/appearance/texture_skin.json");
    // The hat templates are stored in the order of the TypeHat values, so a hat's position in the
    // list matches its enum value.
    for (int i = 0; i < kTypeHatCount; ++i) {
        PrefabStorage::Instance->Hats.push_back(
            assets_->LoadTemplate(std::string("templates/hats/") + ToString(TypeHat(i)) + ".json"));
    }
    ShopCharacter* shop = Place("shop.json")->GetComponent<ShopCharacter>();
    controller_->ShopCharater = shop;
    Tap(*lobby_->btnSkin);
    ASSERT_TRUE(shop->IsShow());
    std::vector<ItemSkinShop*> items;
    shop->Content(TypeEquipment::HAT)->Items(items);
    ItemSkinShop* wheelOnly = nullptr;
    for (ItemSkinShop* item : items) {
        // Picks by behaviour instead of a fixed hat, so the catalogue can change as long as the
        // tab still offers some active item with the spin button.
        if (item->gameObject().activeSelf() && item->IsBehaviourShown(ItemSkinShop::kSpin)) {
            wheelOnly = item;
            break;
        }
    }
    ASSERT_NE(wheelOnly, nullptr) << "the hat tab's first page has a wheel-only hat";
    Tap(*wheelOnly->listBtnBehavior[size_t(ItemSkinShop::kSpin)].Get());
    EXPECT_FALSE(shop->IsShow());
    EXPECT_TRUE(wheel_->IsShow());
}

TEST_F(RewardsTest, ThreeKeysWithoutAVideoGiveCoinsNeverThePrizeAndAVideoPutsItInTheNextChest) {
    GameManager& gm = Open();
    data_->SetKey(3);
    // Entering the lobby state with three keys is what opens the room, so the keys have to be set
    // first.
    gm.GameStateController().ChangeState(GameState::LOBBY);
    ASSERT_TRUE(room_->IsShow()) << "the lobby opens the room with three keys";
    // Copied before any chest is opened, so later checks compare with this prize even after the
    // room has moved on to another.
    const RewardEndGame prize = room_->reward;
    int32_t gold = gm.GetProfile().GetGold();
    for (int c = 0; c < 3; ++c) {
        Tap(*room_->listChest[size_t(c)]->btnChest);
        // gold is carried forward after each chest, so paid is the amount from this chest alone
        // and can be compared with the text on it.
        const int32_t paid = gm.GetProfile().GetGold() - gold;
        EXPECT_GE(paid, 100);
        EXPECT_LE(paid, 249);
        EXPECT_EQ(room_->listChest[size_t(c)]->txtAmountCoin->text, "+" + std::to_string(paid));
        gold += paid;
    }
    EXPECT_FALSE(data_->GetUnlockSkin(prize.Type, prize.Id));
    EXPECT_EQ(data_->GetKey(), 0);
    ASSERT_TRUE(Usable(room_->btnVideo.Get()));

    // The callback is called directly, as if a video had been watched to its end. Its second call
    // must not add keys again: the count has to be 3 afterwards, not 6.
    room_->OnRewardVideo(1);
    room_->OnRewardVideo(1);  // a second callback for the same video gives nothing more
    EXPECT_EQ(data_->GetKey(), 3);
    const int32_t index = data_->GetCurrentIndexRewardEndGame();
    // The prize belongs to the first chest opened after the video, and taking it moves the reward
    // track on by one.
    Tap(*room_->listChest[3]->btnChest);
    EXPECT_TRUE(data_->GetUnlockSkin(prize.Type, prize.Id)) << "the first chest after a video";
    EXPECT_EQ(data_->GetCurrentIndexRewardEndGame(), index + 1);
    gold = gm.GetProfile().GetGold();
    Tap(*room_->listChest[4]->btnChest);
    EXPECT_GE(gm.GetProfile().GetGold() - gold, 100) << "later chests give coins";
    // The video gave three keys and two chests have been opened since, so one is left for the
    // close button to throw away.
    EXPECT_EQ(data_->GetKey(), 1);

    Tap(*room_->btnClose);
    EXPECT_FALSE(room_->IsShow());
    EXPECT_EQ(data_->GetKey(), 0) << "the keys left are thrown away";
    EXPECT_TRUE(lobby_->IsShow());
}

TEST_F(RewardsTest, ClosingTheChestRoomWithTwoKeysLeavesNone) {
    GameManager& gm = Open();
    data_->SetKey(3);
    gm.GameStateController().ChangeState(GameState::LOBBY);
    Tap(*room_->listChest[0]->btnChest);
    EXPECT_EQ(data_->GetKey(), 2);
    Tap(*room_->btnClose);
    EXPECT_EQ(data_->GetKey(), 0);
}

TEST_F(RewardsTest, TheTrackItemTakenForAVideoIsGrantedOnceAndTheTrackMovesOn) {
    GameManager& gm = Open();
    const RewardEndGame item = data_->DataRewardEndGame->Datas[0];
    // Progress is set to the full number of wins, so the reset to 0 that comes with the grant can
    // be seen.
    data_->SetProcessReceiveRewardEndGame(item.NumberWin);
    controller_->OpenPopupReward(item, TypeDialogReward::END_GAME);
    ASSERT_TRUE(popup_->IsShow());
    EXPECT_TRUE(Usable(popup_->btnVideo.Get()));
    EXPECT_TRUE(Usable(popup_->btnClose.Get()));
    EXPECT_FALSE(popup_->btnClaim->gameObject().activeSelf());
    popup_->OnRewardVideo(1);
    // A repeated callback must neither grant again nor advance the track: the index ends at 1, not
    // 2.
    popup_->OnRewardVideo(1);
    EXPECT_TRUE(data_->GetUnlockSkin(item.Type, item.Id));
    EXPECT_EQ(data_->GetCurrentIndexRewardEndGame(), 1);
    EXPECT_EQ(data_->GetProcessReceiveRewardEndGame(), 0);
    EXPECT_FALSE(popup_->IsShow());

    // The same item again, now owned: the video pays its coins.
    const int32_t gold = gm.GetProfile().GetGold();
    // Opening the popup again makes a new video count, so the single callback below pays. Since
    // the item is now owned, it pays the replacement coins.
    controller_->OpenPopupReward(item, TypeDialogReward::END_GAME);
    EXPECT_EQ(popup_->txtCoinReplace->text, "+" + std::to_string(item.NumberCoinReplace));
    popup_->OnRewardVideo(1);
    EXPECT_EQ(gm.GetProfile().GetGold(), gold + item.NumberCoinReplace);
}

TEST_F(RewardsTest, GivingUpATrackItemMovesOnOnlyWhenTheRemoteFlagSaysSo) {
    Open();
    const RewardEndGame item = data_->DataRewardEndGame->Datas[1];
    for (bool moveOn : {false, true}) {
        SCOPED_TRACE(moveOn);
        // The flag lives for one pass of the loop, which is why the source is set back to null at
        // the end of the same pass.
        LoseItemFlag flag(moveOn);
        engine::SetRemoteConfigSource(&flag);
        // Both passes start from index 1. Giving up leaves it at 1 when the flag is false and
        // moves it to 2 when it is true. In neither case is the item unlocked.
        data_->SetCurrentIndexRewardEndGame(1);
        data_->SetProcessReceiveRewardEndGame(0);
        controller_->OpenPopupReward(item, TypeDialogReward::END_GAME);
        Tap(*popup_->btnClose);
        EXPECT_FALSE(popup_->IsShow());
        EXPECT_EQ(data_->GetCurrentIndexRewardEndGame(), moveOn ? 2 : 1);
        EXPECT_EQ(data_->GetProcessReceiveRewardEndGame(), 0);
        EXPECT_FALSE(data_->GetUnlockSkin(item.Type, item.Id));
        popup_->OnRewardVideo(1);  // a late video callback grants nothing
        EXPECT_FALSE(data_->GetUnlockSkin(item.Type, item.Id));
        engine::SetRemoteConfigSource(nullptr);
    }
}

TEST_F(RewardsTest, GivingUpATrackItemPastDisplayLevelTenShowsAnInterstitial) {
    AddAds();
    GameManager& gm = Open();
    RunSeconds(1.0f);  // the ads are loaded
    const RewardEndGame item = data_->DataRewardEndGame->Datas[1];
    const auto shownForGivingUp = [this] {
        int n = 0;
        for (const LoggedEvent& e : Events()) {
            // Adds 1 for a matching event and 0 otherwise. The name is tested first, so the
            // placement is looked up only on impression events.
            n += e.name == "ad_impression_varnok" && e.params["placement"] == "no_receive_reward";
        }
        return n;
    };
    // The two levels lie on either side of the limit: 10 must show no interstitial and 11 exactly
    // one.
    for (const auto& [displayLevel, shown] : {std::pair{10, 0}, std::pair{11, 1}}) {
        gm.GetDataLevel().displayLevel = displayLevel;
        // The event log keeps growing through both passes, so the count is compared with its value
        // before this popup was closed.
        const int before = shownForGivingUp();
        controller_->OpenPopupReward(item, TypeDialogReward::END_GAME);
        Tap(*popup_->btnClose);
        RunSeconds(20.0f);  // an interstitial has ended
        EXPECT_EQ(shownForGivingUp() - before, shown) << "display level " << displayLevel;
    }
}

TEST_F(RewardsTest, LeaderboardRowsWriteScalesAndPlaces) {
    // Scales are written with at most two decimals and without trailing zeros: 1.257 is rounded to
    // x1.26, and 2.0 becomes x2.
    for (auto [scale, text] : {std::pair{1.5f, "x1.5"}, std::pair{2.0f, "x2"},
                               std::pair{1.257f, "x1.26"}, std::pair{1.0f, "x1"}}) {
        EXPECT_EQ(FormatLeaderboardScale(scale), text);
    }
    engine::GameObject* board = Place("leaderboard_ingame.json");
    UiLeaderBoardIngame* ingame = board->GetComponent<UiLeaderBoardIngame>();
    // With three records the player's own row stays hidden. The fourth one added below, with rank
    // 7, goes to that separate row instead of the top three.
    std::vector<InfoElementLeaderboard> list = {
        {1, 2.0f, "PewPew"}, {2, 1.5f, "NoName"}, {3, 1.257f, "GameZone"}};
    ingame->SetLayout(list);
    EXPECT_EQ(ingame->ListElementLeaderboards[1]->txtRank->text, "#2");
    EXPECT_EQ(ingame->ListElementLeaderboards[2]->txtScale->text, "x1.26");
    EXPECT_FALSE(ingame->myElementLeaderboard->gameObject().activeSelf());
    list.push_back({7, 1.0f, "Player"});
    ingame->SetLayout(list);
    EXPECT_TRUE(ingame->myElementLeaderboard->gameObject().activeSelf());
    EXPECT_EQ(ingame->myElementLeaderboard->txtName->text, "Player");

    DataRewardLeaderBoard prizes;
    // Prizes are indexed by rank minus one: rank 3 reads index 2 and pays 40, and rank 5 reads
    // index 4 and pays 10. The row writes third place with a hash sign and fifth place without
    // one.
    prizes.ListRewardGolds = {100, 60, 40, 20, 10};
    UiWin* win = Place("win.json")->GetComponent<UiWin>();
    ASSERT_NE(win->placeRow.Get(), nullptr);
    ElementLeaderboardEndgame& row = *win->placeRow;
    row.SetLayout({3, 1.5f, "Player"}, &prizes);
    EXPECT_EQ(row.txtRank->text, "#3");
    EXPECT_EQ(row.txtGold->text, "+40");
    row.SetLayout({5, 1.0f, "Player"}, &prizes);
    EXPECT_EQ(row.txtRank->text, "5");
    EXPECT_EQ(row.txtGold->text, "+10") << "the fifth prize";
}

}  // namespace
}  // namespace brakko::test

namespace brakko::test {
namespace {

TEST_F(RewardsTest, TheFeedRanksTheLivingBySizeAndAddsThePlayersOwnPlace) {
    LevelManager* level = world_->CreateObject("Level")->AddComponent<LevelManager>();
    // A character's scale is 1 plus its growth, so these five have 1.2, 2.0, 1.5, 1.0 and 1.8. The
    // feed must give 2.0, 1.8 and 1.5 as the first three records.
    const float growth[] = {0.2f, 1.0f, 0.5f, 0.0f, 0.8f};
    std::vector<Character*> all;
    for (size_t i = 0; i < std::size(growth); ++i) {
        engine::GameObject* o = world_->CreateObject("Bot" + std::to_string(i));
        Character* c = o->AddComponent<Character>();
        engine::GameObject* body = world_->CreateObject("Body");
        body->transform().SetParent(&o->transform(), false);
        // The body is attached before ScaleUp is called, so the character is already complete when
        // it grows.
        c->aliveCharacter = body;
        c->ScaleUp(growth[i]);
        level->characters.push_back(c);
        all.push_back(c);
    }
    // With scale 1.0 the player ranks fifth of five, outside the top three. The feed therefore
    // adds a fourth record whose Rank is 5, so a record's index and its rank can differ.
    all[3]->SetIsPlayer(true);  // the smallest
    LeaderboardFeed feed;
    std::vector<InfoElementLeaderboard> records;
    feed.UpdateLeaderBoard(*level, data_, records);
    ASSERT_EQ(records.size(), 4u);
    EXPECT_FLOAT_EQ(records[0].Scale, 2.0f);
    EXPECT_FLOAT_EQ(records[1].Scale, 1.8f);
    EXPECT_FLOAT_EQ(records[2].Scale, 1.5f);
    EXPECT_EQ(records[3].Rank, 5);
    EXPECT_EQ(records[3].Name, "Player");
    EXPECT_NE(records[0].Name, records[1].Name) << "bots are named from the bag";
    // Taken as a copy, because the next update writes into the same records vector.
    const std::string first = records[0].Name;
    feed.UpdateLeaderBoard(*level, data_, records);
    EXPECT_EQ(records[0].Name, first) << "a bot keeps its name";

    // Without the 2.0 character, 1.8 leads and the player is fourth among the four still alive.
    all[1]->SetIsAlive(false);  // the biggest falls
    feed.UpdateLeaderBoard(*level, data_, records);
    EXPECT_FLOAT_EQ(records[0].Scale, 1.8f);
    EXPECT_EQ(records[3].Rank, 4);
    // The last argument brings the fallen character back into the ranking, so the player is fifth
    // again. The call also shows that the feed accepts null for the data.
    feed.UpdateLeaderBoard(*level, nullptr, records, true);
    EXPECT_EQ(records[3].Rank, 5) << "at the end everyone who played is ranked";
}

}  // namespace
}  // namespace brakko::test
