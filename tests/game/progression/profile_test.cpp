// The wallet profile: the first skill guarantee and the top bar's notifications.
#include <limits>
#include <vector>

#include "game/progression/profile.h"
#include "tests/game/progression/saved_data_fixture.h"

namespace brakko::test {
namespace {

// An empty store is enough for the constructor to act: it unlocks and wears skill 0, while the
// other three slots keep -1, the value for nothing worn.
TEST_F(SavedDataTest, ProfileOwnsAndWearsSkillZeroAndChangesNothingTheSecondTime) {
    Profile first(*data_);
    EXPECT_TRUE(data_->GetUnlockSkin(TypeEquipment::SKILL, 0));
    EXPECT_EQ(data_->GetIdEquipSkin(TypeEquipment::SKILL), 0);
    EXPECT_EQ(data_->GetIdEquipSkin(TypeEquipment::HAT), -1);
    EXPECT_EQ(data_->GetIdEquipSkin(TypeEquipment::SKIN), -1);
    EXPECT_EQ(data_->GetIdEquipSkin(TypeEquipment::PET), -1);
    EXPECT_EQ(first.GetGold(), 0);
    EXPECT_EQ(first.GetKey(), 0);

    // Unlocking has to equip as well, since nothing else here puts skill 2 on. The second Profile
    // must then leave a worn skill alone.
    data_->SetUnlockSkin(TypeEquipment::SKILL, 2);  // the player moved on to skill 2
    Profile second(*data_);
    EXPECT_EQ(data_->GetIdEquipSkin(TypeEquipment::SKILL), 2);
    EXPECT_TRUE(data_->GetUnlockSkin(TypeEquipment::SKILL, 0));
}

TEST_F(SavedDataTest, ProfileEquipsSkillZeroWhenOwnedButNothingIsWorn) {
    // Written straight to the store, so skill 0 is owned without the equipping that SetUnlockSkin
    // brings.
    store_.SetInt("DataTypeSkinSKILL0", 1);
    Profile profile(*data_);
    EXPECT_EQ(data_->GetIdEquipSkin(TypeEquipment::SKILL), 0);
}

TEST_F(SavedDataTest, WalletNotifiesTheTopBarOnlyWhenItShould) {
    Profile profile(*data_);
    std::vector<TypeItem> raised;
    data_->actionUITop.Subscribe([&](TypeItem item) { raised.push_back(item); });

    // The source string decides: this one stays silent, "Collectible" raises Key, and both add to
    // the count (3 + 1 = 4).
    profile.AddKey(3, "video_reward_chest_key");
    EXPECT_TRUE(raised.empty());
    profile.AddKey(1, "Collectible");
    EXPECT_EQ(raised, std::vector<TypeItem>{TypeItem::Key});
    EXPECT_EQ(profile.GetKey(), 4);

    raised.clear();
    profile.AddGold(250, "end_game", true);
    EXPECT_TRUE(raised.empty()) << "the flying coins notify as they land";
    profile.AddGold(-100, "shop_skin", false);
    EXPECT_EQ(raised, std::vector<TypeItem>{TypeItem::Coin});
    EXPECT_EQ(profile.GetGold(), 150);
    EXPECT_EQ(store_.GetInt("GOLD"), 150);

    // 150 plus the int32 maximum does not fit in 32 bits, so the balance must stop at the maximum.
    profile.AddGold(std::numeric_limits<int32_t>::max(), "gift_box", true);
    EXPECT_EQ(profile.GetGold(), std::numeric_limits<int32_t>::max()) << "clamped, no wrap";

    // A negative count is kept as given, not raised to zero.
    profile.SetNumberPlay(-1);
    EXPECT_EQ(profile.GetNumberPlay(), -1);
}

}  // namespace
}  // namespace brakko::test
