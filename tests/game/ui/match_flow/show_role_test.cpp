// The role reveal and the x2-size grant on a real level with a player.
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/match_flow/popup_choose_powerup.h"
#include "game/ui/match_flow/ui_show_role.h"
#include "tests/game/match/level_flow_fixture.h"

#include <gtest/gtest.h>

namespace brakko::test {
namespace {

// Makes the template without a parent canvas and returns the component T of its root, which must
// exist. That is enough here, because these tests call the screens directly and send no touches.
template <class T>
T& Instance(engine::AssetDatabase& assets, const char* path) {
    engine::GameObject* o = assets.Instantiate(*assets.LoadTemplate(path));
    return *o->GetComponent<T>();
}

TEST_F(LevelFlowTest, TheRevealShowsThePlayersRoleInItsColour) {
    // The role data is changed before the level starts, so the match is built from it. The alpha
    // of 0.8 counts as well, since the colours are compared in all four parts.
    Data(Role::Sword).color = glm::vec4(0.9f, 0.3f, 0.2f, 0.8f);
    Data(Role::Sword).weapons = {WeaponModel{nullptr, WeaponType::kiemlaze, "kiemlaze",
                                             TypeRareWeapon::Normal}};
    Start();
    // The forced role is set before the level starts, because that is when the player gets a role.
    // Weapon index 0 is the only entry in the list above.
    Level().isForcePlayerRole = true;
    Level().playerRole = Role::Sword;
    Level().playerWeaponIndex = 0;
    Gm().StartCurrentLevel();
    Character& player = *Level().Player();
    ASSERT_EQ(player.GetRole(), Role::Sword);
    UiShowRole& reveal = Instance<UiShowRole>(*assets_, "ui/show_role.json");
    // The object must begin hidden; otherwise finding it active later would not show that Show
    // turned it on.
    ASSERT_FALSE(reveal.listObjImposter[0]->activeSelf());
    reveal.Show(true);
    EXPECT_EQ(reveal.txtRole->text, "Sword");
    EXPECT_EQ(reveal.txtWeapon->text, "") << "the weapon's key is not a name";
    EXPECT_FALSE(reveal.txtWeapon->gameObject().activeSelf());
    EXPECT_EQ(reveal.txtRole->color, Data(Role::Sword).color);
    EXPECT_EQ(reveal.imgBackground->color, Data(Role::Sword).color);
    EXPECT_TRUE(reveal.listObjImposter[0]->activeSelf());
}

TEST_F(LevelFlowTest, TheSizeGrantGrowsThePlayerAndMovesToTheReveal) {
    Start();
    // The level is started so that there is a player to grow.
    Level().StartLevel();
    Change(GameState::CHOOSE_ROLE);
    PopupChoosePowerup& popup =
        Instance<PopupChoosePowerup>(*assets_, "ui/popup_choose_powerup.json");
    popup.Show(true);
    Character& player = *Level().Player();
    const float before = player.ScaleRatio();
    // The reward handler is called directly, so no video has to play. The ratio was read just
    // before, and the grant must raise it at once, without a frame.
    popup.OnRewardX2Scale();
    EXPECT_GT(player.ScaleRatio(), before);
    EXPECT_EQ(State(), GameState::SHOW_ROLE);
    EXPECT_FALSE(popup.IsShow());
}

}  // namespace
}  // namespace brakko::test
