// CameraController and PerspectiveCamera: following needs a target, the swoop-in ends in first
// person at the eye point with the character held still until it lands, the pull-back starts
// once, the lobby glide ends at its destination, and the eye point's parts and offsets.
#include "engine/anim/animator.h"
#include "engine/audio/audio_listener.h"
#include "game/common/perspective_camera.h"
#include "game/match/camera_controller.h"
#include "tests/game/characters/character_fixture.h"

#include <glm/geometric.hpp>

namespace brakko::test {
namespace {

// Sets the scene for the camera tests: a level, a camera high behind the origin, a separate audio
// listener for it to drive, and one player in third person. Tests step the world with RunFrames at
// a fixed 60 frames a second, so frame counts below stand for exact times.
class Camera : public CharacterTest {
protected:
    void SetUp() override {
        CharacterTest::SetUp();
        BuildLevel();
        engine::GameObject* o = world_.CreateObject("Main Camera");
        o->transform().SetPosition({0, 40, -30});
        camera_ = o->AddComponent<CameraController>();
        listener_ = world_.CreateObject("Listener")->AddComponent<engine::AudioListener>();
        camera_->audioListener = listener_;
        player_ = &SpawnPlayer({2, 0, 3});
        player_->SetPerspective(Perspective::ThirdPerson);
        // The lobby test hands the camera only the level, so the player must be reachable from it.
        Level().player = player_;
        RunFrames(5);  // settle on the floor
    }
    glm::vec3 Eye() const { return player_->GetPerspectiveCamera()->transform().position(); }

