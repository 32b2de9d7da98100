// The win screen: the multiplier bar, the gold it grants and the reward track's progress.
#include "engine/prefs/player_prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/progression/data_reward_end_game.h"
#include "game/progression/profile.h"
#include "game/ui/match_flow/force_bar.h"
#include "game/ui/match_flow/popup_rate_game.h"
#include "game/ui/match_flow/ui_win.h"
#include "tests/game/ui/match_flow/match_flow_fixture.h"

#include <gtest/gtest.h>

namespace brakko::test {
namespace {

class WinScreenTest : public MatchFlowTest {
protected:
    UiWin& Win() {
        UiWin& win = Screen<UiWin>("ui/win.json");
        // The screen gets a pointer and not a copy, so track_ must outlive it, and a test may fill
        // the track before or after this call.
        win.dataRewards = &track_;
        return win;
    }
    // Shows the screen for a match worth `gold` and lets the track animations end.
    void Open(UiWin& win, int32_t gold) {
        // The screen is shown before Init gives it the gold. The progress label, the fill and the
        // stored win count are read only after the wait.
        win.Show(true);
        win.Init(gold);
        RunSeconds(1.2f);
    }
    std::string ProgressText(UiWin& win) { return win.txtProcessReward->text; }

    DataRewardEndGame track_;
};

TEST_F(WinScreenTest, TheBarPaysByTheSegmentUnderTheHandle) {
    StartGame();
    UiWin& win = Win();
    ForceBar& bar = *win.forceBar;
    // The positions below assume a bar 800 units wide, with its handle measured from the left end.
    ASSERT_FLOAT_EQ(bar.MaxPosition - bar.MinPosition, 800.0f);
    struct Case {
        float x;
        int32_t pays;
    };
    // A boundary belongs to the segment on its right: 159 still pays 2 and 160 pays 4. A handle
    // left of the bar at -30 pays like the first segment, and one at the far end pays like the
    // last.
    for (const Case c : {Case{-30.0f, 2}, Case{0.0f, 2}, Case{159.0f, 2}, Case{160.0f, 4},
                         Case{400.0f, 6}, Case{640.0f, 2}, Case{800.0f, 2}}) {
        // No frame runs between setting the handle and reading the value, so the sweep cannot move
        // it away.
        bar.handle->anchoredPosition.x = c.x;
        EXPECT_EQ(bar.GetValue(), c.pays) << "x " << c.x;
    }
}

TEST_F(WinScreenTest, TheHandleSweepsBothWaysUntilStoppedAndThePreviewFollowsIt) {
    StartGame();
    UiWin& win = Win();
    Open(win, 100);
    ForceBar& bar = *win.forceBar;
    float lo = 1e9f, hi = -1e9f, last = bar.handle->anchoredPosition.x;
    bool wentBack = false;
    // Four seconds of frames, enough for the handle to cross the bar and turn back. One step to a
    // smaller x proves the return, and the spread of over 700 units proves a nearly full sweep.
    for (int i = 0; i < 240; ++i) {
        world_->Frame(1.0f / 60.0f);
        const float x = bar.handle->anchoredPosition.x;
        lo = std::min(lo, x);
        hi = std::max(hi, x);
        wentBack |= x < last;
        last = x;
    }
    EXPECT_GE(lo, 0.0f);
    EXPECT_LE(hi, 800.0f);
    EXPECT_GT(hi - lo, 700.0f);
    EXPECT_TRUE(wentBack);
    bar.StopRunning();
    const float stopped = bar.handle->anchoredPosition.x;
    // The wait does two jobs: it shows that the handle stays put, and it lets the rolling amount
    // settle before the labels are compared.
    RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(bar.handle->anchoredPosition.x, stopped);
    EXPECT_EQ(win.txtValue->text, "+" + std::to_string(bar.GetValue() * 100));
    EXPECT_EQ(win.txtCoin->text, "COLLECT 100");
    EXPECT_EQ(win.txtCoinBonus->text, win.txtValue->text)
        << "the video button promises what the bar pays";
    EXPECT_EQ(win.txtMultiplier->text, "x" + std::to_string(bar.GetValue()));
}

// The amounts tick: collect counts up from 0 as the screen opens, the bar's amount rolls to
// each segment's value; a press ends every count at once, so the label shows what is paid.
TEST_F(WinScreenTest, TheAmountsCountUpAndRollButAPressShowsWhatIsPaid) {
    StartGame();
    UiWin& win = Win();
    const auto number = [](const std::string& text) {
        // Skips the words or the plus sign before the digits, so "COLLECT 57" gives 57 and "+200"
        // gives 200.
        return std::stoll(text.substr(text.find_first_of("0123456789")));
    };
    win.Show(true);
    win.Init(100);
    // No frame has run since Init, so the count is still at its start.
    EXPECT_EQ(win.txtCoin->text, "COLLECT 0");
    RunSeconds(0.2f);
    EXPECT_GT(number(win.txtCoin->text), 0);
    EXPECT_LT(number(win.txtCoin->text), 100) << "still counting";
    RunSeconds(1.0f);
    EXPECT_EQ(win.txtCoin->text, "COLLECT 100");

    ForceBar& bar = *win.forceBar;
    // The bar is stopped first, or its sweep would carry the handle away from the positions set
    // below.
    bar.StopRunning();
    bar.handle->anchoredPosition.x = 0.0f;  // pays 2x
    RunSeconds(0.5f);
    EXPECT_EQ(win.txtValue->text, "+200");
    bar.handle->anchoredPosition.x = 400.0f;  // pays 6x
    // A short wait catches the amount between 200 and 600; a longer one would find it finished.
    RunSeconds(0.1f);
    EXPECT_GT(number(win.txtValue->text), 200);
    EXPECT_LT(number(win.txtValue->text), 600) << "rolling to the new segment";
    EXPECT_EQ(win.txtCoinBonus->text, win.txtValue->text);
    // Called in the middle of the roll: the label must jump to 600 at once, before the next frame.
    win.OnClickBtnX3Coin();
    EXPECT_EQ(win.txtCoinBonus->text, "+600") << "the video pays what the button says";
    EXPECT_EQ(win.txtValue->text, "+600");

    UiWin& again = Win();
    again.Show(true);
    again.Init(100);
    // Pressed before any time passes, while the count is still at 0, which is the earliest a
    // player could collect.
    again.btnCollectGold->onClick.Raise();
    EXPECT_EQ(again.txtCoin->text, "COLLECT 100") << "collecting early shows the full amount";
}

TEST_F(WinScreenTest, TheVideoGrantsTheStoppedMultiplierOnceAndLoadsTheNextLevel) {
    GameManager& gm = StartGame();
    gm.GetDataLevel().levelType = LevelType::NormalLevel;
    gm.GetDataLevel().level = 2;
    // Five wins are needed, so the one or two wins here do not complete the item.
    track_.Datas = {RewardEndGame{TypeEquipment::HAT, 1, 5, 300}};
    UiWin& win = Win();
    Open(win, 100);
    const int32_t before = gm.GetProfile().GetGold();
    // The video starts first but rewards later, so the collect gets in before it and takes the
    // 100. A screen pays out once, whichever press pays first.
    win.btnX3Coin->onClick.Raise();
    win.btnCollectGold->onClick.Raise();  // collecting while the video plays
    EXPECT_EQ(gm.GetProfile().GetGold(), before + 100);
    RunSeconds(20.0f);  // the video ends; its reward comes after the collect and is refused
    EXPECT_EQ(gm.GetProfile().GetGold(), before + 100);

    UiWin& again = Win();
    Open(again, 100);
    const int32_t base = gm.GetProfile().GetGold();
    again.btnX3Coin->onClick.Raise();
    // Read after the press, when the bar has stopped; a value read earlier could belong to another
    // segment.
    const int32_t multiplier = again.forceBar->GetValue();
    const std::string promised = again.txtCoinBonus->text;
    RunSeconds(20.0f);
    EXPECT_EQ(gm.GetProfile().GetGold(), base + multiplier * 100);
    // Ties the label to the gold really added: at 4x, for example, both must be 400.
    EXPECT_EQ(promised, "+" + std::to_string(gm.GetProfile().GetGold() - base))
        << "the button's amount is the amount paid";
    EXPECT_EQ(again.ratioBonus, multiplier);
    EXPECT_FALSE(again.IsShow());
    EXPECT_GE(OpenLevelIndex(), kNormalStart) << "the next level is loaded";
}

TEST_F(WinScreenTest, ATouchOnCollectGrantsTheGoldOnceAndLoadsTheNextLevel) {
    GameManager& gm = StartGame();
    gm.GetDataLevel().levelType = LevelType::NormalLevel;
    gm.GetDataLevel().level = 4;
    track_.Datas = {RewardEndGame{TypeEquipment::HAT, 1, 5, 300}};
    UiWin& win = Win();
    Open(win, 100);
    const int32_t before = gm.GetProfile().GetGold();
    Tap({200.0f, -320.0f});
    // The second touch lands on the same spot right after the first, and must not grant another
    // 100.
    Tap({200.0f, -320.0f});
    EXPECT_EQ(gm.GetProfile().GetGold(), before + 100);
    RunSeconds(0.6f);
    EXPECT_FALSE(win.IsShow());
    // Level 4 is the fourth normal scene, index 9.
    EXPECT_EQ(OpenLevelIndex(), kNormalStart + 3);
}

TEST_F(WinScreenTest, ThreeWinsOfAThreeWinItemShowAThirdsAndStartAgain) {
    StartGame();
    // The first entry takes three wins. The second must stay untouched, because the stored index
    // does not move in this test.
    track_.Datas = {RewardEndGame{TypeEquipment::HAT, 1, 3, 300},
                    RewardEndGame{TypeEquipment::PET, 2, 4, 500}};
    std::vector<std::string> shown;
    std::vector<int32_t> counts;
    for (int win = 0; win < 3; ++win) {
        UiWin& screen = Win();
        Open(screen, 100);
        shown.push_back(ProgressText(screen));
        counts.push_back(data_->GetProcessReceiveRewardEndGame());
        // The fill keeps the exact fraction while the label drops it: two wins of three fill 0.667
        // and read 66%.
        EXPECT_FLOAT_EQ(screen.imgProcessReward->fillAmount, (win + 1) / 3.0f);
        screen.Show(false);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"33%", "66%", "100%"}));
    // The third win stores 0 at once, ready for the next item, although its screen still shows
    // 100%.
    EXPECT_EQ(counts, (std::vector<int32_t>{1, 2, 0}));
    EXPECT_EQ(data_->GetCurrentIndexRewardEndGame(), 0) << "the reward popup advances it";
}

