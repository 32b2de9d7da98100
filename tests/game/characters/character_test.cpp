// Character: speed, kills and their refusals, growth limits, health, revive and renew, deaths,
// the white flash and the bots' throttle, on pooled characters from the real templates.
#include "engine/core/time.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "game/appearance/skin_changer.h"
#include "game/characters/player_with_health.h"
#include "game/collectibles/collector.h"
#include "game/common/cooldown_sprite.h"
#include "tests/game/characters/character_fixture.h"

#include <set>

namespace brakko::test {
namespace {

// Counts deaths and kills through the static Character events, so a test can tell a kill that was
// refused from one that went through. The counters cover all characters, including those a test
// kills while setting up.
class CharacterRules : public CharacterTest {
protected:
    void SetUp() override {
        CharacterTest::SetUp();
        BuildLevel();
        ASSERT_NE(Gm().CurrentLevelManager(), nullptr);
        dieToken_ = Character::OnDie.Subscribe([this](Character&) { ++deaths_; });
        killToken_ = Character::OnKill.Subscribe([this](Character&, Character&) { ++kills_; });
    }
    void TearDown() override {
        // The handlers hold this fixture and the events are static, so they must be removed here;
        // otherwise a death in a later test would write to a destroyed object.
        Character::OnDie.Unsubscribe(dieToken_);
        Character::OnKill.Unsubscribe(killToken_);
        CharacterTest::TearDown();
    }

