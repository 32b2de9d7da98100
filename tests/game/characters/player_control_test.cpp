// Player control: the look pad's release attacks once whatever the number of SetRole calls, a
// second finger is ignored, the pad follows its own finger among others, the tilt stops at its
// limits, a slow finger does not turn, a half stick moves at full speed, and dust puffs are spaced
// by more than 2 seconds.
#include "engine/core/time.h"
#include "engine/scene/object_pool.h"
#include "game/characters/manual_mover.h"
#include "game/characters/mover_fsm.h"
#include "game/common/perspective_camera.h"
#include "tests/game/characters/character_fixture.h"

#include <glm/geometric.hpp>

namespace brakko::test {
namespace {

class PlayerControl : public CharacterTest {
protected:
    void SetUp() override {
        CharacterTest::SetUp();
        BuildLevel();
        pad_ = &ShowPad();
        Data(Role::Sword).speed = 10.0f;
        player_ = &SpawnPlayer({0, 0, -10});
    }
    ManualMover& Manual() { return *static_cast<MoverFSM*>(player_->Mover())->GetManualMover(); }
    // Presses the pad with `pointer`, drags by `step` pixels per frame for `frames` frames.
    void Drag(int64_t pointer, glm::vec2 from, glm::vec2 step, int frames) {
        auto script = Script();
        script.TouchBegan(pointer, from);
        RunFrames(1);
        for (int i = 1; i <= frames; ++i) {
            script.TouchMoved(pointer, from + step * float(i));
            RunFrames(1);
        }
        script.TouchEnded(pointer, from + step * float(frames));
        RunFrames(1);
    }

