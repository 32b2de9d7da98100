// The weapon bags of a role, the rare-or-any pick, and the data errors of each weapon kind.
#include "engine/core/random.h"
#include "game/weapons/cone_fov_data.h"
#include "game/weapons/rectangle_fov_data.h"
#include "game/weapons/role_data_checks.h"
#include "game/weapons/trap_data.h"
#include "tests/game/log_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace brakko {
namespace {

// Models [A rare, B normal, C normal] unless given.
void GiveModels(RoleData& data,
                std::vector<TypeRareWeapon> rarity = {TypeRareWeapon::Rare, TypeRareWeapon::Normal,
                                                      TypeRareWeapon::Normal}) {
    // Only the model list is replaced. The bags hold indexes into it and are left as they are, so
    // the tests call this on fresh data, before the first draw.
    data.weapons.clear();
    for (TypeRareWeapon r : rarity) {
        WeaponModel m;
        m.TypeRare = r;
        data.weapons.push_back(m);
    }
}

// Takes a copy, so the caller's draw order survives. The bags deal in random order, and sorting
// lets a test compare which indexes came out.
std::vector<int32_t> Sorted(std::vector<int32_t> v) {
    std::sort(v.begin(), v.end());
    return v;
}

TEST(RoleDataBags, AnyWeaponBagDealsEveryIndexOncePerCycleThenRefills) {
    engine::Random::Seed(7);
    ConeFOVData data;
    GiveModels(data);
    for (int cycle = 0; cycle < 4; ++cycle) {
        std::vector<int32_t> drawn;
        for (int i = 0; i < 3; ++i) {
            drawn.push_back(data.GetIdWeaponNormal());
        }
        EXPECT_EQ(Sorted(drawn), (std::vector<int32_t>{0, 1, 2})) << "cycle " << cycle;
        // The third draw leaves the bag empty; the refill waits for the next draw and does not
        // happen as the last index leaves.
        EXPECT_TRUE(data.WeaponBag().empty());
    }
    EXPECT_EQ(data.RatioRandom(), -1);  // the bag draws never roll
}

TEST(RoleDataBags, RareBagDealsOnlyRareIndexesOncePerCycle) {
    engine::Random::Seed(11);
    ConeFOVData data;
    GiveModels(data, {TypeRareWeapon::Normal, TypeRareWeapon::Rare, TypeRareWeapon::Normal,
                      TypeRareWeapon::Rare});
    for (int cycle = 0; cycle < 3; ++cycle) {
        std::vector<int32_t> drawn{data.GetIdWeaponRare(), data.GetIdWeaponRare()};
        // The rare bag deals positions in the full model list, here 1 and 3, not a count among the
        // rare ones.
        EXPECT_EQ(Sorted(drawn), (std::vector<int32_t>{1, 3})) << "cycle " << cycle;
    }
    EXPECT_TRUE(data.WeaponBag().empty());  // the other bag was not touched
}

TEST(RoleDataBags, SingleModelAlwaysYieldsZeroAndNeverRolls) {
    ConeFOVData data;
    GiveModels(data, {TypeRareWeapon::Normal});
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(data.GetIdWeapon(), 0);
        EXPECT_EQ(data.RatioRandom(), -1);
    }
}

TEST(RoleDataBags, FirstPickAfterResetIsRareThenThePickRollsSixtyForty) {
    engine::Random::Seed(3);
    ConeFOVData data;
    GiveModels(data);
    EXPECT_EQ(data.GetIdWeapon(), 0);  // the only rare model
    // The forced first pick records 0 as its roll, which lies on the rare side of the split and
    // tells it apart from -1, the mark for no pick yet.
    EXPECT_EQ(data.RatioRandom(), 0);
    int rolls[2] = {0, 0};  // [rare pick, any pick]
    for (int i = 0; i < 2000; ++i) {
        data.GetIdWeapon();
        const int32_t roll = data.RatioRandom();
        ASSERT_GE(roll, 0);
        ASSERT_LE(roll, 99);
        // Rolls 0 to 59 are sixty of the hundred values and mean a rare draw; 60 to 99 mean a draw
        // from every model.
        ++rolls[roll <= 59 ? 0 : 1];
    }
    // The tolerance of 0.05 is 100 of the 2000 rolls, more than four standard deviations, so
    // ordinary scatter stays inside it.
    EXPECT_NEAR(rolls[0] / 2000.0, 0.6, 0.05);

    // ResetData forgets the roll but keeps the bags' contents.
    data.GetIdWeaponNormal();
    const std::vector<int32_t> bag(data.WeaponBag().begin(), data.WeaponBag().end());
    data.ResetData();
    EXPECT_EQ(data.RatioRandom(), -1);
    EXPECT_EQ(std::vector<int32_t>(data.WeaponBag().begin(), data.WeaponBag().end()), bag);
    // With the roll forgotten, the next pick is forced to the rare bag again and deals index 0,
    // the only rare model.
    EXPECT_EQ(data.GetIdWeapon(), 0);
    EXPECT_EQ(data.RatioRandom(), 0);
}

