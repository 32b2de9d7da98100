// The vent NPCs and the death poses as a player sees them: an offscreen GL frame of a teaser
// out of its vent beside a fresh ragdoll, at 1280x720 and 1920x1080, differs from the same view
// before they were there; the PNGs are written to the test's scratch folder (and to
// $BRAKKO_SHOT_DIR when it is set) to be looked at.
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_system.h"
#include "engine/render/screenshot.h"
#include "game/characters/die_poser.h"
#include "game/characters/teaser.h"
#include "game/characters/vent_lit.h"
#include "game/common/prefab_storage.h"
#include "tests/game/match/level_flow_fixture.h"
#include "tests/support/scratch_dir.h"

#include <cstdlib>
#include <filesystem>

namespace brakko::test {
namespace {

// Renders one view twice, before the level starts and after a bot has died next to an open vent,
// and counts the pixels that changed. SetUp creates the offscreen renderer and stores a configure
// callback that places the vent when the level is built, so teaser_ is null until then. The test
// then starts the level, puts the characters in view, kills the bot and waits for the teaser
// before taking the second frame. The camera and the floor stay the same, so the difference comes
// from what the match added.
class PosesOnScreen : public LevelFlowTest {
protected:
    void SetUp() override {
        LevelFlowTest::SetUp();
        engine::RenderSystemDef def;
        def.backend = engine::RenderBackend::Offscreen;
        std::string error;
        auto system = engine::RenderSystem::Create(def, &error);
        ASSERT_NE(system, nullptr) << "no offscreen GL context: " << error;
        render_ = world_.AddSystem(std::move(system));
        configure = [this](LevelManager& level) {
            Ring(level, 2);
            engine::Template* vent = assets_->LoadTemplate("templates/props/vent_teaser.json");
            ASSERT_NE(vent, nullptr);
            engine::GameObject* o = assets_->InstantiateInto(*vent, *level.gameObject().scene());
            o->transform().SetPosition({0.0f, 0.0f, 0.0f});
            teaser_ = o->GetComponent<Teaser>();
            // Certain to show up, so the picture does not depend on chance.
            teaser_->chanceToShowUp = 1.0f;
            // Far longer than the test: from the start of the level to the second picture it runs
            // 2 + 30 + 150 + 40 = 222 frames, or 3.7 seconds, so the teaser cannot go back down
            // before it is drawn.
            teaser_->timeStayOnGround = 30.0f;
        };
    }

    // Draws the given camera alone and returns its pixels, four bytes each.
    std::vector<uint8_t> Frame(engine::Camera& camera, int w, int h) {
        std::vector<uint8_t> image;
        EXPECT_TRUE(render_->RenderCameraToImage(camera, w, h, image));
        return image;
    }

    engine::RenderSystem* render_ = nullptr;
    Teaser* teaser_ = nullptr;
};

TEST_F(PosesOnScreen, ATeaserOutOfItsVentAndARagdollAreDrawn) {
    PrefabStorage* store = world_.CreateObject("Store")->AddComponent<PrefabStorage>();
    store->DefaultDiePoser = assets_->LoadTemplate("templates/poses/ragdoll_standard.json");
    GameManager& gm = Start();
    (void)gm;
    engine::GameObject* cam = world_.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0.5f, 3.5f, 8.0f});
    cam->transform().LookAt({-0.8f, 0.6f, 0.8f});
    engine::Camera* camera = cam->AddComponent<engine::Camera>();
    // The fixture's floor is physics and navigation only: draw it.
    engine::GameObject* floor = world_.CreateObject("FloorMesh");
    floor->transform().SetPosition({0.0f, -0.5f, 0.0f});
    floor->transform().SetLocalScale({40.0f, 1.0f, 40.0f});
    floor->AddComponent<engine::MeshFilter>(engine::GetPrimitiveMesh(engine::PrimitiveType::Box));
    auto grey = std::make_shared<engine::Material>(engine::MaterialShader::Lit, "Floor");
    grey->SetColor("_Color", {0.85f, 0.87f, 0.9f, 1.0f});
    floor->AddComponent<engine::MeshRenderer>(grey);
    world_.CreateObject("Sun")->AddComponent<engine::Light>()->transform().SetEulerAngles(
        {50.0f, -30.0f, 0.0f});
    Frames(2, 1.0f / 60.0f);
    // The reference picture has to be taken before StartLevel and at the same size as the later
    // one, since the two are compared byte by byte.
    const std::vector<uint8_t> empty = Frame(*camera, 1280, 720);

    LevelManager& level = Level();
    level.StartLevel();
    Frames(2, 1.0f / 60.0f);
    Change(GameState::IN_GAME);
    // The player may sit in either of the first two slots, so the bot is whichever of them is not
    // the player.
    Character* bot = level.characters[0].Get() == level.Player() ? level.characters[1].Get()
                                                                 : level.characters[0].Get();
    // Both characters are held still, otherwise they could walk out of the view or in front of the
    // ragdoll during the wait.
    bot->SetCanMove(false);
    bot->SetPosition({-2.0f, 0.0f, 2.0f});
    level.Player()->SetCanMove(false);
    level.Player()->SetPosition({1.0f, 0.0f, 4.0f});
    Frames(30, 1.0f / 60.0f);
    // Allows the death right before asking for it, so that Die takes effect.
    bot->SetCanDie(true);
    bot->Die(level.Player());
    Frames(150, 1.0f / 60.0f);
    teaser_->ventLit->OpenLit();  // the lid stands up, as it does at each jump
    Frames(40, 1.0f / 60.0f);     // the teaser has landed, the ragdoll lies, the blood spreads
    // Makes sure the teaser is out and taunting, so that a failed pixel count points to drawing
    // and not to timing.
    ASSERT_EQ(teaser_->Action()->teaserFsm.GetCurrentState(),
              int32_t(Teaser::TeaserAction::State::Taunt));

    const std::vector<uint8_t> shown = Frame(*camera, 1280, 720);
    ASSERT_EQ(shown.size(), empty.size());
    size_t changed = 0;
    // Compares red and green only, summing their differences for each pixel. A change from 200 to
    // 170 in red and 190 to 175 in green gives 45 and counts as one; a sum of exactly 40 does not,
    // which leaves out slight shifts in shading.
    for (size_t i = 0; i + 3 < shown.size(); i += 4) {
        changed += std::abs(int(shown[i]) - int(empty[i])) +
                       std::abs(int(shown[i + 1]) - int(empty[i + 1])) >
                   40;
    }
    // A fiftieth of the picture: 921600 / 50 = 18432 pixels.
    EXPECT_GT(changed, size_t(1280 * 720 / 50)) << "the teaser and the ragdoll fill the view";

    const std::filesystem::path dir = testsupport::FreshScratchDir();
    const char* extra = std::getenv("BRAKKO_SHOT_DIR");
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{1920, 1080}}) {
        const std::string name =
            "teaser_and_ragdoll_" + std::to_string(w) + "x" + std::to_string(h) + ".png";
        EXPECT_TRUE(engine::SaveScreenshot(*render_, (dir / name).string(), w, h));
        // This copy is an extra for viewing and its result is not checked, unlike the one in the
        // scratch folder.
        if (extra != nullptr) {
            engine::SaveScreenshot(*render_, (std::filesystem::path(extra) / name).string(), w, h);
        }
    }
}

}  // namespace
}  // namespace brakko::test