TEST_F(WinScreenTest, AnIndexPastTheEndRestartsAndAnOwnedItemOffersItsCoins) {
    StartGame();
    track_.Datas = {RewardEndGame{TypeEquipment::HAT, 1, 4, 300},
                    RewardEndGame{TypeEquipment::PET, 2, 2, 500}};
    // The track has two entries, so 7 points past its end and must fall back to the first.
    data_->SetCurrentIndexRewardEndGame(7);
    UiWin& win = Win();
    Open(win, 100);
    EXPECT_EQ(data_->GetCurrentIndexRewardEndGame(), 0);
    EXPECT_EQ(ProgressText(win), "25%") << "the first entry's four wins";
    EXPECT_FALSE(win.txtCoinReward->gameObject().activeSelf()) << "the hat is not owned";
    win.Show(false);

    // Only ownership changes between the two screens, so the switch from the hat to its coins
    // comes from this line.
    data_->SetUnlockSkin(TypeEquipment::HAT, 1);
    UiWin& owned = Win();
    Open(owned, 100);
    EXPECT_TRUE(owned.txtCoinReward->gameObject().activeSelf());
    EXPECT_EQ(owned.txtCoinReward->text, "+300");
    EXPECT_EQ(owned.iconReward->sprite.name, "coin");
    EXPECT_EQ(owned.iconRewardBg->sprite.name, "coin");
}

