// The AI transitions' conditions and side effects, each as a table of cases, on real frames
// and a real navigation mesh.
#include "game/characters/ai_transitions.h"
#include "engine/core/time.h"
#include "game/characters/ai_finish_path.h"
#include "game/characters/ai_panic.h"
#include "game/characters/ai_patroller.h"
#include "game/characters/mover_fsm.h"
#include "game/collectibles/collector.h"
#include "tests/game/characters/ai_fixture.h"

#include <string>

namespace brakko::test {
namespace {

// Asks single transitions whether they hold, mostly without running the machine that owns them, so
// each answer depends only on the state the test has just set. The transitions are reached by
// index in the behaviour list: patrol first, then attack for a bot; patrol, panic and finishing
// the path for a fleeing creature. Asking is not a pure query: the attack transition keeps a
// running wait and the panic transition stores the chaser it found in AIPanic, so the number and
// order of calls matter. The strike test alone drives a whole machine, through Step.
class AITransitions : public AITest {
protected:
    void SetUp() override {
        AITest::SetUp();
        // A closed 3 x 3 m pen at (-10, -10): its inside cannot be reached from outside.
        const glm::vec3 pen{-10.0f, 1.0f, -10.0f};
        AddWall(pen + glm::vec3(1.7f, 0, 0), {0.2f, 1.0f, 1.9f});
        AddWall(pen + glm::vec3(-1.7f, 0, 0), {0.2f, 1.0f, 1.9f});
        AddWall(pen + glm::vec3(0, 0, 1.7f), {1.9f, 1.0f, 0.2f});
        AddWall(pen + glm::vec3(0, 0, -1.7f), {1.9f, 1.0f, 0.2f});
        BuildLevel();
    }
};

// Advice per tick: 'A' a character in reach, 'B' an object to break, '-' nothing, 'x' a
// character in reach while the bot may not kill. Ticks are 3 frames (0.05 s) apart.
struct AttackCase {
    const char* name;
    float delay;           // the level's aiDelayAttackTime, seconds
    const char* advice;    // one letter per tick
    const char* expected;  // 'T' where the transition holds
};

TEST_F(AITransitions, AttackTransitionWaitsForTheDelayUnlessBreaking) {
    // With ticks 0.05 s apart and a delay of 0.12 s, the first sighting starts the wait, 0.05 and
    // 0.10 s are too early, and 0.15 s passes: FFFT. In "ABAA" the break fires on the second tick
    // while the wait runs on, so the fourth tick, again at 0.15 s, fires too.
    const AttackCase cases[] = {
        {"in reach waits the delay", 0.12f, "AAAAAA", "FFFTTT"},
        {"delay 0 fires on the second sighting", 0.0f, "AAA", "FTT"},
        {"an object to break fires at once", 5.0f, "BA-B", "TFFT"},
        {"one tick without a target restarts the wait", 0.12f, "AAAA-AAAA", "FFFTFFFFT"},
        {"breaking keeps the character's wait", 0.12f, "ABAA", "FTFT"},
        {"may not kill: never, the wait goes on", 0.12f, "AxxA", "FFFT"},
    };
    for (const AttackCase& c : cases) {
        SCOPED_TRACE(c.name);
        Level().aiDelayAttackTime = c.delay;
        // A new bot for each case brings a transition with no wait begun, and lastWeapon_ then
        // points at that bot's weapon.
        Character& bot = ArmedBot({0, 0, 0});
        // The cast to a reference throws if the first transition of the first behaviour is of
        // another type, so a reordered list fails loudly.
        auto& attack =
            dynamic_cast<AttackTransition&>(*Machine(bot).MoveBehaviours()[0]->Transitions()[0]);
        std::string got;
        for (const char* a = c.advice; *a != '\0'; ++a) {
            RunFrames(3);
            bot.SetCanKill(*a != 'x');
            // Both 'A' and 'x' end in the last branch; they differ only in the SetCanKill call
            // above.
            lastWeapon_->advice = *a == 'B'   ? AttackType::BREAK_OBJECT
                                  : *a == '-' ? AttackType::SHOULD_NOT_ATTACK
                                              : AttackType::ATTACK_CHARACTER;
            // Asked exactly once per letter, since each call can start, continue or clear the
            // wait.
            got += attack.IsConditionFullfilled() ? 'T' : 'F';
        }
        EXPECT_EQ(got, c.expected);
        bot.SetCanKill(true);
    }
}

TEST_F(AITransitions, NoBotStartsAnAttackInTheFirstSecondsOfPlay) {
    Level().aiDelayAttackTime = 0.0f;
    Character& bot = ArmedBot({0, 0, 0});
    auto& attack =
        dynamic_cast<AttackTransition&>(*Machine(bot).MoveBehaviours()[0]->Transitions()[0]);
    lastWeapon_->advice = AttackType::ATTACK_CHARACTER;
    Level().BeginPlay();
    const float start = engine::Time::time();
    bool attacked = false;
    // Stops 0.1 s short of the grace's end. The last pass may overshoot by a frame, about 0.017 s,
    // and still lies inside it.
    while (engine::Time::time() - start < LevelState::kAIStartGrace - 0.1f) {
        RunFrames(1);
        // The compound assignment evaluates its right side every time, so the transition sees the
        // target on every frame.
        attacked |= attack.IsConditionFullfilled();
    }
    EXPECT_FALSE(attacked) << "a target in reach, yet the grace holds";
    // Twelve frames are 0.2 s, which carries the clock from 0.1 s before the end of the grace to
    // about 0.1 s past it.
    RunFrames(12);
    // The answer is dropped on purpose: even with a delay of 0 the first sighting only starts the
    // wait, and the next one fires.
    attack.IsConditionFullfilled();  // the first sighting after the grace
    RunFrames(1);
    EXPECT_TRUE(attack.IsConditionFullfilled());
}

TEST_F(AITransitions, ABotStaysOnItsStrikeUntilItEndsThenPatrolsAgain) {
    Character& bot = ArmedBot({0, 0, 0});
    const MoverFSM& machine = Machine(bot);
    MoveBehaviour* patrol = machine.MoveBehaviours()[0].get();
    MoveBehaviour* strike = machine.MoveBehaviours()[1].get();
    lastWeapon_->advice = AttackType::ATTACK_CHARACTER;
    for (int i = 0; i < 60 && machine.ActiveMoveBehaviour() != strike; ++i) {
        Step(bot);
    }
    ASSERT_EQ(machine.ActiveMoveBehaviour(), strike) << "a target in reach starts a strike";
    lastWeapon_->advice = AttackType::SHOULD_NOT_ATTACK;
    // The flag is held by hand and the advice is withdrawn, so only the running strike can keep
    // the machine in this behaviour.
    bot.SetIsAttacking(true);
    for (int i = 0; i < 20; ++i) {
        Step(bot);
        ASSERT_EQ(machine.ActiveMoveBehaviour(), strike) << "tick " << i << " of the strike";
    }
    bot.SetIsAttacking(false);  // the hit came
    Step(bot);
    Step(bot);
    EXPECT_EQ(machine.ActiveMoveBehaviour(), patrol);
}

struct Threat {
    glm::vec3 position;
    bool alive = true;
    // Metres taken off the creature's hearing radius for this threat. With a radius of 5, a value
    // of 2.5 leaves a reach of 2.5: a threat at 3 m goes unheard, one at 2 m is noticed.
    float reduceDetectRange = 0.0f;
};

struct PanicCase {
    const char* name;
    std::vector<Threat> threats;  // the level's characters, in order, after the creature
    int chaser;                   // index of the expected chaser, -1 for none
};

TEST_F(AITransitions, PanicTransitionPicksTheNearestAudibleThreat) {
    Data(Role::Sword).hearingRadius = 5.0f;
    const PanicCase cases[] = {
        {"out of hearing", {{{6, 0, 0}}}, -1},
        {"within hearing", {{{4, 0, 0}}}, 0},
        {"the nearest wins", {{{4, 0, 0}}, {{0, 0, 3}}}, 1},
        {"a tie goes to the earlier", {{{3, 0, 0}}, {{-3, 0, 0}}}, 0},
        {"the dead are ignored", {{{1, 0, 0}, false}, {{4, 0, 0}}}, 1},
        {"reduce range at the hearing radius: never", {{{1, 0, 0}, true, 5.0f}}, -1},
        {"reduce range shortens the reach", {{{3, 0, 0}, true, 2.5f}, {{0, 0, 2}, true, 2.5f}}, 1},
    };
    Character& creature = SpawnBot({0, 0, 0});
    // This machine is only built, never moved; it supplies the panic behaviour and the transition
    // that writes the chaser into it.
    MoverFSM fleeing(creature, MoverFSM::GetFleeingCreatureBehaviours(creature));
    auto& panic = dynamic_cast<AIPanic&>(*fleeing.MoveBehaviours()[1]);
    Transition& notice = *fleeing.MoveBehaviours()[0]->Transitions()[0];
    // Bots are reused from case to case and the pool grows to the largest one. A bot left over
    // from an earlier case does no harm, because it is not in the level's character list.
    std::vector<Character*> pool;
    for (const PanicCase& c : cases) {
        SCOPED_TRACE(c.name);
        while (pool.size() < c.threats.size()) {
            pool.push_back(&SpawnBot({15, 0, 15}));
        }
        // The creature is in the list itself, at distance 0, so these cases also show that it
        // never picks itself as a threat.
        Level().characters = {&creature};
        for (size_t i = 0; i < c.threats.size(); ++i) {
            Character& t = *pool[i];
            t.transform().SetPosition(c.threats[i].position);
            t.SetIsAlive(c.threats[i].alive);
            // Removed before adding, so that the bot holds this case's value and not one from
            // before.
            t.GetCollector().RemoveResource(CollectibleType::ReduceDetectRange);
            t.GetCollector().AddResource(CollectibleResource(
                CollectibleType::ReduceDetectRange, c.threats[i].reduceDetectRange, -1.0f, 0));
            Level().characters.push_back(&t);
        }
        // Cleared so that a chaser found in the previous case cannot pass for this one's result.
        panic.SetChaser(nullptr);
        EXPECT_EQ(notice.IsConditionFullfilled(), c.chaser >= 0);
        EXPECT_EQ(panic.Chaser(), c.chaser >= 0 ? pool[size_t(c.chaser)] : nullptr);
        for (Character* t : pool) {
            t->SetIsAlive(true);
            t->GetCollector().Reset();
        }
    }
    // Without a level manager nobody is ever noticed.
    pool[0]->transform().SetPosition({1, 0, 0});
    // The first pool bot now stands alive 1 m away and is still listed, so only the absent manager
    // can explain a false answer. The pointer is put back afterwards.
    LevelManager* level = Gm().CurrentLevelManager();
    Gm().SetCurrentLevelManager(nullptr);
    EXPECT_FALSE(notice.IsConditionFullfilled());
    Gm().SetCurrentLevelManager(level);
}

TEST_F(AITransitions, PanicOverAndDestinationReachedFollowTheAgent) {
    Character& creature = SpawnBot({0, 0, 0});
    Character& chaser = SpawnBot({-2, 0, 0});
    MoverFSM fleeing(creature, MoverFSM::GetFleeingCreatureBehaviours(creature));
    auto& panic = dynamic_cast<AIPanic&>(*fleeing.MoveBehaviours()[1]);
    Transition& over = *panic.Transitions()[0];
    Transition& reached = *fleeing.MoveBehaviours()[2]->Transitions()[0];
    engine::NavMeshAgent* agent = creature.NavMeshAgent();

    struct Case {
        const char* name;
        glm::vec3 destination;  // relative to the creature
        bool chased;
        bool panicOver;
        bool destinationReached;
    };
    // Panic is over once no chaser is set or the agent has arrived; the destination counts as
    // reached on arrival or when no path leads there. The pen row tells them apart: it cannot be
    // entered, so the path is finished with, yet the chased creature stays in panic.
    const Case cases[] = {
        {"far, chased", {8, 0, 0}, true, false, false},
        {"far, flee destination set", {8, 0, 0}, false, true, false},
        {"arrived, chased", {0, 0, 0}, true, true, true},
        {"unreachable pen", {-10, 0, -10}, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        agent->SetDestination(creature.transform().position() + c.destination);
        RunFrames(2);  // the path is planned
        panic.SetChaser(c.chased ? &chaser : nullptr);
        EXPECT_EQ(over.IsConditionFullfilled(), c.panicOver);
        EXPECT_EQ(reached.IsConditionFullfilled(), c.destinationReached);
    }
}

}  // namespace
}  // namespace brakko::test
