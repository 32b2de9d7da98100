// The bots' brain on a real navigation mesh with real frames: wandering and resting, the
// attack decision through the machine, stopping at death and level end, and the release of a
// replaced behaviour set's handlers; a bot with a stealth box rests hidden under it while it can.
#include "engine/core/time.h"
#include "game/arena/stealth_box.h"
#include "game/characters/ai_attack.h"
#include "game/characters/ai_patroller.h"
#include "game/collectibles/collector.h"
#include "game/collectibles/stealth_resource_processor.h"
#include "tests/game/characters/ai_fixture.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace brakko::test {
namespace {

// Puts one or two bots on a bare floor and judges their brain from outside, by the active
// behaviour, the agent's destination and stop flag, and the events and time stamps the behaviours
// leave. Tests that wander call Tick once and then only run frames, so the bot ticks at its own
// pace of one to three frames. Tests about exact timing call Step instead, which gives one machine
// tick per frame. The weapon's advice, reached through lastWeapon_, steers the attack decision,
// and that pointer follows the bot armed last.
class BotBrain : public AITest {
protected:
    void SetUp() override {
        AITest::SetUp();
        BuildLevel();
    }
};

TEST_F(BotBrain, WandersToNewMeshPointsAndRestsStandingAtEachArrival) {
    Character& bot = ArmedBot({0, 0, 0});
    Tick(bot);
    MoverFSM& machine = Machine(bot);
    auto* patroller = dynamic_cast<AIPatroller*>(machine.ActiveMoveBehaviour());
    ASSERT_NE(patroller, nullptr);
    int standing = 0;
    bool lastReportMoving = true;
    machine.OnStandingStill.Subscribe([&](Character&) {
        ++standing;
        lastReportMoving = false;
    });
    machine.OnMoving.Subscribe([&](Character&) { lastReportMoving = true; });
    engine::NavMeshAgent* agent = bot.NavMeshAgent();
    const engine::Animator* animator = bot.AliveAnimator();
    ASSERT_NE(animator, nullptr);
    const int32_t run = CharacterAnimatorHashedKey::Get(CharacterAction::Run);

    std::vector<glm::vec3> destinations;
    // Stays -1 until the first arrival, so the first destination is not held to the rest rule.
    float arrivedAt = -1.0f;
    const glm::vec3 start = bot.transform().position();
    float travelled = 0.0f;
    int restingChecks = 0;
    // At kFrame per frame, 1800 frames are 30 seconds, enough for several walks and rests.
    for (int frame = 0; frame < 60 * 30; ++frame) {
        RunFrames(1);
        const float now = engine::Time::time();
        const glm::vec3 d = agent->destination();
        // A destination within 0.6 m of the bot is the halt of a resting bot, not a newly drawn
        // point. Without this test each halt would be recorded as a destination and fail the
        // distance check.
        const bool halted = glm::distance(d, bot.transform().position()) < 0.6f;
        // The agent reports the same destination every frame of a walk, so only a change of more
        // than 0.1 m counts as a new point.
        if (!halted && (destinations.empty() || glm::distance(d, destinations.back()) > 0.1f)) {
            destinations.push_back(d);
            EXPECT_TRUE(OnMesh(d));
            // Drawn 10 m or more away; only a draw past the floor's edge lands nearer, on it.
            const glm::vec3 at = bot.transform().position();
            // On the 40 m floor the half is 20, so a point beyond 18.5 on either axis counts as
            // lying on the edge and is excused from the minimum distance.
            const bool onEdge = std::max(std::abs(d.x), std::abs(d.z)) > kFloorHalf - 1.5f;
            if (!onEdge) {
                // Measured on the ground plane only, so height differences do not count. The bot
                // may already have moved a little when it is measured (one frame at 8 m/s is about
                // 0.13 m), which the half metre of slack absorbs.
                EXPECT_GE(glm::distance(glm::vec2(d.x, d.z), glm::vec2(at.x, at.z)),
                          AIPatroller::kMinTravelRadius - 0.5f)
                    << "destination " << d.x << "," << d.z << " from " << at.x << "," << at.z;
            }
            // A new point comes only after a rest longer than the rest time.
            if (arrivedAt >= 0.0f) {
                EXPECT_GT(now - arrivedAt, AIPatroller::DESTINATION_REST_TIME);
            }
        }
        // The stamp is -1 while the bot travels. arrivedAt keeps the last real stamp, so the rest
        // can still be measured on the frame where the next destination appears.
        const float stamp = patroller->ReachDestinationTimeStamp();
        if (stamp != -1.0f) {
            arrivedAt = stamp;
            // Bots tick every 1 to 3 frames: past 3 frames a resting tick has reported.
            if (now - stamp > 3.5f * kFrame && now - stamp <= AIPatroller::DESTINATION_REST_TIME) {
                ++restingChecks;
                EXPECT_FALSE(lastReportMoving);
                EXPECT_FALSE(animator->GetBool(run));
            }
        }
        // The greatest distance from the start, not the length of the path, so jitter on the spot
        // cannot add up to a pass.
        travelled = std::max(travelled, glm::distance(start, bot.transform().position()));
    }
    // Proves that the resting checks in the loop ran at all; with no rest seen they would pass
    // unnoticed.
    EXPECT_GT(restingChecks, 0);
    EXPECT_GE(destinations.size(), 4u);
    EXPECT_GT(standing, 0);
    EXPECT_GT(travelled, 8.0f);
    EXPECT_EQ(machine.ActiveMoveBehaviour(), patroller);  // its weapon never saw anyone
}

TEST_F(BotBrain, ABotWithAStealthBoxRestsHiddenUnderItUntilItsTimeRunsDry) {
    Character& bot = ArmedBot({0, 0, 0});
    Tick(bot);
    const CollectibleResource stealth{CollectibleType::Stealth, 2.0f, 60.0f, 1};
    ASSERT_TRUE(bot.GetCollector().AddResource(stealth));
    const StealthResourseProcessor* hiding = StealthResourseProcessor::Of(bot);
    ASSERT_NE(hiding, nullptr);
    auto* patroller = dynamic_cast<AIPatroller*>(Machine(bot).ActiveMoveBehaviour());
    ASSERT_NE(patroller, nullptr);
    float hiddenFrom = -1.0f;
    float hiddenFor = 0.0f;
    float walkedOnAt = -1.0f;
    // Ends early once the bot has walked on; the 30 seconds are only a limit for a bot that never
    // does.
    for (int frame = 0; frame < 60 * 30 && walkedOnAt < 0.0f; ++frame) {
        RunFrames(1);
        const float now = engine::Time::time();
        if (hiding->IsInStealthMode()) {
            // Latches the first hidden frame, so hiddenFor spans from there to the latest hidden
            // frame.
            hiddenFrom = hiddenFrom < 0.0f ? now : hiddenFrom;
            hiddenFor = now - hiddenFrom;
            EXPECT_TRUE(StealthBox::Of(bot)->IsInStealthMode()) << "sunk over the bot";
        } else if (hiddenFrom >= 0.0f && patroller->ReachDestinationTimeStamp() == -1.0f) {
            walkedOnAt = now;
        }
    }
    ASSERT_GE(hiddenFrom, 0.0f) << "it never hid at a rest";
    EXPECT_NEAR(hiddenFor, 2.0f, 0.1f) << "hidden for all its hiding time, far past a short rest";
    EXPECT_GE(walkedOnAt, 0.0f) << "dry, it walks on to its next point";
}

TEST_F(BotBrain, TravelRadiusGrowsWithLargeMapsOnly) {
    // Pairs of map size and expected radius. They fit half the map size with a floor of 50: 60
    // would give 30 and stays at 50, 100 just meets the floor, and 140 gives 70.
    const float cases[][2] = {{0.0f, 50.0f}, {60.0f, 50.0f}, {100.0f, 50.0f}, {140.0f, 70.0f}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(AIPatroller::MaxTravelRadius(c[0]), c[1]) << "mapSize " << c[0];
    }
}

TEST_F(BotBrain, AttacksAfterTheLevelsDelayNotOnFirstSight) {
    Level().aiDelayAttackTime = 0.3f;
    Character& bot = ArmedBot({0, 0, 0});
    MoverFSM& machine = Machine(bot);
    Step(bot);
    lastWeapon_->advice = AttackType::ATTACK_CHARACTER;
    // The first tick with a target only starts the wait, so the delay is measured from here.
    Step(bot);
    const float seen = engine::Time::time();
    EXPECT_FALSE(bot.IsAttacking());
    float attackedAt = -1.0f;
    for (int i = 0; i < 60 && attackedAt < 0.0f; ++i) {
        Step(bot);
        if (bot.IsAttacking()) {
            attackedAt = engine::Time::time();
        }
    }
    ASSERT_GE(attackedAt, 0.0f);
    EXPECT_GE(attackedAt - seen, 0.3f - 1e-4f);
    // The machine decides once per frame, so the attack may come up to one frame after the 0.3 s
    // are over. The small epsilon absorbs float rounding of the summed time.
    EXPECT_LT(attackedAt - seen, 0.3f + kFrame + 1e-4f);
    ASSERT_NE(dynamic_cast<AIAttack*>(machine.ActiveMoveBehaviour()), nullptr);
    // An attacking bot stands still: its destination is pulled back to about where it is.
    EXPECT_LT(glm::distance(bot.NavMeshAgent()->destination(), bot.transform().position()), 0.6f);

    // The hit ends the attack: back to patrolling, then at once again (the wait is not reset).
    lastWeapon_->OnAttackFrame();
    Step(bot);
    EXPECT_NE(dynamic_cast<AIPatroller*>(machine.ActiveMoveBehaviour()), nullptr);
    Step(bot);
    EXPECT_TRUE(bot.IsAttacking());
}

TEST_F(BotBrain, AnObjectToBreakIsAttackedOnTheFirstTick) {
    Character& bot = ArmedBot({0, 0, 0});
    lastWeapon_->advice = AttackType::BREAK_OBJECT;
    Step(bot);
    EXPECT_TRUE(bot.IsAttacking());
    EXPECT_NE(dynamic_cast<AIAttack*>(Machine(bot).ActiveMoveBehaviour()), nullptr);
}

TEST_F(BotBrain, ARefusedAttackReturnsToPatrollingNextTick) {
    Level().canAIAttack = false;  // Attack() refuses; the decision alone does not know
    Character& bot = ArmedBot({0, 0, 0});
    lastWeapon_->advice = AttackType::BREAK_OBJECT;
    Step(bot);
    EXPECT_FALSE(bot.IsAttacking());
    EXPECT_NE(dynamic_cast<AIAttack*>(Machine(bot).ActiveMoveBehaviour()), nullptr);
    lastWeapon_->advice = AttackType::SHOULD_NOT_ATTACK;
    Step(bot);
    EXPECT_NE(dynamic_cast<AIPatroller*>(Machine(bot).ActiveMoveBehaviour()), nullptr);
}

TEST_F(BotBrain, DeathAndLevelEndStopTheAgentTheNextMoveResumesIt) {
    Character& bot = ArmedBot({0, 0, 0});
    Character& other = ArmedBot({5, 0, 0});
    // Lets both bots get onto the mesh and under way before the stop flags are checked.
    for (int i = 0; i < 10; ++i) {
        Step(bot);
        other.Move();
    }
    engine::NavMeshAgent* agent = bot.NavMeshAgent();
    ASSERT_TRUE(agent->isOnNavMesh());
    Gm().OnLevelEnd.Raise(LevelResult::Win);
    EXPECT_TRUE(agent->isStopped());
    Step(bot);
    EXPECT_FALSE(agent->isStopped());

    // OnDie is shared by all characters, so each handler has to compare the dead character with
    // its own.
    Character::OnDie.Raise(other);  // someone else's death leaves this agent alone
    EXPECT_FALSE(agent->isStopped());
    Character::OnDie.Raise(bot);
    EXPECT_TRUE(agent->isStopped());
    Step(bot);
    EXPECT_FALSE(agent->isStopped());
}

TEST_F(BotBrain, ReplacingTheSetReleasesTheDroppedBehavioursHandlers) {
    Character& bot = ArmedBot({0, 0, 0});
    Step(bot);  // the character's own start-up subscriptions
    // The baseline is taken after the first step, because handlers subscribed during start-up
    // would otherwise look like a leak.
    const size_t deathHandlers = Character::OnDie.HandlerCount();
    const size_t levelEndHandlers = Gm().OnLevelEnd.HandlerCount();
    // Each SetRole replaces the behaviour set. Three rounds make a leak of one handler per set
    // show as a count three too high.
    for (int i = 0; i < 3; ++i) {
        bot.SetRole(Role::Sword);
        Step(bot);
    }
    EXPECT_EQ(Character::OnDie.HandlerCount(), deathHandlers);
    EXPECT_EQ(Gm().OnLevelEnd.HandlerCount(), levelEndHandlers);
    // Only the live set answers (a dropped one would touch freed memory here).
    Gm().OnLevelEnd.Raise(LevelResult::Lose);
    EXPECT_TRUE(bot.NavMeshAgent()->isStopped());
    bot.Die(nullptr);
    EXPECT_EQ(Character::OnDie.HandlerCount(), deathHandlers);
}

}  // namespace
}  // namespace brakko::test
