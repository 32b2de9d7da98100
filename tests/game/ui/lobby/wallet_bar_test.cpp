// The wallet bar and the flying coins: key slots, the key row's slide, the coin count-up and
// five coins landing one by one on the coin icon.
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/progression/profile.h"
#include "game/ui/lobby/flying_coins.h"
#include "game/ui/lobby/key_slots.h"
#include "tests/game/ui/lobby/lobby_fixture.h"

namespace brakko::test {
namespace {

// Each test result adds as 0 or 1, so the sum is the number of full icons. Every slot is
// dereferenced, so the list must hold no null reference.
int FullSlots(const std::vector<engine::Ref<engine::Image>>& slots) {
    int n = 0;
    for (const engine::Ref<engine::Image>& slot : slots) {
        n += IsKeySlotFull(*slot);
    }
    return n;
}

TEST_F(LobbyTest, KeySlotsShowAtMostThreeFullKeysInTheBarAndTheLobby) {
    GameManager& gm = StartGame();
    ASSERT_TRUE(lobby_->IsShow()) << "the loaded level opened the lobby";
    // Key count against full icons: five keys still fill just three, because the row has three
    // slots.
    for (const auto& [keys, full] : {std::pair{0, 0}, {1, 1}, {3, 3}, {5, 3}}) {
        data_->SetKey(keys);
        // SetKey writes the stored count only as far as this test relies on it. The lobby is
        // closed and reopened, and the bar is laid out by hand, so both read the new number before
        // the icons are counted.
        lobby_->Show(false);
        lobby_->Show(true);
        top_->UpdateLayoutKey(false);
        EXPECT_EQ(FullSlots(lobby_->listImgKeys), full) << keys << " keys";
        EXPECT_EQ(FullSlots(top_->listImgKeys), full) << keys << " keys";
    }
    EXPECT_EQ(lobby_->listImgKeys.size(), 3u);
    (void)gm;
}

TEST_F(LobbyTest, OneKeySlidesTheKeyRowDownAndBackWhileThreeOnlyWaitForTheNextLayout) {
    GameManager& gm = StartGame();
    engine::RectTransform& row = *top_->objKey;
    EXPECT_EQ(row.anchoredPosition.y, UiTop::kKeyRowRest);
    // The samples below fall 1.05 s, 1.85 s and 3.10 s after this grant: down, still down, and
    // back at rest.
    gm.GetProfile().AddKey(1, "test");
    EXPECT_EQ(FullSlots(top_->listImgKeys), 1) << "icons change at once";
    RunSeconds(1.05f);
    EXPECT_NEAR(row.anchoredPosition.y, UiTop::kKeyRowDown, 0.5f);
    RunSeconds(0.8f);
    EXPECT_NEAR(row.anchoredPosition.y, UiTop::kKeyRowDown, 0.5f) << "it pauses below";
    RunSeconds(1.25f);
    EXPECT_NEAR(row.anchoredPosition.y, UiTop::kKeyRowRest, 0.5f);

    // One key is already held, so this makes four. The bar keeps its single full icon until
    // UpdateLayoutKey runs, and then fills all three slots.
    gm.GetProfile().AddKey(3, "test");
    RunSeconds(0.5f);
    EXPECT_EQ(row.anchoredPosition.y, UiTop::kKeyRowRest) << "no slide for three keys";
    EXPECT_EQ(FullSlots(top_->listImgKeys), 1);
    top_->UpdateLayoutKey(false);
    EXPECT_EQ(FullSlots(top_->listImgKeys), 3);
}

TEST_F(LobbyTest, CoinCountUpRunsToTheWalletAndARestartStartsFromTheShownNumber) {
    GameManager& gm = StartGame();
    EXPECT_EQ(top_->txtGold->text, "0");
    gm.GetProfile().AddGold(300, "test");
    RunSeconds(0.05f);
    EXPECT_GT(top_->transCoin->transform().localScale().x, 1.0f) << "the icon pulses";
    RunSeconds(0.1f);
    // Taken 0.15 s into the count, this must lie strictly between the old and new totals; a label
    // that jumped straight to 300 would fail.
    const int32_t midway = top_->DisplayedCoin();
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 300);
    EXPECT_EQ(top_->txtGold->text, std::to_string(midway));

