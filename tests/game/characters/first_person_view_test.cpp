// The first-person hands: the pose of each strike kind, the walk and the raise (a table over the
// pure pose function), and the view on a real offscreen renderer: after the swoop the player
// sees two gloves dressed like its arms holding a drawn copy of its weapon (no collider, no
// weapon component), drawn over a wall right in front of the eye; its own arms stop drawing
// while their objects stay as they were, and come back when the view leaves first person.
// The PNGs (rest, wind-up, impact, against a wall, at 1280x720 and 1920x1080) go to the
// test's scratch folder and to $BRAKKO_SHOT_DIR when it is set, to be looked at.
#include "game/match/first_person_view.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_listener.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_system.h"
#include "engine/render/screenshot.h"
#include "game/appearance/skin_changer.h"
#include "game/common/perspective_camera.h"
#include "game/match/camera_controller.h"
#include "game/weapons/role_data.h"
#include "game/weapons/weapon_user.h"
#include "tests/game/characters/character_fixture.h"
#include "tests/support/scratch_dir.h"

#include <glm/geometric.hpp>

#include <cstdlib>
#include <filesystem>

namespace brakko::test {
namespace {

// Checks the hands at two depths. The pose tests need no world: they fill a ViewModelInput, call
// PoseViewModel and compare the hands it returns with the rest pose or with each other. The
// FirstPersonHands fixture then brings a real player and camera into first person and hands one
// long test the view, the player and the renderer. That test runs in order, because the wall, the
// strike and the return to third person all act on the same world and the arm renderer found early
// is checked again at the end.
TEST(ViewModelPose, EachStrikeMovesTheWeaponHandItsOwnWayAndComesBackToRest) {
    struct Case {
        StrikeMotion motion;
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing; both poses
        // arrive as arguments.
        bool (*atImpact)(const HandPose& hand, const HandPose& rest);
    };
    const Case cases[] = {
        {StrikeMotion::Swing, "a swing cuts across to the left",
         [](const HandPose& h, const HandPose& r) {
             return h.position.x < r.position.x - 0.15f && h.euler.y < r.euler.y - 30.0f;
         }},
        {StrikeMotion::Thrust, "a thrust goes straight ahead",
         [](const HandPose& h, const HandPose& r) {
             return h.position.z > r.position.z + 0.12f &&
                    std::abs(h.position.x - r.position.x) < 0.08f;
         }},
        {StrikeMotion::Throw, "a throw flings the hand ahead",
         [](const HandPose& h, const HandPose& r) { return h.position.z > r.position.z + 0.15f; }},
    };
    for (const Case& c : cases) {
        ViewModelInput in;
        in.motion = c.motion;
        // Both ends must match the rest pose, otherwise the hand would jump when a strike starts
        // or when it hands over to idle.
        for (float s : {0.0f, 1.0f}) {
            in.strike = s;
            const ViewModelPose p = PoseViewModel(in);
            EXPECT_LT(glm::distance(p.right.position, kRightHandRest.position), 0.005f)
                << c.what << " at " << s;
            EXPECT_TRUE(p.weaponInHand) << c.what << " at " << s;
        }
        in.strike = kStrikeImpact;
        EXPECT_TRUE(c.atImpact(PoseViewModel(in).right, kRightHandRest)) << c.what;
        in.strike = 0.28f;  // the wind-up goes the other way first
        EXPECT_GT(glm::distance(PoseViewModel(in).right.position, kRightHandRest.position), 0.05f)
            << c.what;
    }
    ViewModelInput thrown;
    thrown.motion = StrikeMotion::Throw;
    // Naming std::pair in the first element fixes the list's type, so the plain braces after it
    // convert to it. The samples bracket the two changes: the trap leaves the hand between 0.3 and
    // 0.45 and is back between 0.65 and 0.75.
    for (const auto& [s, inHand] :
         {std::pair{0.3f, true}, {0.45f, false}, {0.65f, false}, {0.75f, true}}) {
        thrown.strike = s;
        EXPECT_EQ(PoseViewModel(thrown).weaponInHand, inHand) << "the trap at " << s;
    }
}

TEST(ViewModelPose, WalkingBobsTheHandsStandingDoesNotAndLoweredHandsAreOutOfSight) {
    ViewModelInput standing;
    ViewModelInput walking;
    walking.walk = 1.0f;
    float lowest = 0.0f;
    float widest = 0.0f;
    // The span runs just past 2 pi (about 6.28), so a whole cycle is sampled and the extremes are
    // found wherever in it they fall.
    for (float phase = 0.0f; phase < 6.3f; phase += 0.1f) {
        standing.walkPhase = walking.walkPhase = phase;
        const ViewModelPose still = PoseViewModel(standing);
        const ViewModelPose moving = PoseViewModel(walking);
        // Exact equality is meant: with walk left at its default, the phase must have no influence
        // on the pose at all.
        EXPECT_EQ(still.right.position, PoseViewModel(ViewModelInput{}).right.position);
        // The dip is measured on the right hand and the sideways travel on the left, so a bob that
        // moved one hand alone would fail. Both extremes start at 0 and stay there if nothing
        // moves.
        lowest = std::min(lowest, moving.right.position.y - still.right.position.y);
        widest = std::max(widest, std::abs(moving.left.position.x - still.left.position.x));
    }
    EXPECT_LT(lowest, -0.02f);
    EXPECT_GT(widest, 0.015f);
    ViewModelInput lowered;
    // Zero is fully lowered. The strike test leaves raise at its default and still expects the
    // rest pose, so the default is fully raised.
    lowered.raise = 0.0f;
    EXPECT_LT(PoseViewModel(lowered).right.position.y, kRightHandRest.position.y - 0.4f);
    ViewModelInput turning;
    turning.sway = {200.0f, 0.0f};  // turning right leaves the hands to the left
    EXPECT_LT(PoseViewModel(turning).right.position.x, kRightHandRest.position.x - 0.02f);
}

// One weapon case of the parameterized test. The name ends up in both the test's name and the
// screenshot's file name, so it has to stay a plain word.
struct Armed {
    Role role;
    const char* model;
    const char* name;
    size_t parts;  // drawn parts of the held model
};

class FirstPersonHands : public CharacterTest, public ::testing::WithParamInterface<Armed> {
protected:
    // Builds the scene in dependency order: renderer, weapon model, level, camera with its
    // controller and view, then the player. It returns with the camera already in first person; a
    // fatal assertion here keeps the test body from running.
    void SetUp() override {
        CharacterTest::SetUp();
        engine::RenderSystemDef def;
        def.backend = engine::RenderBackend::Offscreen;
        std::string error;
        auto system = engine::RenderSystem::Create(def, &error);
        ASSERT_NE(system, nullptr) << "no offscreen GL context: " << error;
        // The world takes ownership of the renderer; the raw pointer is good for as long as the
        // world keeps the system.
        render_ = world_.AddSystem(std::move(system));
        // The appearance picks its model by the drawn skill's entry: every entry holds it.
        engine::Template* model = assets_->LoadTemplate(GetParam().model);
        ASSERT_NE(model, nullptr);
        // This has to come before the player is spawned, since the spawned appearance reads these
        // entries.
        for (size_t i = 0; i < kRoleCount; ++i) {
            Data(Role(i)).weapons[0].model = model;
        }
        BuildLevel();
        engine::GameObject* floor = world_.CreateObject("FloorMesh");
        // Half a unit down with a height scale of 1 puts the top face at y = 0, the height the
        // player is spawned at.
        floor->transform().SetPosition({0.0f, -0.5f, 0.0f});
        floor->transform().SetLocalScale({60.0f, 1.0f, 60.0f});
        floor->AddComponent<engine::MeshFilter>(
            engine::GetPrimitiveMesh(engine::PrimitiveType::Box));
        auto grey = std::make_shared<engine::Material>(engine::MaterialShader::Lit, "Floor");
        grey->SetColor("_Color", {0.55f, 0.75f, 0.45f, 1.0f});
        floor->AddComponent<engine::MeshRenderer>(grey);
        world_.CreateObject("Sun")->AddComponent<engine::Light>()->transform().SetEulerAngles(
            {50.0f, -30.0f, 0.0f});

        engine::GameObject* o = world_.CreateObject("Main Camera");
        o->SetTag("MainCamera");
        // High and far behind the player, so reaching first person takes a real swoop.
        o->transform().SetPosition({0, 40, -30});
        camera_ = o->AddComponent<engine::Camera>();
        controller_ = o->AddComponent<CameraController>();
        controller_->audioListener =
            world_.CreateObject("Listener")->AddComponent<engine::AudioListener>();
        view_ = o->AddComponent<FirstPersonView>();
        player_ = &SpawnPlayer({2, 0, 3}, GetParam().role);
        // Starting in third person leaves the switch to first person to the camera controller,
        // which is the path under test.
        player_->SetPerspective(Perspective::ThirdPerson);
        Level().player = player_;
        RunFrames(5);
        Gm().GameStateController().ChangeState(GameState::PRE_START_GAME);
        controller_->SetTargetFollow(player_);
        controller_->RunAnimationWhenPlay();
        RunFrames(130);  // the swoop, then the hands come up
        // Everything the test body checks depends on this state, so a swoop that has not finished
        // stops here and not in a confusing pixel check.
        ASSERT_EQ(controller_->State(), CameraState::FirstPerson);
    }

