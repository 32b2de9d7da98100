// The invisibility and stealth power-ups on real characters: stacked invisibility shares one
// saved look and only the newest restores it, a replaced one restores before the new one saves,
// a negative time ends at once; stealth hides only with time left, drains in `amount` seconds,
// refills in 3 s, and every moving report makes the holder able to kill and die again.
#include "engine/render/mesh_renderer.h"
#include "game/appearance/skin_changer.h"
#include "game/arena/stealth_box.h"
#include "game/collectibles/collector.h"
#include "game/collectibles/invisible_resource_processor.h"
#include "game/collectibles/stealth_resource_processor.h"
#include "game/progression/data_texture_skin.h"
#include "tests/game/characters/character_fixture.h"

#include <gtest/gtest.h>
#include <algorithm>

#include <cmath>
#include <vector>

namespace brakko::test {
namespace {

// Fixture for power-ups that change how a holder looks or whether it can be hurt, on a built level
// with frames at 60 a second.
class HidingPowerUpsTest : public CharacterTest {
protected:
    void SetUp() override {
        CharacterTest::SetUp();
        BuildLevel();
    }
    void Wait(float seconds) { RunFrames(int(seconds * 60.0f + 0.5f)); }
    // Judges by the body's material list and not by an enabled flag. This suits bots, whose list
    // is emptied; an invisible player keeps outline materials and would count as drawn.
    static bool Drawn(Character& c) {
        return !c.SkinCharater()->SkinnedBodyMeshRenderer()->sharedMaterials.empty();
    }
    // Gives the newest processor on the stack. Call it only after AddResource has succeeded:
    // back() on an empty stack is undefined, and the reference cast throws if the processor is of
    // another type.
    StealthResourseProcessor& Stealth(Character& c, const CollectibleResource& r) {
        auto& stack = c.GetCollector().GetProcessors(r);
        return dynamic_cast<StealthResourseProcessor&>(*stack.back());
    }
};

// The first runs from 0 to 2 s, the second from 1 to 3 s. At 2.5 s the bot is still hidden because
// adding the second cleared the first's CanTurnVisible; at 3.5 s it is drawn again. Had the second
// saved the look it found, it would have stored an empty list and restored nothing.
TEST_F(HidingPowerUpsTest, StackedInvisibilityIsRestoredByTheNewestOnly) {
    Character& bot = SpawnBot({0, 0, 0});
    Collector& collector = bot.GetCollector();
    const CollectibleResource unlimited{CollectibleType::Invisible, 1.0f, 2.0f, 0};
    ASSERT_TRUE(collector.AddResource(unlimited));
    EXPECT_FALSE(Drawn(bot)) << "a bot is not drawn at all";
    Wait(1.0f);
    const CollectibleResource later{CollectibleType::Invisible, 1.0f, 2.0f, 0};
    ASSERT_TRUE(collector.AddResource(later));
    // Either resource finds the same stack, since both are of the Invisible kind; the older
    // processor comes first.
    auto& stack = collector.GetProcessors(unlimited);
    ASSERT_EQ(stack.size(), 2u);
    auto& first = dynamic_cast<InvisibleResourceProcessor&>(*stack[0]);
    auto& second = dynamic_cast<InvisibleResourceProcessor&>(*stack[1]);
    EXPECT_FALSE(first.CanTurnVisible);
    ASSERT_EQ(second.OriginalBodyMaterials().size(), first.OriginalBodyMaterials().size());
    EXPECT_FALSE(second.OriginalBodyMaterials().front().materials.empty())
        << "the second reuses the look the first saved, not the invisible one";
    Wait(1.5f);
    EXPECT_FALSE(Drawn(bot)) << "the first timer's end does nothing";
    Wait(1.0f);
    EXPECT_TRUE(Drawn(bot)) << "the newest restores";
}

// A limit of 1 makes the second pick-up replace the first instead of joining it. The old one must
// put the clothes back before the new one saves, or the outline would be stored as the original
// look and stay on for good.
TEST_F(HidingPowerUpsTest, ReplacedInvisibilityRestoresBeforeTheNewOneSaves) {
    Character& player = SpawnPlayer({0, 0, 0});
    player.SkinCharater()->dataTextureSkin =
        dynamic_cast<DataTextureSkin*>(assets_->LoadAsset("data/appearance/texture_skin.json"));
    ASSERT_NE(player.SkinCharater()->dataTextureSkin, nullptr);
    engine::MeshRenderer* body = player.SkinCharater()->SkinnedBodyMeshRenderer();
    // A copy, not a reference, so it keeps the clothes while the renderer's own list is swapped.
    const auto dressed = body->sharedMaterials;
    Collector& collector = player.GetCollector();
    ASSERT_TRUE(collector.AddResource({CollectibleType::Invisible, 1.0f, 1.0f, 1}));
    EXPECT_FALSE(body->sharedMaterials.empty()) << "the player sees its outline";
    EXPECT_NE(body->sharedMaterials, dressed);
    ASSERT_TRUE(collector.AddResource({CollectibleType::Invisible, 1.0f, 1.0f, 1}))
        << "same value, lasting longer: replaces";
    auto& newest = dynamic_cast<InvisibleResourceProcessor&>(
        *collector.GetProcessors({CollectibleType::Invisible, 1.0f, 1.0f, 1}).back());
    EXPECT_EQ(newest.OriginalBodyMaterials().front().materials, dressed);
    Wait(1.2f);
    EXPECT_EQ(body->sharedMaterials, dressed);
}

// The same -1 is read in two ways: the collector takes it as no expiry and goes on counting an
// amount of 1, while the invisibility's own timer is already over and shows the bot again within
// two frames.
TEST_F(HidingPowerUpsTest, NegativeInvisibilityIsHeldButVisibleOnTheNextFrame) {
    Character& bot = SpawnBot({0, 0, 0});
    ASSERT_TRUE(bot.GetCollector().AddResource({CollectibleType::Invisible, 1.0f, -1.0f, 0}));
    EXPECT_FALSE(Drawn(bot));
    RunFrames(2);
    EXPECT_TRUE(Drawn(bot));
    EXPECT_FLOAT_EQ(bot.GetCollector().GetResource(CollectibleType::Invisible), 1.0f);
}

// Here the amount, 5, is the seconds of hiding and 60 the life of the power-up. Hidden from 0 s,
// the bot is still so at 4.8 s and visible at 5.2 s, having run dry at 5 s. The attempt at 7.9 s
// is 2.9 s into the refill and refused; the one at 8.4 s is past the 3 s and works.
TEST_F(HidingPowerUpsTest, StealthOfFiveSecondsRunsDryThenRefillsInThreeSeconds) {
    Character& bot = SpawnBot({0, 0, 0});
    const CollectibleResource stealth{CollectibleType::Stealth, 5.0f, 60.0f, 1};
    ASSERT_TRUE(bot.GetCollector().AddResource(stealth));
    StealthResourseProcessor& p = Stealth(bot, stealth);
    ASSERT_NE(StealthBox::Of(bot), nullptr) << "the box is worn at once";

    p.EnterStealthMode(bot);  // a standing-still report
    EXPECT_TRUE(p.IsInStealthMode());
    EXPECT_FALSE(bot.CanDie());
    EXPECT_FALSE(bot.CanKill());
    EXPECT_TRUE(StealthBox::Of(bot)->IsInStealthMode());
    EXPECT_GT(bot.GetCollector().GetResource(CollectibleType::ReduceDetectRange), 10000.0f)
        << "panicking bots stop noticing it";
    // Half a second for the box to sink over the holder before its bounds are measured.
    Wait(0.5f);
    std::vector<engine::MeshRenderer*> shell;
    StealthBox::Of(bot)->gameObject().GetComponentsInChildren<engine::MeshRenderer>(shell);
    ASSERT_FALSE(shell.empty());
    const auto b = shell.front()->bounds();
    // The head is taken as 1.75 m above the root. A height is inside the box when its distance
    // from the centre is no more than the half-height in extents.y.
    const glm::vec3 head = bot.transform().position() + glm::vec3(0.0f, 1.75f, 0.0f);
    EXPECT_LE(std::abs(head.y - b.center.y), b.extents.y) << "the sunk box covers the head";
    EXPECT_LE(std::abs(bot.transform().position().y - b.center.y), b.extents.y + 0.1f)
        << "and reaches down to the feet";
    // Nothing of the body sticks out over the box: a tall hat may take 0.5 m above the head.
    float bodyTop = bot.transform().position().y;
    std::vector<engine::MeshRenderer*> body;
    bot.gameObject().GetComponentsInChildren<engine::MeshRenderer>(body);
    for (const engine::MeshRenderer* part : body) {
        // The box hangs below the bot, so its own renderers turn up in this list and are left out,
        // or it would be compared with itself. Parts without materials are not drawn and do not
        // count either.
        if (std::find(shell.begin(), shell.end(), part) == shell.end() &&
            !part->sharedMaterials.empty()) {
            bodyTop = std::max(bodyTop, part->bounds().center.y + part->bounds().extents.y);
        }
    }
    EXPECT_GE(b.center.y + b.extents.y, bodyTop + 0.5f) << "the box is over the tallest part";
    Wait(4.3f);
    EXPECT_TRUE(p.IsInStealthMode()) << "time left at 4.8 s";
    Wait(0.4f);
    EXPECT_FALSE(p.IsInStealthMode()) << "used up after 5 s";
    EXPECT_TRUE(p.IsOnCooldown());
    EXPECT_TRUE(bot.CanDie());
    EXPECT_FLOAT_EQ(bot.GetCollector().GetResource(CollectibleType::ReduceDetectRange), 0.0f);

    Wait(2.7f);
    p.EnterStealthMode(bot);
    EXPECT_FALSE(p.IsInStealthMode()) << "not refilled yet at 2.7 s";
    Wait(0.5f);
    p.EnterStealthMode(bot);
    EXPECT_TRUE(p.IsInStealthMode()) << "refilled after 3 s";
    EXPECT_FALSE(p.IsOnCooldown());
}

// DisableStealthMode sets both flags to true even when the holder was not hiding. Any other lock
// on dying or killing is lifted with it, so returning early when stealth is off would change what
// other protections go through.
TEST_F(HidingPowerUpsTest, EveryMovingReportMakesTheHolderKillableAndAbleToKill) {
    Character& bot = SpawnBot({0, 0, 0});
    const CollectibleResource stealth{CollectibleType::Stealth, 5.0f, 60.0f, 1};
    ASSERT_TRUE(bot.GetCollector().AddResource(stealth));
    StealthResourseProcessor& p = Stealth(bot, stealth);
    bot.SetCanDie(false);  // a shield, the match-start protection...
    bot.SetCanKill(false);
    p.DisableStealthMode(bot);  // a moving report, not hiding
    EXPECT_TRUE(bot.CanDie());
    EXPECT_TRUE(bot.CanKill());
}

// Two ways to lose the power-up while it is worn but not in use. The first runs out after its 1 s
// although all 5 s of hiding are left; the second has 60 s to go and is taken off by the death
// event alone. Both remove the box as well.
TEST_F(HidingPowerUpsTest, StealthEndsWithItsTimeAndWithItsHoldersDeath) {
    Character& bot = SpawnBot({0, 0, 0});
    const CollectibleResource brief{CollectibleType::Stealth, 5.0f, 1.0f, 1};
    ASSERT_TRUE(bot.GetCollector().AddResource(brief));
    StealthResourseProcessor& p = Stealth(bot, brief);
    ASSERT_NE(p.Bar(), nullptr) << "the bar shows above the holder";
    Wait(1.2f);
    // The processor can still be read after its end because expiry only unequips it; it leaves the
    // stack at a later AddResource.
    EXPECT_FALSE(p.IsEquipped());
    EXPECT_EQ(StealthBox::Of(bot), nullptr);

    Character& other = SpawnBot({5, 0, 0});
    const CollectibleResource lasting{CollectibleType::Stealth, 5.0f, 60.0f, 1};
    ASSERT_TRUE(other.GetCollector().AddResource(lasting));
    StealthResourseProcessor& q = Stealth(other, lasting);
    // Raised directly, without a Kill, so the removal has to come from listening to the event.
    Character::OnDie.Raise(other);
    EXPECT_FALSE(q.IsEquipped());
    EXPECT_EQ(StealthBox::Of(other), nullptr);
}

}  // namespace
}  // namespace brakko::test