    CameraController* camera_ = nullptr;
    engine::AudioListener* listener_ = nullptr;
    Character* player_ = nullptr;
};

// Asking to follow with no target is refused: the flag stays false and exactly one line is logged.
// The log is emptied afterwards because TearDown fails on leftover errors that are not expected.
TEST_F(Camera, FollowingWithoutATargetIsAnError) {
    camera_->SetFollow(true);
    EXPECT_FALSE(camera_->IsFollowing());
    ASSERT_EQ(log_.lines.size(), 1u);
    EXPECT_EQ(log_.lines[0],
              "error:isFollow is set to true but there is no target is set! SetTargetFollow must "
              "be called first!");
    log_.lines.clear();
}

TEST_F(Camera, SwoopEndsInFirstPersonAtTheEyePoint) {
    Gm().GameStateController().ChangeState(GameState::PRE_START_GAME);
    camera_->SetTargetFollow(player_);
    camera_->RunAnimationWhenPlay();
    EXPECT_TRUE(camera_->IsFollowing());
    EXPECT_FLOAT_EQ(camera_->GroundY(), 0.0f) << "the floor's top";
    RunFrames(2);
    EXPECT_EQ(camera_->State(), CameraState::ThirdPerson_MovingIn);
    // With the 2 frames above, the loop covers 82 frames, about 1.37 s, so the move is still
    // running and the character must stay held. The switch to first person happens on the way, so
    // it does not mean that the camera has landed. The 20 frames after the loop bring the total to
    // 1.7 s, past the end.
    for (int i = 0; i < 80; ++i) {  // 1.33 s of the 1.5 s move
        RunFrames(1);
        ASSERT_FALSE(player_->CanMove()) << "frame " << i;
    }
    EXPECT_EQ(player_->GetPerspectiveCamera()->GetPerspective(), Perspective::FirstPerson)
        << "after 0.8 s";
    RunFrames(20);
    EXPECT_TRUE(player_->CanMove());
    EXPECT_EQ(camera_->State(), CameraState::FirstPerson);
    EXPECT_LT(glm::distance(camera_->transform().position(), Eye()), 1e-4f);
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped; 1 means equal orientation.
    EXPECT_NEAR(std::abs(glm::dot(camera_->transform().rotation(),
                                  player_->GetPerspectiveCamera()->transform().rotation())),
                1.0f, 1e-5f);
    // The listener ends at the character's own position, not at the eye point where the camera is.
    EXPECT_LT(glm::distance(listener_->transform().position(), player_->transform().position()),
              1e-4f);
}

TEST_F(Camera, PullBackStartsOnceWhenTheResultIsDecided) {
    Gm().GameStateController().ChangeState(GameState::PRE_START_GAME);
    camera_->SetTargetFollow(player_);
    camera_->RunAnimationWhenPlay();
    // Two seconds let the 1.5 s swoop finish, so the pull-back starts from a camera at rest.
    RunFrames(120);
    player_->SetPerspective(Perspective::ThirdPerson);
    Level().Result = LevelResult::Win;
    RunFrames(1);
    EXPECT_EQ(camera_->State(), CameraState::ThirdPerson_MovingOut);
    RunFrames(30);
    const glm::vec3 halfway = camera_->transform().position();
    // The result stays Win for the whole run, so a camera that restarted its move on each frame
    // would never arrive. After 91 frames, about 1.5 s, it must be at the end.
    RunFrames(60);
    const glm::vec3 p = player_->transform().position();
    const glm::vec3 o = camera_->positionOffsetIngame * 0.3f;
    // Only x and z are relative to the player; the height is absolute. An offset of (0, 10, -10)
    // would give a height of 3 and a place 6 behind the player: 3 from the scaled offset and 3
    // more.
    const glm::vec3 destination(p.x + o.x, o.y, p.z + o.z - 3.0f);
    EXPECT_LT(glm::distance(camera_->transform().position(), destination), 1e-3f)
        << "one pull-back, not restarted from " << halfway.z;
    EXPECT_EQ(camera_->State(), CameraState::ThirdPerson_MovingOut);
}

TEST_F(Camera, LobbyGlideEndsAboveAndBehindThePlayer) {
    bool done = false;
    camera_->SetupCameraInLobby(Level(), [&] { done = true; });
    EXPECT_FLOAT_EQ(camera_->transform().position().y, 2.0f * Level().MapSize());
    RunFrames(70);
    EXPECT_TRUE(done);
    const glm::vec3 expected = player_->transform().position() + glm::vec3(0, 9, -15);
    EXPECT_LT(glm::distance(camera_->transform().position(), expected), 1e-3f);
    EXPECT_NEAR(camera_->transform().eulerAngles().x, 37.0f, 1e-3f);
}

TEST_F(Camera, EyePointSwitchesPartsAndSitsAtTheRolesOffset) {
    PerspectiveCamera& eye = *player_->GetPerspectiveCamera();
    player_->SetPerspective(Perspective::FirstPerson);
    for (const auto& part : eye.firstPersonRenderers) {
        EXPECT_TRUE(part->activeSelf());
    }
    for (const auto& part : eye.thirdPersonRenderers) {
        EXPECT_FALSE(part->activeSelf());
    }
    // The role's offset is split between two objects: the eye takes x and y, and the body is
    // shifted by minus x and minus z. With (0.1, 1.6, 0.2) the eye sits at (0.1, 1.6, 0) and the
    // body at (-0.1, 0, -0.2).
    const glm::vec3 offset = eye.offsetRoles[size_t(Role::Sword)];
    EXPECT_EQ(eye.transform().localPosition(), glm::vec3(offset.x, offset.y, 0.0f));
    EXPECT_EQ(player_->AliveAnimator()->transform().localPosition(),
              glm::vec3(-offset.x, 0.0f, -offset.z));

    // The shortened table has no entry for Gunner, so setting that role must log a line naming it.
    eye.offsetRoles.resize(2);
    eye.SetRole(Role::Gunner);
    ASSERT_FALSE(log_.lines.empty());
    EXPECT_NE(log_.lines.back().find(" | Gunner"), std::string::npos) << log_.lines.back();
    log_.lines.clear();
}

}  // namespace
}  // namespace brakko::test