    // Saves the same moment at both sizes, for example hands_rest_sword_1280x720.png. When the
    // environment variable is set, its directory is used in place of the scratch folder and is
    // created if needed.
    void Shoot(const std::string& name) {
        std::filesystem::path dir = scratch_;
        if (const char* shots = std::getenv("BRAKKO_SHOT_DIR")) {
            dir = shots;
            std::filesystem::create_directories(dir);
        }
        for (const auto& [w, h] : {std::pair{1280, 720}, {1920, 1080}}) {
            const std::string file = (dir / (name + "_" + GetParam().name + "_" +
                                             std::to_string(w) + "x" + std::to_string(h) + ".png"))
                                         .string();
            EXPECT_TRUE(engine::SaveScreenshot(*render_, file, w, h)) << file;
        }
    }

    // The colour the full frame shows at the glove's centre.
    glm::vec3 GloveColour(int w, int h) {
        std::vector<uint8_t> image;
        // The full frame is rendered, not one camera, so the sampled pixel shows the result of the
        // world pass and the hands pass together.
        EXPECT_TRUE(render_->RenderFrameToImage(w, h, image));
        engine::Camera* vc = view_->ViewCamera();
        // The projection below must use the same size as the image, or the point would land on a
        // different pixel.
        vc->SetTargetSize(w, h);
        engine::GameObject* glove = nullptr;
        // Relies on the view's hierarchy: the camera's first child, then that child's first child,
        // is the hand that carries the glove. The glove itself is found by name, so its place
        // among the hand's children does not matter.
        engine::Transform& hand = *vc->transform().GetChild(0)->GetChild(0);
        for (int i = 0; i < hand.childCount(); ++i) {
            if (hand.GetChild(i)->gameObject().name() == "Glove") {
                glove = &hand.GetChild(i)->gameObject();
            }
        }
        EXPECT_NE(glove, nullptr);
        const glm::vec3 p = vc->WorldToScreenPoint(glove->transform().position());
        const size_t x = size_t(std::clamp(int(p.x), 0, w - 1));
        // Screen y grows upwards while image rows run from the top, so y is flipped: at h = 720, a
        // y of 200 reads row 519. The clamp keeps the index inside the image when the glove
        // projects outside it.
        const size_t y = size_t(std::clamp(h - 1 - int(p.y), 0, h - 1));
        // Four bytes per pixel, rows packed without gaps: x = 640 in row 519 of a 1280 wide image
        // starts at byte (519 * 1280 + 640) * 4 = 2659840.
        const size_t i = (y * size_t(w) + x) * 4;
        return glm::vec3(image[i], image[i + 1], image[i + 2]) / 255.0f;
    }