    RotationJoystick* pad_ = nullptr;
    Character* player_ = nullptr;
};

TEST_F(PlayerControl, OneReleaseStartsOneAttackAfterSeveralRoles) {
    player_->SetRole(Role::Assassin);
    player_->SetRole(Role::Hunter);
    EXPECT_EQ(pad_->PointerUp.HandlerCount(), 1u) << "only the newest mover listens";

    auto script = Script();
    script.TouchBegan(1, {1500, 500});
    RunFrames(1);
    EXPECT_FALSE(player_->IsAttacking());
    script.TouchEnded(1, {1500, 500});
    RunFrames(1);
    EXPECT_TRUE(player_->IsAttacking());
    RunFrames(30);
    EXPECT_FALSE(player_->IsAttacking()) << "the attack animation's hit event ends it";
}

TEST_F(PlayerControl, ASecondFingerIsIgnored) {
    int ups = 0;
    pad_->PointerUp.Subscribe([&] { ++ups; });
    auto script = Script();
    script.TouchBegan(1, {1500, 500});
    RunFrames(1);
    script.TouchBegan(2, {1700, 600});
    RunFrames(1);
    script.TouchEnded(2, {1700, 600});
    RunFrames(1);
    EXPECT_EQ(ups, 0);
    EXPECT_TRUE(RotationJoystick::isPointerDown);
    script.TouchEnded(1, {1500, 500});
    RunFrames(1);
    EXPECT_EQ(ups, 1);
    EXPECT_FALSE(RotationJoystick::isPointerDown);
    EXPECT_TRUE(player_->IsAttacking()) << "exactly one attack";
}

TEST_F(PlayerControl, ThePadFollowsItsOwnFingerWhateverTheOtherThumbDoes) {
    // The other thumb (left half) and the pad's finger (right half) go down in either order; the
    // other thumb lifts and a new one comes down; only the pad's finger ever turns the view.
    const glm::vec2 stickAt{300, 300};
    const glm::vec2 padAt{1500, 500};
    for (bool stickFirst : {true, false}) {
        SCOPED_TRACE(stickFirst ? "stick finger first" : "pad finger first");
        auto script = Script();
        const int64_t pad = stickFirst ? 2 : 1;
        const int64_t stick = stickFirst ? 1 : 2;
        script.TouchBegan(1, stickFirst ? stickAt : padAt);
        RunFrames(1);
        script.TouchBegan(2, stickFirst ? padAt : stickAt);
        RunFrames(1);
        glm::vec2 padPos = padAt;
        const auto dragPad = [&] {
            padPos += glm::vec2(20, 0);
            script.TouchMoved(pad, padPos);
            RunFrames(1);
            return RotationJoystick::delta;
        };
        EXPECT_GT(dragPad().x, 0.0f) << "both fingers down";
        script.TouchEnded(stick, stickAt);
        RunFrames(1);
        EXPECT_GT(dragPad().x, 0.0f) << "after the other thumb lifted";
        script.TouchBegan(3, stickAt);
        RunFrames(1);
        script.TouchMoved(3, stickAt + glm::vec2(-40, 0));
        RunFrames(1);
        EXPECT_EQ(RotationJoystick::delta, glm::vec2(0.0f)) << "a new thumb's drag does not turn";
        EXPECT_GT(dragPad().x, 0.0f) << "with a new thumb down";
        script.TouchEnded(3, stickAt);
        script.TouchEnded(pad, padPos);
        RunFrames(2);
        EXPECT_FALSE(RotationJoystick::isPointerDown);
        RunFrames(40);  // the release's attack ends
    }
}

TEST_F(PlayerControl, PausingTheApplicationLetsGoOfThePad) {
    Script().TouchBegan(1, {1500, 500});
    RunFrames(1);
    ASSERT_TRUE(RotationJoystick::isPointerDown);
    world_.ApplicationPause(true);
    EXPECT_FALSE(RotationJoystick::isPointerDown);
}

TEST_F(PlayerControl, TiltStopsAtItsLimitsAndASlowFingerDoesNotTurn) {
    Tick(*player_);
    engine::Transform& eye = player_->GetPerspectiveCamera()->GetCameraTransform();
    const struct {
        glm::vec2 step;  // pixels per frame
        float tilt;
    } drags[] = {{{0, 100}, ManualMover::maximumY}, {{0, -100}, ManualMover::minimumY}};
    for (const auto& d : drags) {
        Drag(1, {1500, 540}, d.step, 40);
        EXPECT_FLOAT_EQ(Manual().RotationY(), d.tilt);
        EXPECT_NEAR(glm::dot(eye.localRotation(), engine::QuatFromEuler({-d.tilt, 0, 0})), 1.0f,
                    1e-5f);
    }

    const float yaw = player_->transform().eulerAngles().y;
    Drag(1, {1500, 540}, {0.1f, 0}, 30);  // 0.0056 screen heights per second
    EXPECT_FLOAT_EQ(player_->transform().eulerAngles().y, yaw);
    Drag(1, {1500, 540}, {20, 0}, 10);
    EXPECT_NE(player_->transform().eulerAngles().y, yaw);
}

TEST_F(PlayerControl, HalfStickMovesAtFullSpeed) {
    Tick(*player_);
    RunFrames(5);  // settle on the floor
    player_->UpdateSpeed();
    const float speed = player_->Speed();
    ASSERT_FLOAT_EQ(speed, 11.0f) << "role speed and the level's player bonus";
    const glm::vec3 start = player_->transform().position();
    Script().SetStick("Movement", engine::StickSource::Keyboard, {0.0f, 0.5f});
    RunFrames(61);  // the stick applies from the next frame
    const glm::vec3 moved = player_->transform().position() - start;
    EXPECT_NEAR(moved.z, speed, 0.5f);
    EXPECT_NEAR(moved.x, 0.0f, 0.05f);
}

TEST_F(PlayerControl, DustPuffsAtOnceThenEveryMoreThanTwoSeconds) {
    // Frames of a quarter second keep game time exact, so "2 seconds" is exactly 2. A puff
    // lives 1 second, so every rise in the number of live puffs is one puff.
    MoveBehaviour& mover = Manual();
    int puffs = 0;
    size_t live = 0;
    auto step = [&](bool moving) {
        world_.Frame(0.25f);
        mover.SetMovingState(moving);
        std::vector<engine::PooledObject*> active;
        world_.FindObjectsOfType<engine::PooledObject>(active);
        puffs += active.size() > live;
        live = active.size();
    };
    engine::Time::MutableState().time = 8.0;  // a whole number of quarter seconds
    const float start = 8.0f;
    std::vector<float> puffTimes;
    for (int i = 0; i < 20; ++i) {  // 5 seconds of moving
        const int before = puffs;
        step(true);
        if (puffs != before) {
            puffTimes.push_back(engine::Time::time() - start);
        }
    }
    EXPECT_EQ(puffTimes, (std::vector<float>{0.25f, 2.5f, 4.75f})) << "not at exactly 2 s";
    step(false);
    const int beforeRestart = puffs;
    step(true);
    EXPECT_EQ(puffs, beforeRestart + 1) << "moving after standing puffs at once";
}

}  // namespace
}  // namespace brakko::test
