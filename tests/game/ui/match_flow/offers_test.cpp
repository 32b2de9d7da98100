// The role and power-up offers before a match, with the choose-role phase that picks between
// them.
#include "engine/ui/selectable.h"
#include "game/ui/match_flow/popup_choose_powerup.h"
#include "game/ui/match_flow/popup_choose_role.h"
#include "tests/game/ui/match_flow/match_flow_fixture.h"

#include <gtest/gtest.h>

#include <set>

namespace brakko::test {
namespace {

TEST_F(MatchFlowTest, AnOfferDealsDifferentRolesFromImposterToMommyAndRemembersThem) {
    StartGame();
    PopupChooseRole& popup = Screen<PopupChooseRole>("ui/popup_choose_role.json");
    ASSERT_EQ(popup.roleChooserItems.size(), 3u);
    // Gathers roles over all offers, while dealt starts empty for each one. A set drops
    // duplicates, so a size of three proves that one offer held three different roles.
    std::set<Role> seen;
    // If the deals are even, a given role is missing from one offer with a chance of 0.7, and from
    // all sixty with less than one in a billion, so the check for ten roles is not left to luck.
    for (int offer = 0; offer < 60; ++offer) {
        popup.Show(true);
        std::set<Role> dealt;
        std::vector<Role> roles;
        for (const engine::Ref<RoleChooserItem>& item : popup.roleChooserItems) {
            const Role r = item->GetRole();
            EXPECT_LE(static_cast<int>(r), static_cast<int>(Role::Mommy));
            EXPECT_EQ(item->textMesh->text, ToString(r));
            EXPECT_EQ(item->textWeapon->text, "") << "weapon keys are not names";
            EXPECT_FALSE(item->textWeapon->gameObject().activeSelf());
            dealt.insert(r);
            roles.push_back(r);
        }
        EXPECT_EQ(dealt.size(), 3u) << "offer " << offer;
        // The vector keeps the order of the slots, so the stored roles must match slot by slot and
        // not just as a group.
        EXPECT_EQ(data_->GetLastLevelRoles(), roles);
        seen.insert(dealt.begin(), dealt.end());
        popup.Show(false);
    }
    EXPECT_EQ(seen.size(), 10u) << "every role up to Mommy comes up";
    popup.Show(true);
    world_->Frame(1.0f / 60.0f);
    // This item is found by its own path and has a fixed role, apart from the three dealt ones.
    RoleChooserItem* poppy = Part<RoleChooseItemPoppy>(popup, "poppy");
    ASSERT_NE(poppy, nullptr);
    EXPECT_EQ(poppy->GetRole(), Role::Bunny);
}

TEST_F(MatchFlowTest, AWatchedRoleVideoForcesTheRoleAndResetsTheRefusals) {
    GameManager& gm = StartGame();
    PopupChooseRole& popup = Screen<PopupChooseRole>("ui/popup_choose_role.json");
    gm.GameStateController().ChangeState(GameState::CHOOSE_ROLE);
    // A count above zero makes the reset at the end visible.
    data_->NumberIgnorChooseRole = 2;
    popup.Show(true);
    RoleChooserItem& item = *popup.roleChooserItems[1];
    // Replaces the dealt role with a known one, so that the name of the ad placement can be
    // checked.
    item.Init(Role::BadBoy);
    item.button->onClick.Raise();
    RunSeconds(20.0f);  // the video plays, then rewards
    EXPECT_FALSE(popup.IsShow());
    bool placed = false;
    for (const LoggedEvent& e : Events()) {
        // The type is tested first because value() may only be asked of a JSON object.
        placed |= e.params.is_object() && e.params.value("placement", "") == "video_role_BadBoy";
    }
    EXPECT_TRUE(placed) << "the video is placed under the role's own name";
    LevelManager& level = *gm.CurrentLevelManager();
    EXPECT_TRUE(level.isForcePlayerRole);
    // The level must receive the role and the weapon index together, as the index only has meaning
    // within that role's weapons.
    EXPECT_EQ(level.playerRole, item.GetRole());
    EXPECT_EQ(level.playerWeaponIndex, item.WeaponIndex());
    EXPECT_EQ(data_->NumberIgnorChooseRole, 0);
    EXPECT_NE(State(), GameState::CHOOSE_ROLE);
}

// Four refusals in a row with "config_show_item_powerup" 3: the fifth phase offers power-ups
// and starts the count again, so the sixth offers roles.
TEST_F(MatchFlowTest, TheFifthPhaseAfterFourRefusalsOffersPowerUpsThenRolesComeBack) {
    GameManager& gm = StartGame();
    PopupChooseRole& roles = Screen<PopupChooseRole>("ui/popup_choose_role.json");
    PopupChoosePowerup& powerups = Screen<PopupChoosePowerup>("ui/popup_choose_powerup.json");
    // Wired to the controller, because here the change to CHOOSE_ROLE must itself open one of the
    // two popups.
    ui_->popupChooseRole = &roles;
    ui_->popupChoosePowerup = &powerups;
    std::vector<bool> roleOffers;
    for (int phase = 1; phase <= 6; ++phase) {
        gm.GameStateController().ChangeState(GameState::CHOOSE_ROLE);
        roleOffers.push_back(roles.IsShow());
        if (roles.IsShow()) {
            EXPECT_FALSE(powerups.IsShow());
            roles.btNoThanks->onClick.Raise();
            EXPECT_FALSE(roles.IsShow());
        } else {
            EXPECT_TRUE(powerups.IsShow());
            // The count is already 0 when the power-ups open, before anything is refused.
            EXPECT_EQ(data_->NumberIgnorChooseRole, 0);
            powerups.btnNoThanks->onClick.Raise();
            EXPECT_FALSE(powerups.IsShow());
            EXPECT_EQ(data_->NumberIgnorChooseRole, 0) << "the power-up refusal is not counted";
        }
        EXPECT_EQ(State(), GameState::SHOW_ROLE);
        EXPECT_FALSE(gm.CurrentLevelManager()->isForcePlayerRole);
    }
    // After three refusals the fourth phase still offers roles, so the count must pass 3 and not
    // merely reach it.
    EXPECT_EQ(roleOffers, (std::vector<bool>{true, true, true, true, false, true}));
}

TEST_F(MatchFlowTest, TheSpeedUpVideoSetsTheMatchBonusAndChoicesWaitWhileALevelLoads) {
    GameManager& gm = StartGame();
    PopupChoosePowerup& popup = Screen<PopupChoosePowerup>("ui/popup_choose_powerup.json");
    gm.GameStateController().ChangeState(GameState::CHOOSE_ROLE);
    // This popup is not assigned to ui_, so the test opens it by hand after each change of state.
    popup.Show(true);
    popup.btnSpeedup->onClick.Raise();
    RunSeconds(20.0f);
    EXPECT_TRUE(gm.IsChooseSpeedupPowerup);
    EXPECT_FALSE(popup.IsShow());

    gm.GameStateController().ChangeState(GameState::CHOOSE_ROLE);
    popup.Show(true);
    // No frame runs between this call and the press, so the level is still loading when the choice
    // arrives.
    gm.LoadLevel();  // loading: the choice changes nothing
    popup.btnNoThanks->onClick.Raise();
    EXPECT_TRUE(popup.IsShow());
    EXPECT_EQ(State(), GameState::CHOOSE_ROLE);
}

}  // namespace
}  // namespace brakko::test