    gm.GetProfile().AddGold(700, "test");  // the same count-up, from where it stands
    // A single frame is enough to tell the cases apart: a count that restarted from 0 would be
    // below the midway number here.
    world_->Frame(1.0f / 60.0f);
    EXPECT_GE(top_->DisplayedCoin(), midway);
    RunSeconds(0.35f);
    EXPECT_EQ(top_->txtGold->text, "1000");
    EXPECT_FLOAT_EQ(top_->transCoin->transform().localScale().x, 1.0f);
}

TEST_F(LobbyTest, FiveFlyingCoinsLandOneTenthOfASecondApartOnTheCoinIcon) {
    StartGame();
    engine::GameObject* layer = world_->CreateObject("coins");
    layer->transform().SetParent(&canvas_->transform(), false);
    engine::RectTransform* parent = layer->AddComponent<engine::RectTransform>();
    parent->Stretch();
    engine::GameObject* startObject = world_->CreateObject("start");
    startObject->transform().SetParent(&canvas_->transform(), false);
    engine::RectTransform* start = startObject->AddComponent<engine::RectTransform>();
    start->anchoredPosition = {-400, -200};

    std::vector<float> landings;
    float now = 0.0f;
    // The handler holds references to landings and now, so it is unsubscribed before either goes
    // out of scope.
    engine::EventToken token = data_->actionUITop.Subscribe([&](TypeItem t) {
        if (t == TypeItem::Coin) {
            landings.push_back(now);
        }
    });
    // The handler is already listening, so the exact count of five landings also requires that
    // this write reports no coin of its own.
    data_->SetGold(500);
    RunAniMoveGold(*controller_, *parent, *start, *top_->transCoin);
    // A step of about 0.008 s keeps the error of a recorded landing well inside the 0.03 s
    // tolerance. The time noted is that of the frame's start, since now advances after Frame.
    const float step = 1.0f / 120.0f;
    for (; now < 2.0f; now += step) {
        world_->Frame(step);
    }
    data_->actionUITop.Unsubscribe(token);
    ASSERT_EQ(landings.size(), 5u);
    for (size_t i = 0; i < landings.size(); ++i) {
        // Coin 0 lands after one flight and coin 4 lands 0.4 s later.
        EXPECT_NEAR(landings[i], FlyingCoinTiming::kFlight + 0.1f * float(i), 0.03f) << i;
    }
    EXPECT_EQ(pool_->AvailableCount(PrefabStorage::Instance->ObjFxCoin), 5u)
        << "every coin went back to the pool";
    EXPECT_EQ(top_->txtGold->text, "500");
}

}  // namespace
// A saved wallet at the bottom of the range, then near the top: the count-up runs across the
// whole range (a difference past int32) without overflowing.
TEST_F(LobbyTest, CoinCountUpReachesAFullWallet) {
    // The lowest int32 is written as a subtraction because 2147483648 does not fit an int before
    // the minus sign is applied. It is stored before StartGame so that the bar begins from it.
    data_->SetGold(-2147483647 - 1);
    GameManager& gm = StartGame();
    // Two grants are needed to cross the range: -2147483648 plus twice 2147483647 is 2147483646,
    // which still fits. The distance counted is 4294967294, which an int32 cannot hold.
    gm.GetProfile().AddGold(2147483647, "test");
    gm.GetProfile().AddGold(2147483647, "test");
    RunSeconds(0.1f);
    EXPECT_GE(top_->DisplayedCoin(), -2147483647 - 1);
    RunSeconds(1.0f);
    EXPECT_EQ(top_->txtGold->text, std::to_string(data_->GetGold()));
    EXPECT_EQ(data_->GetGold(), 2147483646);
}

}  // namespace brakko::test
