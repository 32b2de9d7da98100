// The trap cooldown on the HUD: the player's trap weapon shows the main scene's cooldown widget
// while the match is in play, filled by the real planting cooldown, and gives it back when play
// stops, on death and on renewal; bots never take one.
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "game/common/cooldown_sprite.h"
#include "game/weapons/trap_weapon.h"
#include "tests/game/weapons/weapon_match_fixture.h"

namespace brakko::test {
namespace {

class TrapCooldown : public WeaponMatchTest {
protected:
    void SetUp() override {
        WeaponMatchTest::SetUp();
        Build();
        world_.AddSystem(std::make_unique<engine::UiSystem>())->SetScreenSize({1280, 720});
        PrefabStorage::Instance->CooldownSprite = assets_->LoadTemplate("ui/trap_cooldown.json");
        Traps().timeCooldown = 2.0f;
    }
    void Play() { Gm().GameStateController().ChangeState(GameState::IN_GAME); }
    void Wait(float seconds) { RunFrames(int(seconds * 60.0f + 0.5f)); }
};

TEST_F(TrapCooldown, ThePlayersWidgetFillsWithTheRealCooldownOnlyWhilePlaying) {
    Character& player = Listed(SpawnPlayer({0, 0, -8}, Role::Trapper));
    Level().player = &player;
    Character& bot = Listed(SpawnBot({8, 0, 8}, Role::Trapper));
    auto& weapon = static_cast<TrapWeapon&>(*player.GetWeapon());
    auto& botWeapon = static_cast<TrapWeapon&>(*bot.GetWeapon());
    Wait(2.5f);  // the run has been going for longer than one cooldown
    EXPECT_EQ(weapon.ShownCooldownSprite(), nullptr) << "nothing before play starts";

    Play();
    RunFrames(1);
    CooldownSprite* widget = weapon.ShownCooldownSprite();
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(widget->gameObject().activeInHierarchy());
    EXPECT_NE(widget->GetComponent<engine::Canvas>(), nullptr) << "drawn on screen";
    EXPECT_FLOAT_EQ(widget->Value(), 1.0f) << "ready: nothing planted yet";
    EXPECT_EQ(botWeapon.ShownCooldownSprite(), nullptr) << "a bot's cooldown is not the HUD's";

    // The fill is the time since the planting over timeCooldown, full exactly when it is over.
    weapon.OnAttackFrame();
    struct Step {
        float wait;
        float fill;
        bool inCooldown;
    } const steps[] = {
        {0.0f, 0.0f, true}, {0.5f, 0.25f, true}, {1.0f, 0.75f, true}, {0.6f, 1.0f, false}};
    for (const Step& s : steps) {
        Wait(s.wait);
        RunFrames(1);
        EXPECT_NEAR(widget->Value(), s.fill, 0.03f) << "after " << s.wait;
        EXPECT_EQ(weapon.IsInCooldown(), s.inCooldown) << "after " << s.wait;
    }

    // A frozen clock (the pause) holds the fill where it is.
    weapon.OnAttackFrame();
    Wait(0.5f);
    const float held = widget->Value();
    engine::Time::SetTimeScale(0.0f);
    Wait(1.0f);
    EXPECT_NEAR(widget->Value(), held, 0.01f);
    engine::Time::SetTimeScale(1.0f);

    // Play stopping gives the widget back to its pool, switched off; playing again takes it.
    Gm().GameStateController().ChangeState(GameState::END_GAME);
    EXPECT_EQ(weapon.ShownCooldownSprite(), nullptr);
    EXPECT_FALSE(widget->gameObject().activeSelf());
    Play();
    RunFrames(1);
    EXPECT_EQ(weapon.ShownCooldownSprite(), widget) << "the pooled widget is reused";
    EXPECT_TRUE(widget->gameObject().activeSelf());
}

TEST_F(TrapCooldown, DeathAndRenewalGiveTheWidgetBack) {
    struct Case {
        const char* what;
        void (*end)(Character&, TrapWeapon&);
    } const cases[] = {
        {"death", [](Character& c, TrapWeapon&) { c.Die(nullptr); }},
        {"renewal", [](Character&, TrapWeapon& w) { w.Renew(); }},
        {"clean-up", [](Character&, TrapWeapon& w) { w.CleanUp(); }},
    };
    for (const Case& c : cases) {
        Play();  // a death before ended the match
        Character& player = Listed(SpawnPlayer({0, 0, -8}, Role::Trapper));
        Level().player = &player;
        auto& weapon = static_cast<TrapWeapon&>(*player.GetWeapon());
        RunFrames(1);
        CooldownSprite* widget = weapon.ShownCooldownSprite();
        ASSERT_NE(widget, nullptr) << c.what;
        c.end(player, weapon);
        EXPECT_EQ(weapon.ShownCooldownSprite(), nullptr) << c.what;
        EXPECT_FALSE(widget->gameObject().activeSelf()) << c.what;
        if (!player.IsAlive()) {
            RunFrames(1);
            EXPECT_EQ(weapon.ShownCooldownSprite(), nullptr) << "a dead player shows no cooldown";
        }
        Level().characters.clear();
        Pool().ReturnCharacter(&player);
    }
}

}  // namespace
}  // namespace brakko::test
