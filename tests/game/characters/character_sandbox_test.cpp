// The character sandbox: the player swoops in, then walks by scripted stick and look-pad input
// around a walled floor for 20 seconds. It never leaves the walkable area, and the camera ends
// at its eye point. This is the scene a "--scene character-sandbox" run will show.
#include "engine/nav/nav_system.h"
#include "game/common/perspective_camera.h"
#include "game/match/camera_controller.h"
#include "tests/game/characters/character_fixture.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace brakko::test {
namespace {

constexpr float kInside = 10.0f;  // walls stand at ±(kInside + 0.5)

class CharacterSandbox : public CharacterTest {
protected:
    void SetUp() override {
        CharacterTest::SetUp();
        const float w = kInside + 0.5f;
        AddWall({w, 1.5f, 0}, {0.5f, 1.5f, w + 0.5f});
        AddWall({-w, 1.5f, 0}, {0.5f, 1.5f, w + 0.5f});
        AddWall({0, 1.5f, w}, {w + 0.5f, 1.5f, 0.5f});
        AddWall({0, 1.5f, -w}, {w + 0.5f, 1.5f, 0.5f});
        AddWall({3, 1.5f, 3}, {1.0f, 1.5f, 4.0f});  // a block in the middle
        BuildLevel();
    }
};

TEST_F(CharacterSandbox, ScriptedWalkStaysInsideTheWalls) {
    Data(Role::Sword).speed = 6.0f;
    ShowPad();
    Character& player = SpawnPlayer({-5, 0, -5});
    player.SetPerspective(Perspective::ThirdPerson);
    Tick(player);
    engine::GameObject* cameraObject = world_.CreateObject("Main Camera");
    auto* camera = cameraObject->AddComponent<CameraController>();
    Gm().GameStateController().ChangeState(GameState::PRE_START_GAME);
    camera->SetTargetFollow(&player);
    camera->RunAnimationWhenPlay();
    RunFrames(120);
    ASSERT_EQ(camera->State(), CameraState::FirstPerson);

    engine::NavWorld& nav = *engine::NavSystem::Get().navWorld();
    auto script = Script();
    const struct {
        glm::vec2 stick;
        float turnPixelsPerFrame;  // look pad drag, right is positive
        int frames;
    } legs[] = {
        {{0, 1}, 0, 240},        {{1, 0}, 0, 180},   {{0, 1}, 12, 300},
        {{-0.7f, 0.7f}, 0, 240}, {{0, -1}, -8, 240}, {{0.3f, 1}, 5, 0},
    };
    int frame = 0;
    float reach = 0.0f;  // how close it came to a wall
    for (const auto& leg : legs) {
        script.SetStick("Movement", engine::StickSource::Keyboard, leg.stick);
        if (leg.turnPixelsPerFrame != 0) {
            script.TouchBegan(7, {1500, 540});
        }
        for (int i = 0; i < leg.frames; ++i, ++frame) {
            if (leg.turnPixelsPerFrame != 0) {
                script.TouchMoved(7, {1500 + leg.turnPixelsPerFrame * float(i + 1), 540});
            }
            RunFrames(1);
            const glm::vec3 p = player.transform().position();
            ASSERT_LT(std::abs(p.x), kInside) << "frame " << frame;
            ASSERT_LT(std::abs(p.z), kInside) << "frame " << frame;
            ASSERT_FALSE(std::abs(p.x - 3) < 1.0f && std::abs(p.z - 3) < 4.0f)
                << "inside the block at frame " << frame;
            reach = std::max({reach, std::abs(p.x), std::abs(p.z)});
            glm::vec3 onMesh;
            ASSERT_TRUE(nav.SamplePosition(p, 1.0f, &onMesh)) << "frame " << frame;
            ASSERT_LT(glm::distance(glm::vec2(p.x, p.z), glm::vec2(onMesh.x, onMesh.z)), 0.6f)
                << "off the walkable area at frame " << frame;
        }
        if (leg.turnPixelsPerFrame != 0) {
            script.TouchEnded(7, {1500, 540});
        }
    }
    EXPECT_GT(reach, kInside - 1.5f) << "the walk pushes against the walls";
    script.SetStick("Movement", engine::StickSource::Keyboard, {0, 0});
    RunFrames(2);
    EXPECT_EQ(camera->State(), CameraState::FirstPerson);
    const engine::Transform& eye = player.GetPerspectiveCamera()->GetCameraTransform();
    EXPECT_LT(glm::distance(cameraObject->transform().position(), eye.position()), 1e-4f);
}

}  // namespace
}  // namespace brakko::test