TEST(RoleDataBags, EmptyOrRarelessRolesAreLoggedWithTheirFallback) {
    test::LogCapture log;
    ConeFOVData none;
    // With no models the general pick ends in the normal draw, so the logged message names
    // GetIdWeaponNormal.
    EXPECT_EQ(none.GetIdWeapon(), -1);
    EXPECT_EQ(none.GetIdWeaponRare(), -1);
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0],
              "error:RoleData '': 'weapons' is empty, so GetIdWeaponNormal has no index to deal; "
              "returning -1 (no weapon model)");
    EXPECT_EQ(log.lines[1],
              "error:RoleData '': 'weapons' is empty, so GetIdWeaponRare has no index to deal; "
              "returning -1 (no weapon model)");

    log.lines.clear();
    ConeFOVData rareless;
    GiveModels(rareless, {TypeRareWeapon::Normal, TypeRareWeapon::Normal});
    std::vector<int32_t> drawn{rareless.GetIdWeapon(), rareless.GetIdWeapon()};
    EXPECT_EQ(Sorted(drawn).front(), 0);
    // The count is left open because the first pick must be a rare draw, while the second depends
    // on its roll.
    EXPECT_GE(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0],
              "warning:RoleData '': no model in 'weapons' is Rare; the rare draw deals from every "
              "model instead");
}

TEST(RoleDataChecks, EachWeaponKindGetsItsDataOrLogsItsMessage) {
    test::LogCapture log;
    ConeFOVData cone;
    RectangleFOVData rect;
    TrapData trap;

    EXPECT_EQ(RectangleDataOf(&rect, Role::Gunner), &rect);
    EXPECT_EQ(RectangleDataOf(&cone, Role::Gunner), nullptr);
    EXPECT_EQ(RectangleDataOf(nullptr, Role::Gunner), nullptr);
    EXPECT_EQ(ConeDataOf(&cone, Role::Sword, "Skin_1"), &cone);
    EXPECT_EQ(ConeDataOf(&trap, Role::Sword, "Skin_1"), nullptr);
    EXPECT_EQ(ConeDataOf(nullptr, Role::Hunter, "Skin_4"), nullptr);
    // Eleven entries, one per role, all of the wrong kind, so the lookup finds something in the
    // Trapper's slot and has to reject its type.
    std::vector<RoleData*> table(11, &cone);
    EXPECT_EQ(TrapDataOf(table), nullptr);
    table[6] = &trap;
    EXPECT_EQ(TrapDataOf(table), &trap);
    // Six entries end at index 5, so slot 6 is out of range. The result is null with the same
    // message as for a wrong type.
    EXPECT_EQ(TrapDataOf(std::span<RoleData* const>(table.data(), 6)), nullptr);

    // One line for each of the six refused calls, in call order; the accepted ones log nothing.
    // The rectangle check words null and a wrong type alike, while the cone check tells them
    // apart.
    const std::vector<std::string> expected{
        "error:Gunner should have a RectangleFOVData. Wrong data is applied?",
        "error:Gunner should have a RectangleFOVData. Wrong data is applied?",
        "error:The role data is not a ConeFOVData. Role: Sword. Skin: Skin_1",
        "error:The character has no role data. Role: Hunter. Skin: Skin_4",
        "error:GameManager.roleDatas[6] (Trapper) is not a TrapData; the trap weapon cannot be "
        "built",
        "error:GameManager.roleDatas[6] (Trapper) is not a TrapData; the trap weapon cannot be "
        "built",
    };
    EXPECT_EQ(log.lines, expected);
}

}  // namespace
}  // namespace brakko
