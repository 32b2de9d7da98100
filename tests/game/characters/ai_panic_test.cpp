// The fleeing creature on a real navigation mesh: the flee search (away from the threat, on
// the mesh, wide angles when the narrow ones are walled), cornered trembling, and the whole
// panic machine over real frames.
#include "game/characters/ai_panic.h"
#include "engine/core/random.h"
#include "game/characters/ai_finish_path.h"
#include "game/characters/ai_patroller.h"
#include "tests/game/characters/ai_fixture.h"

#include <glm/trigonometric.hpp>

#include <cmath>

namespace brakko::test {
namespace {

constexpr glm::vec3 kPen{-10.0f, 0.0f, -10.0f};  // centre of a closed 3 x 3 m pen
constexpr float kWallX = 12.5f;                  // face of a wall along z -4..4

class FleeingCreature : public AITest {
protected:
    void SetUp() override {
        AITest::SetUp();
        const glm::vec3 pen = kPen + glm::vec3(0, 1, 0);
        AddWall(pen + glm::vec3(1.7f, 0, 0), {0.2f, 1.0f, 1.9f});
        AddWall(pen + glm::vec3(-1.7f, 0, 0), {0.2f, 1.0f, 1.9f});
        AddWall(pen + glm::vec3(0, 0, 1.7f), {1.9f, 1.0f, 0.2f});
        AddWall(pen + glm::vec3(0, 0, -1.7f), {1.9f, 1.0f, 0.2f});
        AddWall({kWallX + 0.25f, 1.0f, 0.0f}, {0.25f, 1.0f, 4.0f});
        BuildLevel();
        Data(Role::Sword).hearingRadius = 6.0f;
        Data(Role::Sword).speed = kBotSpeed;
    }

    // A creature at `at` with the fleeing set, and a chaser at `from`, both in the level.
    void Place(const glm::vec3& at, const glm::vec3& from) {
        creature = &SpawnBot(at);
        creature->SetCanMove(true);
        creature->UpdateSpeed();
        chaser = &SpawnBot(from);
        Level().characters = {creature, chaser};
        fleeing = std::make_unique<MoverFSM>(*creature,
                                             MoverFSM::GetFleeingCreatureBehaviours(*creature));
        panic = dynamic_cast<AIPanic*>(fleeing->MoveBehaviours()[1].get());
    }
    static float AngleOf(const glm::vec3& v) { return glm::degrees(std::atan2(v.z, v.x)); }

    Character* creature = nullptr;
    Character* chaser = nullptr;
    std::unique_ptr<MoverFSM> fleeing;
    AIPanic* panic = nullptr;
};

TEST_F(FleeingCreature, OnOpenGroundFleesWithinSixtyDegreesOfStraightAway) {
    Place({0, 0, 5}, {-2, 0, 3});  // straight away is 45 degrees
    for (int i = 0; i < 50; ++i) {
        const glm::vec3 d = panic->FleeDirection(*chaser);
        EXPECT_NEAR(glm::length(d), 1.0f, 1e-4f);
        EXPECT_EQ(d.y, 0.0f);
        EXPECT_LE(std::abs(AngleOf(d) - 45.0f), 59.0f + 1e-3f);
    }
    const glm::vec3 here = creature->transform().position();
    panic->SetChaser(chaser);
    panic->Move();
    const glm::vec3 destination = creature->NavMeshAgent()->destination();
    EXPECT_NEAR(glm::distance(destination, here), AIPanic::kFleeDistance, 0.3f);
    EXPECT_GT(glm::dot(destination - here, here - chaser->transform().position()), 0.0f);
    EXPECT_TRUE(OnMesh(destination));
    EXPECT_EQ(panic->Chaser(), nullptr);  // a flee destination ends the panic
}

TEST_F(FleeingCreature, AWallAheadTurnsTheFlightToTheFirstFreeWideAngle) {
    // 1 m from the walkable edge, straight away from the chaser is +x, into the wall: every
    // offset up to 60 degrees reaches the edge within 2.5 m; 75 degrees does not.
    const glm::vec3 at{kWallX - 1.5f, 0, 0};
    Place(at, at - glm::vec3(2, 0, 0));
    for (int i = 0; i < 5; ++i) {
        const glm::vec3 d = panic->FleeDirection(*chaser);
        EXPECT_NEAR(AngleOf(d), 75.0f, 0.01f);
    }
}

TEST_F(FleeingCreature, CorneredItHaltsFacesTheChaserAndTrembles) {
    ASSERT_TRUE(OnMesh(kPen));  // walled in, not off the mesh
    Place(kPen, kPen + glm::vec3(-3, 0, 0));
    RunFrames(2);
    EXPECT_EQ(panic->FleeDirection(*chaser), glm::vec3(0.0f));
    const int32_t tremble = CharacterAnimatorHashedKey::Get(CharacterAction::Tremble);
    engine::Animator* animator = creature->AliveAnimator();
    ASSERT_NE(animator, nullptr);
    for (int tick = 0; tick < 3; ++tick) {
        animator->ResetTrigger(tremble);
        panic->SetChaser(chaser);
        panic->Move();
        const glm::vec3 here = creature->transform().position();
        EXPECT_LT(glm::distance(creature->NavMeshAgent()->destination(), here), 0.3f);
        const glm::vec3 toChaser = glm::normalize(chaser->transform().position() - here);
        EXPECT_GT(glm::dot(creature->transform().forward(), toChaser), 0.99f);
        EXPECT_TRUE(animator->GetBool(tremble));
        EXPECT_EQ(panic->Chaser(), chaser);  // tried again next tick
        RunFrames(1);
    }
}

TEST_F(FleeingCreature, TheMachineRunsFromAThreatThenWandersAgain) {
    Place({0, 0, 0}, {30, 0, 30});
    const auto* patroller = fleeing->MoveBehaviours()[0].get();
    const auto* finish = fleeing->MoveBehaviours()[2].get();
    for (int i = 0; i < 10; ++i) {
        RunFrames(1);
        fleeing->Move();
    }
    EXPECT_EQ(fleeing->ActiveMoveBehaviour(), patroller);  // nobody within hearing

    chaser->transform().SetPosition(creature->transform().position() + glm::vec3(-2, 0, 0));
    chaser->NavMeshAgent()->Warp(chaser->transform().position());
    RunFrames(1);
    fleeing->Move();
    EXPECT_EQ(fleeing->ActiveMoveBehaviour(), panic);
    EXPECT_EQ(panic->Chaser(), nullptr);  // the flee destination is set in that same tick
    const glm::vec3 fled = creature->NavMeshAgent()->destination();
    RunFrames(1);
    fleeing->Move();
    EXPECT_EQ(fleeing->ActiveMoveBehaviour(), finish);
    EXPECT_LT(glm::distance(creature->NavMeshAgent()->destination(), fled), 1e-3f);

    // Out of hearing, it finishes the flight and goes back to wandering.
    chaser->transform().SetPosition({-18, 0, -18});
    chaser->NavMeshAgent()->Warp(chaser->transform().position());
    bool wandering = false;
    for (int i = 0; i < 120 && !wandering; ++i) {
        RunFrames(1);
        fleeing->Move();
        wandering = fleeing->ActiveMoveBehaviour() == patroller;
    }
    EXPECT_TRUE(wandering);
    EXPECT_LT(glm::distance(creature->transform().position(), fled), 0.5f);
}

}  // namespace
}  // namespace brakko::test