    std::filesystem::path scratch_ = testsupport::FreshScratchDir();
    engine::RenderSystem* render_ = nullptr;
    engine::Camera* camera_ = nullptr;
    CameraController* controller_ = nullptr;
    FirstPersonView* view_ = nullptr;
    Character* player_ = nullptr;
};

TEST_P(FirstPersonHands, GlovesHoldACopyOfTheWeaponOverAWallAndTheBodysArmsStepAside) {
    ASSERT_TRUE(view_->Shown());
    engine::Camera* vc = view_->ViewCamera();
    ASSERT_NE(vc, nullptr);
    // Clearing depth but not colour keeps the world's picture and forgets its distances, which is
    // what lets the hands show over nearer geometry.
    EXPECT_EQ(vc->clearFlags, engine::CameraClear::DepthOnly);
    // The bitwise AND is zero exactly when no layer is in both masks, so nothing is drawn twice.
    EXPECT_EQ(camera_->cullingMask & vc->cullingMask, 0u) << "each pass draws its own";

    // The copy is drawing only: meshes and materials of the held model, nothing that acts.
    SkinChanger& skin = *player_->SkinCharater();
    engine::GameObject* held = skin.WeaponObject();
    ASSERT_NE(held, nullptr);
    engine::GameObject* copy = view_->WeaponCopy();
    ASSERT_NE(copy, nullptr);
    std::vector<engine::MeshRenderer*> drawn;
    copy->GetComponentsInChildren<engine::MeshRenderer>(drawn, true);
    EXPECT_EQ(drawn.size(), GetParam().parts);
    std::vector<engine::Component*> all;
    copy->GetComponentsInChildren<engine::Component>(all, true);
    // dynamic_cast also matches derived classes, so a box or any other kind of collider is caught
    // by the one check.
    for (engine::Component* c : all) {
        EXPECT_EQ(dynamic_cast<engine::Collider*>(c), nullptr);
        EXPECT_EQ(dynamic_cast<WeaponUser*>(c), nullptr);
    }
    engine::MeshRenderer* arm = skin.SkinnedHandMeshRenderer();
    ASSERT_NE(arm, nullptr);
    EXPECT_FALSE(arm->enabled()) << "the body's own arm is not drawn over the hands";
    EXPECT_TRUE(arm->gameObject().activeInHierarchy()) << "but it is still there";
    Shoot("hands_rest");

    // A wall a hand's breadth in front of the eye: the hands still show over it.
    engine::GameObject* wall = world_.CreateObject("Wall");
    const engine::Transform& eye = camera_->transform();
    // Placed along the eye's forward axis and turned with it, the wall faces the camera squarely
    // and its large, thin shape covers the view.
    wall->transform().SetPosition(eye.position() + eye.forward() * 0.35f);
    wall->transform().SetRotation(eye.rotation());
    wall->transform().SetLocalScale({6.0f, 6.0f, 0.05f});
    wall->AddComponent<engine::MeshFilter>(engine::GetPrimitiveMesh(engine::PrimitiveType::Box));
    // Unlit keeps the wall's colour independent of the sun. Its green and blue are 0.1, far below
    // the 0.5 that the glove's pixel must exceed, so the wall cannot pass for the glove.
    auto red = std::make_shared<engine::Material>(engine::MaterialShader::Unlit, "Wall");
    red->SetColor("_Color", {0.8f, 0.1f, 0.1f, 1.0f});
    wall->AddComponent<engine::MeshRenderer>(red);
    RunFrames(1);
    const glm::vec3 glove = GloveColour(1280, 720);
    EXPECT_GT(glove.y, 0.5f) << "a white glove, not the red wall";
    EXPECT_GT(glove.z, 0.5f);
    Shoot("hands_against_a_wall");
    world_.Destroy(wall);
    // Gives the destroyed wall a frame to go, so the strike's screenshots are taken without it.
    RunFrames(1);

    // A strike moves the copy away and back.
    const glm::vec3 rest = view_->Pose().right.position;
    player_->Attack();
    float farthest = 0.0f;
    bool woundUp = false;
    bool impact = false;
    // A frame rarely lands exactly on a given moment, so each picture is taken at the first frame
    // at or past its time, and the flag stops a second one. The farthest distance is collected
    // over the whole run because the hand is back at rest by its end.
    for (int i = 0; i < 40; ++i) {
        RunFrames(1);
        farthest = std::max(farthest, glm::distance(view_->Pose().right.position, rest));
        const engine::AnimatorStateInfo s =
            player_->AliveAnimator()->GetCurrentAnimatorStateInfo(0);
        if (!woundUp && s.IsName("Attack") && s.normalizedTime >= 0.26f) {
            woundUp = true;
            Shoot("hands_wind_up");
        }
        if (!impact && s.IsName("Attack") && s.normalizedTime >= kStrikeImpact) {
            impact = true;
            Shoot("hands_impact");
        }
    }
    // Fails if the animator did not reach both moments of the Attack state, in which case the
    // pictures would be missing too.
    EXPECT_TRUE(woundUp && impact);
    EXPECT_GT(farthest, 0.15f);
    EXPECT_LT(glm::distance(view_->Pose().right.position, rest), 0.05f) << "back at rest";

    // Out of first person the hands go and the body's arms draw again.
    player_->SetPerspective(Perspective::ThirdPerson);
    RunFrames(1);
    EXPECT_FALSE(view_->Shown());
    // The same renderer that was found disabled earlier, so this shows it was switched off and on
    // again and not replaced.
    EXPECT_TRUE(arm->enabled());
}

INSTANTIATE_TEST_SUITE_P(
    Weapons, FirstPersonHands,
    ::testing::Values(Armed{Role::Sword, "templates/weapons/katana.json", "sword", 4},
                      Armed{Role::Gunner, "templates/weapons/default_gun.json", "gun", 3},
                      Armed{Role::Trapper, "templates/weapons/trap.json", "trap", 1}),
    [](const ::testing::TestParamInfo<Armed>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brakko::test
