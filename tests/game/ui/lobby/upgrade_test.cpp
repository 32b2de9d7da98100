// The upgrade panel: prices and labels by level, buying with coins (every item re-reads the
// wallet), and videos that pay only while the panel is still on screen.
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/progression/profile.h"
#include "game/ui/lobby/ui_upgrade.h"
#include "game/ui/lobby/ui_upgrade_item.h"
#include "tests/game/ui/lobby/lobby_fixture.h"

namespace brakko::test {
namespace {

class UpgradeTest : public LobbyTest {
protected:
    UIUpgradeItem& Item(Stats::Type type) {
        for (engine::Ref<UIUpgradeItem>& item : lobby_->uiUpgrade->items) {
            if (item->statsType == type) {
                return *item;
            }
        }
        ADD_FAILURE() << "no item";
        return *lobby_->uiUpgrade->items.front();
    }
    static bool Shown(const engine::Ref<engine::Button>& b) { return b->gameObject().activeSelf(); }

    // Asks for the size video with no coins (closing the lobby at once when asked) and lets
    // the real ad network play it out; the saved size level after it.
    int32_t WatchSizeVideo(bool closeFirst) {
        AddAds();
        StartGame();
        RunSeconds(0.5f);  // the rewarded ad loads
        UIUpgradeItem& size = Item(Stats::Type::Size);
        EXPECT_TRUE(Shown(size.btnWatchVideo)) << "no coins: the video is offered";
        EXPECT_EQ(size.Placement(), "video_reward_upgrade_Size");
        Tap(*size.btnWatchVideo);
        if (closeFirst) {
            lobby_->Show(false);
        }
        RunSeconds(20.0f);
        EXPECT_EQ(GameManager::GetStats().size, data_->GetStats().size);
        return data_->GetStats().size;
    }
};

TEST_F(UpgradeTest, PriceIsCoinInitialPlusLevelTimesCoinIncreaseAndTheLabelCountsFromOne) {
    StartGame();
    UIUpgradeItem& speed = Item(Stats::Type::Speed);
    struct Case {
        int32_t level;
        const char* label;
        const char* price;
    };
    // A saved level at the top of the range: the label widens, the price stops at the top.
    for (const Case c : {Case{0, "LV1", "250"}, Case{4, "LV5", "850"},
                         Case{2147483647, "LV2147483648", "2147483647"},
                         Case{20000000, "LV20000001", "2147483647"}}) {
        GameManager::GetStats().speed = c.level;
        speed.Init();
        EXPECT_EQ(speed.txtLevel->text, c.label);
        EXPECT_EQ(speed.txtPrice->text, c.price);
    }
}

TEST_F(UpgradeTest, BuyingSpendsThePriceSavesTheLevelAndEveryItemReReadsTheWallet) {
    data_->SetGold(300);
    StartGame();
    UIUpgradeItem& speed = Item(Stats::Type::Speed);
    UIUpgradeItem& size = Item(Stats::Type::Size);
    EXPECT_TRUE(speed.btnAction->interactable);
    EXPECT_FALSE(Shown(speed.btnWatchVideo));

    Tap(*speed.btnAction);
    EXPECT_EQ(data_->GetGold(), 50);
    EXPECT_EQ(data_->GetStats().speed, 1) << "saved";
    EXPECT_EQ(speed.txtLevel->text, "LV2");
    EXPECT_EQ(speed.txtPrice->text, "400");
    for (UIUpgradeItem* item : {&speed, &size}) {
        EXPECT_FALSE(item->btnAction->interactable) << ToString(item->statsType);
        EXPECT_TRUE(Shown(item->btnWatchVideo)) << ToString(item->statsType);
        EXPECT_EQ(item->imgIcon->sprite.name, item->spriteEnable)
            << ToString(item->statsType) << ": free by video, so no padlock";
    }
    speed.UpgradeByGold();  // a press that slips through a disabled button
    EXPECT_EQ(data_->GetGold(), 50);
    EXPECT_EQ(data_->GetStats().speed, 1);
}

TEST_F(UpgradeTest, AVideoThatEndsWhileThePanelShowsUpgrades) {
    EXPECT_EQ(WatchSizeVideo(/*closeFirst=*/false), 1);
}

TEST_F(UpgradeTest, AVideoThatEndsAfterThePanelClosedGrantsNothing) {
    EXPECT_EQ(WatchSizeVideo(/*closeFirst=*/true), 0);
}

}  // namespace
}  // namespace brakko::test