    int deaths_ = 0;
    int kills_ = 0;
    engine::EventToken dieToken_;
    engine::EventToken killToken_;
};

// Speed is worked out when UpdateSpeed is called. Role speed 10 and level bonus 1 give 11, scale 2
// adds a tenth of that (1.1), and the resource adds a flat 3, making 15.1.
TEST_F(CharacterRules, BotSpeedAddsLevelBonusScaleAndSpeedResource) {
    Data(Role::Sword).speed = 10.0f;
    Level().bonusAISpeed = 1.0f;
    Character& bot = SpawnBot({0, 0, 0});
    bot.SetScale(2.0f);
    bot.GetCollector().AddResource(CollectibleResource(CollectibleType::Speed, 3.0f, -1.0f, 0));
    bot.UpdateSpeed();
    EXPECT_NEAR(bot.Speed(), 15.1f, 1e-4f) << "11 + 11 x 0.1 + 3";

    // Without role data: 10 for the player, 10 plus the speed upgrade for a bot.
    GameManager::GetStats().speed = 4;
    Character& player = SpawnPlayer({3, 0, 0}, Role::Gunner);
    player.UpdateSpeed();
    bot.SetRole(Role::Gunner);
    Gm().roleDatas[size_t(Role::Gunner)] = nullptr;
    // Registered before the roles are set again without their data, so that TearDown, which
    // matches by substring, lets the message pass.
    expectedLog_.push_back("Gunner should have a RectangleFOVData");
    bot.SetRole(Role::Gunner);
    player.SetRole(Role::Gunner);
    player.UpdateSpeed();
    bot.UpdateSpeed();
    EXPECT_FLOAT_EQ(player.Speed(), 10.0f);
    // Without role data the level bonus, the scale and the speed resource no longer count, though
    // the bot was given all three above.
    EXPECT_FLOAT_EQ(bot.Speed(), 10.0f + 4 * Stats::SpeedIncreasePerLevel);
    EXPECT_FLOAT_EQ(bot.HearingRadius(), 1.0f);
    GameManager::GetStats().speed = 0;
}

TEST_F(CharacterRules, RefusedKillsChangeNothing) {
    Character& killer = SpawnBot({0, 0, 0});
    Character& dead = SpawnBot({2, 0, 0});
    dead.Die(nullptr);
    Character& shielded = SpawnBot({4, 0, 0});
    shielded.SetCanDie(false);
    Character& unarmed = SpawnBot({6, 0, 0});
    unarmed.SetCanKill(false);
    Character& victim = SpawnBot({8, 0, 0});
    // The character killed during setup has already raised OnDie once, so the count starts afresh
    // here.
    deaths_ = 0;

    const struct {
        const char* what;
        Character* killer;
        Character* victim;
    } refused[] = {
        {"itself", &killer, &killer},
        {"a dead character", &killer, &dead},
        {"a protected character", &killer, &shielded},
        {"by a character that may not kill", &unarmed, &victim},
    };
    // The counters are not reset between cases, so they must still be zero after the last one. The
    // killer's ratio is checked too, because growth would show a kill that took effect without
    // raising an event.
    for (const auto& c : refused) {
        c.killer->Kill(*c.victim);
        EXPECT_EQ(kills_, 0) << c.what;
        EXPECT_EQ(deaths_, 0) << c.what;
        EXPECT_FLOAT_EQ(c.killer->ScaleRatio(), 1.0f) << c.what;
    }
    EXPECT_TRUE(victim.IsAlive());
    EXPECT_TRUE(shielded.IsAlive());

    // The killer and the victim from the refused cases now meet with nothing in the way, which
    // shows that each refusal came from its own condition. One kill raises the ratio from 1 to
    // 1.5.
    killer.Kill(victim);
    EXPECT_EQ(kills_, 1);
    EXPECT_EQ(deaths_, 1);
    EXPECT_FALSE(victim.IsAlive());
    EXPECT_FLOAT_EQ(killer.ScaleRatio(), 1.5f);
}

TEST_F(CharacterRules, ABonusCharacterStillDiesAndFlashesButGivesNoGrowth) {
    Character& killer = SpawnBot({0, 0, 0});
    // The killer's body mesh shows the flash.
    engine::GameObject* bodyObject = world_.CreateObject("BodyMesh");
    auto* body =
        bodyObject->AddComponent<engine::MeshRenderer>(std::make_shared<engine::Material>());
    // The flash is drawn on the killer's body renderer, so the test gives it one with its own
    // material and reads the keyword there.
    killer.SkinCharater()->skinnedBodyMeshRenderer = body;
    Character* bonus = engine::Instantiate(*Gm().characterPrefabs[CharactersContainer::kBonus],
                                           glm::vec3(2, 0, 0), glm::quat(1, 0, 0, 0))
                           ->GetComponent<Character>();
    Spawn(bonus, {2, 0, 0});
    ASSERT_FALSE(bonus->ContainScaleUpValue());

    killer.Kill(*bonus);
    EXPECT_EQ(kills_, 1);
    EXPECT_FALSE(bonus->IsAlive());
    EXPECT_FLOAT_EQ(killer.ScaleRatio(), 1.0f);
    bool lit = false;
    // The flash lasts about 9 frames, so it is looked for on every frame; the half second of the
    // loop also leaves time for it to go out.
    for (int i = 0; i < 30; ++i) {
        RunFrames(1);
        lit = lit || body->material()->IsKeywordEnabled("_EMISSION");
    }
    EXPECT_TRUE(lit) << "the white flash";
    EXPECT_FALSE(body->material()->IsKeywordEnabled("_EMISSION")) << "ends after 0.15 s";
}

TEST_F(CharacterRules, GrowthStopsAtTheLevelsLimit) {
    const struct {
        // Each case grows from 4 by 3.5, which would reach 7.5. A negative limit falls back to a
        // cap of 7, zero means no cap, and a positive value is the cap itself, here 5.
        float maxScaleSize;
        float expected;
    } cases[] = {{-1.0f, 7.0f}, {0.0f, 7.5f}, {5.0f, 5.0f}};
    for (const auto& c : cases) {
        Level().maxScaleSize = c.maxScaleSize;
        Character& bot = SpawnBot({0, 0, 0});
        bot.SetScale(4.0f);
        bot.ScaleUp(3.5f);
        EXPECT_FLOAT_EQ(bot.ScaleRatio(), c.expected) << "maxScaleSize " << c.maxScaleSize;
        // The ratio changes at once, but the visible scale follows by tween, so it is compared
        // only after more than a second.
        RunFrames(70);
        EXPECT_NEAR(bot.ScaleObject()->transform().localScale().x, c.expected, 1e-3f)
            << "the scale tween ends at the ratio";
        Pool().ReturnCharacter(&bot);
    }
}

// A character with health takes a hit where others would die. Each of the first four hits raises
// OnGetHit and leaves it alive, with the bar at 1/5 = 0.2 after the fourth. The fifth raises OnDie
// instead, so the hit count stays at 4. The killer grows by 0.5 on all five, ending at 3.5.
TEST_F(CharacterRules, HealthTakesFiveHitsAndTheKillerGrowsEachTime) {
    engine::GameObject* o = world_.CreateObject("Boss");
    engine::GameObject* alive = world_.CreateObject("Alive");
    alive->transform().SetParent(&o->transform());
    auto* splash = world_.CreateObject("Blood")->AddComponent<engine::ParticleSystem>();
    splash->ApplyPreset(engine::ParticlePreset::BloodSplash);
    splash->playOnAwake = false;
    auto* boss = o->AddComponent<PlayerWithHealth>();
    boss->aliveCharacter = alive;
    boss->bloodSplashFX = splash;
    engine::GameObject* bar = world_.CreateObject("Bar");
    boss->heathBar = bar->AddComponent<CooldownSprite>();
    boss->heathBar->cooldownBar = bar->AddComponent<engine::Image>();
    // Renew fills the health, so it must run before the first hit.
    boss->Renew(true);
    ASSERT_EQ(boss->CurrentHealth(), 5);
    int hits = 0;
    boss->OnGetHit.Subscribe([&](PlayerWithHealth&) { ++hits; });
    Character& killer = SpawnBot({0, 0, 0});
    for (int i = 1; i <= 4; ++i) {
        // Stopped and emptied before each hit, so that a playing splash can only come from this
        // hit and not from the one before.
        splash->Stop(/*clear=*/true);
        killer.Kill(*boss);
        EXPECT_TRUE(boss->IsAlive()) << "hit " << i;
        EXPECT_TRUE(splash->isPlaying()) << "hit " << i;
        EXPECT_GT(glm::dot(splash->transform().forward(),
                           boss->transform().position() - killer.transform().position()),
                  -1e-4f)
            << "turned away from the killer";
    }
    EXPECT_EQ(hits, 4);
    EXPECT_FLOAT_EQ(boss->HeathBar()->Value(), 0.2f);
    killer.Kill(*boss);
    EXPECT_FALSE(boss->IsAlive());
    EXPECT_EQ(hits, 4);
    EXPECT_EQ(deaths_, 1);
    EXPECT_FLOAT_EQ(killer.ScaleRatio(), 1.0f + 5 * 0.5f);
}

// Revive continues the same life: it gives back the right to kill and to die, and keeps the grown
// size. Renew starts a new one: the ratio and the visible scale return to 1 at once, without a
// tween, and killing is forbidden until it is allowed again. That is why Spawn calls SetCanKill
// after Renew.
TEST_F(CharacterRules, ReviveKeepsTheScaleRenewResetsIt) {
    Character& player = SpawnPlayer({0, 0, 0});
    player.ScaleUp(1.0f);
    player.Die(nullptr);
    player.Revive();
    EXPECT_TRUE(player.IsAlive());
    EXPECT_TRUE(player.CanKill());
    EXPECT_TRUE(player.CanDie());
    EXPECT_FLOAT_EQ(player.ScaleRatio(), 2.0f);
    player.Renew(true);
    EXPECT_FLOAT_EQ(player.ScaleRatio(), 1.0f);
    EXPECT_FALSE(player.CanKill());
    EXPECT_EQ(player.ScaleObject()->transform().localScale(), glm::vec3(1.0f));
}

// A second death of the same character must raise no event, and its capsule is switched off so
// that the body no longer blocks others. Protection through SetCanDie stops Die but not
// DieLightningStrike.
TEST_F(CharacterRules, DyingTwiceCountsOnceLightningIgnoresProtection) {
    Character& bot = SpawnBot({0, 0, 0});
    bot.Die(nullptr);
    bot.Die(nullptr);
    EXPECT_EQ(deaths_, 1);
    EXPECT_FALSE(CapsuleEnabled(bot));

    Character& shielded = SpawnBot({3, 0, 0});
    shielded.SetCanDie(false);
    shielded.Die(nullptr);
    EXPECT_TRUE(shielded.IsAlive());
    shielded.DieLightningStrike();
    EXPECT_FALSE(shielded.IsAlive());
    EXPECT_EQ(deaths_, 2);
}

TEST_F(CharacterRules, BotsRunTheirRoleActionEveryOneToThreeFrames) {
    Character& bot = SpawnBot({0, 0, 0});
    std::set<int64_t> gaps;
    int64_t last = bot.NextUpdateFrame();
    for (int i = 0; i < 300; ++i) {
        RunFrames(1);
        bot.DoRoleAction();
        // A changed value means that the action ran on this frame and chose its next turn; the
        // distance to that turn is recorded. An unchanged one means the call was skipped. Over 300
        // frames each of the three gaps must turn up, and no other.
        if (bot.NextUpdateFrame() != last) {
            gaps.insert(bot.NextUpdateFrame() - engine::Time::frameCount());
            last = bot.NextUpdateFrame();
        }
    }
    EXPECT_EQ(gaps, (std::set<int64_t>{1, 2, 3}));
}

TEST_F(CharacterRules, AnAttackWhoseHitNeverComesEndsSoTheNextStrikeIsAllowed) {
    Character& bot = SpawnBot({0, 0, 0});
    bot.SetIsAttacking(true);  // as if its swing had been cut before the hit event
    RunFrames(60);
    bot.DoRoleAction();
    EXPECT_TRUE(bot.IsAttacking()) << "a second into the swing it may still hit";
    RunFrames(80);
    // A bot may skip up to two frames between role actions, so three calls are needed to be sure
    // that one of them runs and notices the lost hit. By then about 2.4 s have passed since the
    // attack was set.
    for (int i = 0; i < 3; ++i) {
        RunFrames(1);
        bot.DoRoleAction();
    }
    EXPECT_FALSE(bot.IsAttacking());
}

TEST_F(CharacterRules, HuggyAndMommyStrikesLastUntilTheirHitAndBlockAnotherStrike) {
    // At 3 s into the run, a strike that did not record its own start time would already look
    // overdue, and the first role action would end it.
    RunFrames(180);  // well past the lost-hit guard measured from the start of the run
    struct Case {
        const char* name;
        Character* character;
        Role role;
    };
    const Case cases[] = {{"Huggy", Pool().GetCharacterPoppy(false), Role::Huggy},
                          {"Mommy", Pool().GetCharacterMommy(false), Role::Mommy}};
    float x = -4.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Character& bot = Spawn(c.character, {x += 4.0f, 0, 0}, c.role);
        RunFrames(1);
        bot.Attack();
        ASSERT_TRUE(bot.IsAttacking());
        EXPECT_TRUE(bot.CanNotAttack()) << "no second strike while this one runs";
        RunFrames(1);
        bot.DoRoleAction();
        EXPECT_TRUE(bot.IsAttacking()) << "the strike has only begun";
    }
}

// Covers the handover between the navigation agent and the body. While movement is forbidden the
// agent is stopped and no longer writes the body's position, so even a new destination must not
// move it.
TEST_F(CharacterRules, ForbiddingMovementHaltsTheAgentAndAllowingItAgainStartsFromTheBody) {
    Character& bot = SpawnBot({0, 0, 0});
    // A few frames let the agent settle on the navigation mesh, which the check below requires.
    RunFrames(3);
    engine::NavMeshAgent* agent = bot.NavMeshAgent();
    ASSERT_NE(agent, nullptr);
    ASSERT_TRUE(agent->isOnNavMesh());
    bot.SetCanMove(false);
    const glm::vec3 held = bot.transform().position();
    EXPECT_FALSE(bot.CanMove());
    EXPECT_TRUE(agent->isStopped());
    EXPECT_FALSE(agent->updatePosition) << "the agent no longer moves the body";
    agent->SetDestination({8, 0, 8});
    RunFrames(30);
    EXPECT_LT(glm::distance(bot.transform().position(), held), 0.05f)
        << "a halted character stays where it is";
    // The agent keeps its own position, which now differs from the body's. Allowing movement must
    // first bring the agent to the body, or it would pull the character back to where it was
    // halted.
    bot.transform().SetPosition({3, 0, -2});  // placed elsewhere meanwhile (a cut scene, a revive)
    bot.SetCanMove(true);
    EXPECT_FALSE(agent->isStopped());
    EXPECT_TRUE(agent->updatePosition);
    EXPECT_LT(glm::distance(agent->nextPosition(), glm::vec3(3, 0, -2)), 0.3f)
        << "the agent starts again from where the body stands";
}

}  // namespace
}  // namespace brakko::test
