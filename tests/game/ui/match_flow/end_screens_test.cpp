// The lose screen, the boss-fight offer and the rate popup.
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "game/ui/match_flow/popup_boss_fight.h"
#include "game/ui/match_flow/popup_rate_game.h"
#include "game/ui/hud/ui_level_info.h"
#include "game/ui/match_flow/ui_lose.h"
#include "game/ui/match_flow/ui_win.h"
#include "tests/game/ui/match_flow/match_flow_fixture.h"

#include <gtest/gtest.h>

namespace brakko::test {
namespace {

TEST_F(MatchFlowTest, RetryOnALostBossFightPlaysANormalLevel) {
    GameManager& gm = StartGame();
    // The stored record names normal level 3 while a boss level is the one being played. Retry
    // must follow the record and not the open scene.
    gm.GetDataLevel().levelType = LevelType::NormalLevel;
    gm.GetDataLevel().level = 3;
    gm.GetDataLevel().levelBossFightIndex = kBossStart + 1;
    gm.LoadLevelBossFight();
    RunSeconds(0.5f);
    ASSERT_EQ(OpenLevelIndex(), kBossStart + 1);
    UiLose& lose = Screen<UiLose>("ui/lose.json");
    lose.Show(true);
    lose.btnRetry->onClick.Raise();
    EXPECT_FALSE(lose.IsShow());
    RunSeconds(0.5f);
    // Levels count from 1 and build indices from kNormalStart, so level 3 is index 8.
    EXPECT_EQ(OpenLevelIndex(), kNormalStart + 2) << "normal level 3";
    EXPECT_EQ(data_->GetDataLevel().levelType, LevelType::NormalLevel) << "stored too";
}

// YOU LOST and VICTORY! take the screen: the match header never shows under their titles.
TEST_F(MatchFlowTest, TheEndScreensHideTheMatchHeader) {
    StartGame();
    UILevelInfo& header = Screen<UILevelInfo>("ui/level_info.json");
    // StartGame leaves the controller without these screens, so they are wired by hand before it
    // is asked to open them.
    ui_->levelInfoDisplay = &header;
    ui_->uiLose = &Screen<UiLose>("ui/lose.json");
    ui_->uiWin = &Screen<UiWin>("ui/win.json");
    for (const bool won : {false, true}) {
        // The header is brought back on each pass. Without this the second pass would find it
        // already hidden by the first and prove nothing.
        ui_->InitLevelInfo();
        ASSERT_TRUE(header.gameObject().activeSelf());
        if (won) {
            ui_->OpenUiWin(100);
        } else {
            ui_->OpenUiLose();
        }
        EXPECT_FALSE(header.gameObject().activeSelf()) << (won ? "VICTORY!" : "YOU LOST");
    }
}

TEST_F(MatchFlowTest, TheReviveRingClosesAfterTenSecondsAndALatePressDoesNothing) {
    GameManager& gm = StartGame();
    UiLose& lose = Screen<UiLose>("ui/lose.json");
    gm.GameStateController().ChangeState(GameState::END_GAME);
    lose.Show(true);
    RunSeconds(5.0f);
    // Half of the ten seconds have gone, so half of the ring is left.
    EXPECT_NEAR(lose.imgSkipLevelBg->fillAmount, 0.5f, 0.02f);
    // This brings the total to 10.1 s, just past the end of the ring.
    RunSeconds(5.1f);
    EXPECT_FALSE(lose.btnSkipLevel->gameObject().activeSelf());
    // The button is hidden by now, so the handler is called directly, as a press arriving late
    // would do. The 20 s that follow would let a video finish and revive the player if one had
    // started.
    lose.OnClickBtnRevive();
    RunSeconds(20.0f);
    EXPECT_EQ(State(), GameState::END_GAME);
    EXPECT_TRUE(lose.IsShow());
    EXPECT_EQ(DialogText(), "");

    lose.Show(false);
    lose.Show(true);  // a new loss: the ring starts again
    EXPECT_TRUE(lose.btnSkipLevel->gameObject().activeSelf());
    // Three seconds is well within the new ring, so this press counts and its video has time to
    // reward.
    RunSeconds(3.0f);
    lose.btnSkipLevel->onClick.Raise();
    RunSeconds(20.0f);
    EXPECT_NE(State(), GameState::END_GAME) << "revived";
    EXPECT_FALSE(lose.IsShow());
}

TEST_F(MatchFlowTest, TheBossOfferTakesTurnsAndNoThanksGoesToTheNextLevel) {
    GameManager& gm = StartGame();
    gm.GetDataLevel().levelType = LevelType::NormalLevel;
    gm.GetDataLevel().level = 2;
    PopupBossFight& popup = Screen<PopupBossFight>("ui/popup_boss_fight.json");
    std::vector<int32_t> offered;
    std::vector<int32_t> pictures;
    for (int i = 0; i < 3; ++i) {
        popup.Show(true);
        offered.push_back(data_->GetDataLevel().levelBossFightIndex);
        // Every active picture is recorded, not just the first, so two showing at once would make
        // the list too long.
        for (size_t p = 0; p < popup.listObjBossFight.size(); ++p) {
            if (popup.listObjBossFight[p]->activeSelf()) {
                pictures.push_back(static_cast<int32_t>(p));
            }
        }
        popup.Show(false);
    }
    // Showing the popup moves the stored boss index on, and with two boss levels it wraps: 3, 4,
    // 3. The picture follows as the index less kBossStart.
    EXPECT_EQ(offered, (std::vector<int32_t>{kBossStart, kBossStart + 1, kBossStart}));
    EXPECT_EQ(pictures, (std::vector<int32_t>{0, 1, 0}));

    popup.Show(true);
    popup.btnNoThanks->onClick.Raise();
    RunSeconds(0.5f);
    EXPECT_EQ(OpenLevelIndex(), kNormalStart + 1);
    RunSeconds(20.0f);  // the interstitial ends
    popup.Show(true);
    popup.btnPlay->onClick.Raise();
    RunSeconds(20.0f);
    // The index is read after the load, because showing the popup again has moved it since the
    // last recorded offer.
    EXPECT_EQ(OpenLevelIndex(), data_->GetDataLevel().levelBossFightIndex);
    EXPECT_FALSE(popup.IsShow());
}

// One row of the confirm test: stars is the star pressed, with 0 for none, and reviews is how many
// store reviews must have been launched afterwards.
struct RateCase {
    int32_t stars;
    bool staysOpen;
    int32_t reviews;
};

class RatePopup : public MatchFlowTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(RatePopup, ConfirmDoesNothingWithoutAStarClosesBelowFiveAndReviewsAtFive) {
    GameManager& gm = StartGame();
    PopupRateGame& rate = Screen<PopupRateGame>("ui/popup_rate_game.json");
    world_->Frame(1.0f / 60.0f);
    rate.Show();
    ASSERT_TRUE(rate.panel->activeSelf());
    if (GetParam().stars > 0) {
        // Star n sits at index n - 1, so the case of no star has to skip the press.
        rate.listBtnStar[static_cast<size_t>(GetParam().stars - 1)]->onClick.Raise();
    }
    for (size_t k = 0; k < rate.listImgStar.size(); ++k) {
        // Stars fill from the left: with three pressed, indices 0 to 2 are full and 3 and 4 are
        // empty.
        EXPECT_EQ(rate.listImgStar[k]->color,
                  int32_t(k) < GetParam().stars ? rate.colorStarFull : rate.colorStarEmpty);
    }
    rate.btnConfirm->onClick.Raise();
    // Leaves time for the review request to answer at five stars, after which the waiting overlay
    // must be gone too.
    RunSeconds(0.2f);
    EXPECT_EQ(rate.panel->activeSelf(), GetParam().staysOpen);
    EXPECT_EQ(review_->launchedCount(), GetParam().reviews);
    EXPECT_EQ(gm.IsShowAdOpen, GetParam().stars != 5) << "no app-open ad after the review";
    EXPECT_FALSE(WaitingCanvas::Instance()->isShow());
}

// No star, a rating below five, and five itself: one case for each way that confirm can end.
INSTANTIATE_TEST_SUITE_P(Stars, RatePopup,
                         ::testing::Values(RateCase{0, true, 0}, RateCase{3, false, 0},
                                           RateCase{5, false, 1}));

TEST_F(MatchFlowTest, TheRatePopupAnswersTouchesOnItsStarsAndConfirm) {
    StartGame();
    PopupRateGame& rate = Screen<PopupRateGame>("ui/popup_rate_game.json");
    world_->Frame(1.0f / 60.0f);
    rate.Show();
    // The stars stand 200 units apart with the first at -400, so the fourth is at x 200.
    Tap({-400.0f + 200.0f * 3, 0.0f});  // the fourth star
    EXPECT_EQ(rate.star, 4);
    Tap({0.0f, -240.0f});  // confirm
    EXPECT_FALSE(rate.panel->activeSelf());
    EXPECT_EQ(review_->launchedCount(), 0);
}

TEST_F(MatchFlowTest, AFailedReviewRequestOnlyLogsAndCloses) {
    StartGame();
    PopupRateGame& rate = Screen<PopupRateGame>("ui/popup_rate_game.json");
    world_->Frame(1.0f / 60.0f);
    // The failure has to be set before Hide, because Hide with five stars is what sends the
    // request.
    review_->SetFailureOverride(engine::ReviewErrorCode::PlayStoreNotFound, std::nullopt);
    rate.Show();
    rate.OnClickStar(5);
    rate.Hide();
    // No frame has run since Hide, so the request is still pending and the overlay covers the
    // screen.
    EXPECT_TRUE(WaitingCanvas::Instance()->isShow()) << "waits for the store";
    RunSeconds(0.2f);
    EXPECT_FALSE(rate.panel->activeSelf());
    EXPECT_FALSE(WaitingCanvas::Instance()->isShow());
    EXPECT_EQ(review_->launchedCount(), 0);
    EXPECT_EQ(Logged("in-app review request failed: PlayStoreNotFound"), 1);
}

}  // namespace
}  // namespace brakko::test