TEST_F(WinScreenTest, TheRatePopupIsOfferedOnceFromTheConfiguredLevel) {
    StartGame();
    // A track of ten wins is not completed by the three screens opened here.
    track_.Datas = {RewardEndGame{TypeEquipment::HAT, 1, 10, 300}};
    // The returned reference is not needed, as the popup is reached through its static instance
    // from here on.
    Screen<PopupRateGame>("ui/popup_rate_game.json");
    // A copy is edited, so each change has to be stored back with SetDataLevel before the next
    // screen opens.
    DataLevel record = data_->GetDataLevel();
    record.displayLevel = 999;
    data_->SetDataLevel(record);
    UiWin& early = Win();
    Open(early, 100);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("showRate", 0), 0) << "below 1000: no offer";
    early.Show(false);

    record.displayLevel = 1000;
    data_->SetDataLevel(record);
    // The first pass makes the offer and the second must not repeat it, while the saved flag stays
    // 1 in both.
    for (int i = 0; i < 2; ++i) {
        UiWin& win = Win();
        Open(win, 100);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("showRate", 0), 1);
        EXPECT_EQ(PopupRateGame::Instance()->isShow(), i == 0) << "offered once";
        // Three stars let Hide close the popup without a review. It has to be closed, or the
        // second pass would find it still open.
        PopupRateGame::Instance()->OnClickStar(3);
        PopupRateGame::Instance()->Hide();
        win.Show(false);
    }
}

}  // namespace
// Saved win counts outside their range count from 0 and stop at the top, never overflow.
TEST_F(WinScreenTest, ASavedWinCountOutOfRangeNeitherOverflowsNorShowsBelowZero) {
    StartGame();
    track_.Datas = {RewardEndGame{TypeEquipment::HAT, 1, 3, 300}};
    // Counted as it stands, -50 would give a negative percentage after this win, and the largest
    // int32 would overflow when one is added.
    for (const int32_t saved : {-50, 2147483647}) {
        // Names the saved count in any failure message, since both values run through the same
        // checks.
        SCOPED_TRACE(saved);
        data_->SetProcessReceiveRewardEndGame(saved);
        UiWin& screen = Win();
        Open(screen, 100);
        EXPECT_GE(screen.percentReward, 0);
        EXPECT_LE(screen.percentReward, 100);
        EXPECT_GE(data_->GetProcessReceiveRewardEndGame(), 0);
        screen.Show(false);
    }
}

}  // namespace brakko::test
