// Bots read at 40 m: on each theme's floor, under its fog, a row of bots in different skins 40 m
// from the player's eye each cover a body's worth of pixels on a real offscreen frame at
// 1280x720, and what they cover is their skin's colour, not the floor's. The PNGs (1280x720 and
// 1920x1080) go to the scratch folder and to $BRAKKO_SHOT_DIR when it is set, to be looked at.
#include "engine/content/asset_database.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material_asset.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_system.h"
#include "engine/render/screenshot.h"
#include "game/appearance/skin_changer.h"
#include "game/progression/data_texture_skin.h"
#include "tests/game/characters/character_fixture.h"
#include "tests/support/scratch_dir.h"

#include <glm/geometric.hpp>

#include <cstdlib>
#include <filesystem>

namespace brakko::test {
namespace {

// Renders the same scene twice from one camera, with the bots and without them, and takes the
// pixels that differ as the bots' own. Each Theme supplies the fog and, through its name, the
// floor material, the image file names and the test's name. The camera's projection of each bot's
// position tells where in the images to look, and the mean colour found there is compared with the
// bot's skin. Screenshots are saved last, after the bots have been switched on again.
struct Theme {
    const char* name;
    glm::vec3 fog;
    float density;
};

class BotsAtDistance : public CharacterTest, public ::testing::WithParamInterface<Theme> {};

TEST_P(BotsAtDistance, ABotFortyMetresAwayShowsItsBodyInItsSkinsColour) {
    engine::RenderSystemDef def;
    def.backend = engine::RenderBackend::Offscreen;
    std::string error;
    auto system = engine::RenderSystem::Create(def, &error);
    // A machine without an offscreen context fails the test here; it is not skipped.
    ASSERT_NE(system, nullptr) << "no offscreen GL context: " << error;
    engine::RenderSystem* render = world_.AddSystem(std::move(system));
    render->settings().fogColor = {GetParam().fog, 1.0f};
    render->settings().fogDensity = GetParam().density;
    BuildLevel();
    const std::string stem = GetParam().name;
    auto* floorMaterial =
        assets_->Load<engine::MaterialAsset>("materials/level/" + stem + "/floor.json");
    ASSERT_NE(floorMaterial, nullptr);
    engine::GameObject* floor = world_.CreateObject("FloorMesh");
    // A box one unit high centred at -0.5 has its top at y = 0, where the bots' feet are.
    floor->transform().SetPosition({0.0f, -0.5f, 30.0f});
    floor->transform().SetLocalScale({120.0f, 1.0f, 120.0f});
    floor->AddComponent<engine::MeshFilter>(engine::GetPrimitiveMesh(engine::PrimitiveType::Box));
    floor->AddComponent<engine::MeshRenderer>(floorMaterial->material());
    world_.CreateObject("Sun")->AddComponent<engine::Light>()->transform().SetEulerAngles(
        {50.0f, -30.0f, 0.0f});
    engine::GameObject* eye = world_.CreateObject("Main Camera");
    eye->SetTag("MainCamera");
    eye->transform().SetPosition({0.0f, 1.6f, 0.0f});
    engine::Camera* camera = eye->AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClear::SolidColor;
    // The background has the fog's colour, so the distant floor fades into it without a visible
    // horizon line.
    camera->backgroundColor = {GetParam().fog, 1.0f};

    // Skins 0..4 (red, blue, green, pink, orange) in a row; one bot turned side on.
    auto* skins = assets_->Load<DataTextureSkin>("data/appearance/texture_skin.json");
    ASSERT_NE(skins, nullptr);
    std::vector<Character*> bots;
    for (int i = 0; i < 5; ++i) {
        // The row runs over x = -8, -4, 0, 4 and 8, centred on the camera's line of sight.
        Character& bot = SpawnBot({-8.0f + 4.0f * float(i), 0.0f, 40.0f});
        bot.transform().SetEulerAngles({0.0f, i == 2 ? 90.0f : 180.0f, 0.0f});
        bot.SkinCharater()->dataTextureSkin = skins;
        bot.SkinCharater()->ChangeSkin(i);
        bots.push_back(&bot);
    }
    RunFrames(3);
    const int w = 1280;
    const int h = 720;
    std::vector<uint8_t> image;
    ASSERT_TRUE(render->RenderCameraToImage(*camera, w, h, image));
    // No frame runs between the two renders, so poses, light and camera stay the same and the bots
    // are the only difference.
    for (Character* bot : bots) {
        bot->gameObject().SetActive(false);
    }
    std::vector<uint8_t> empty;
    ASSERT_TRUE(render->RenderCameraToImage(*camera, w, h, empty));
    for (Character* bot : bots) {
        bot->gameObject().SetActive(true);
    }
    RunFrames(1);

    // WorldToScreenPoint must answer in pixels of the images just rendered, so the camera gets the
    // same size before any point is projected.
    camera->SetTargetSize(w, h);
    for (size_t b = 0; b < bots.size(); ++b) {
        const glm::vec3 feet = camera->WorldToScreenPoint(bots[b]->transform().position());
        const glm::vec3 top =
            camera->WorldToScreenPoint(bots[b]->transform().position() + glm::vec3(0, 2.2f, 0));
        int covered = 0;
        glm::vec3 sum(0.0f);
        for (int y = int(feet.y) - 2; y <= int(top.y) + 2; ++y) {
            // The window is 25 pixels wide. If 2.2 m of height is about 31 pixels, the 4 m between
            // bots are about 56, so no neighbour falls inside it.
            for (int x = int(feet.x) - 12; x <= int(feet.x) + 12; ++x) {
                // Screen y grows upwards while the image's rows start at the top, hence the flip:
                // y = 0 reads row 719. Each pixel takes four bytes, of which the first three are
                // compared.
                const size_t i = (size_t(h - 1 - y) * size_t(w) + size_t(x)) * 4;
                const glm::vec3 with(image[i], image[i + 1], image[i + 2]);
                const glm::vec3 without(empty[i], empty[i + 1], empty[i + 2]);
                // The length runs over all three channels on the 0 to 255 scale. A change of 24 in
                // each gives about 41.6 and counts; 23 in each gives about 39.8 and does not.
                if (glm::length(with - without) > 40.0f) {
                    ++covered;
                    sum += with;
                }
            }
        }
        SCOPED_TRACE("bot " + std::to_string(b) + " on " + stem);
        // A body of 11 x 31 is 341 pixels, so a bot passes with a little under half of that box
        // clearly set off from its background.
        EXPECT_GT(covered, 150) << "about a body's worth of pixels (11 x 31)";
        // The check above lets the test go on, so this one has to stop it before the division by
        // covered.
        ASSERT_GT(covered, 0);
        const glm::vec3 mean = sum / float(covered) / 255.0f;
        const glm::vec3 skin(bots[b]->SkinCharater()->SkinColor());
        // The same hue as the skin (a grey skin: about the same colour), not the floor's.
        const auto chroma = [](glm::vec3 c) { return c - glm::vec3((c.x + c.y + c.z) / 3.0f); };
        const std::string colours = "mean " + std::to_string(mean.x) + " " +
                                    std::to_string(mean.y) + " " + std::to_string(mean.z) +
                                    ", skin " + std::to_string(skin.x) + " " +
                                    std::to_string(skin.y) + " " + std::to_string(skin.z);
        // A grey skin has almost no chroma, and normalizing a vector near zero gives no usable
        // direction, so such a skin is compared by plain colour distance.
        if (glm::length(chroma(skin)) < 0.1f) {
            EXPECT_LT(glm::distance(mean, skin), 0.25f) << colours;
        } else {
            // A dot product above 0.8 means the two hues point less than about 37 degrees apart.
            EXPECT_GT(glm::dot(glm::normalize(chroma(mean)), glm::normalize(chroma(skin))), 0.8f)
                << colours;
        }
    }

    std::filesystem::path dir = testsupport::FreshScratchDir();
    if (const char* shots = std::getenv("BRAKKO_SHOT_DIR")) {
        // When the variable is set, its folder takes the place of the scratch folder for both
        // images.
        dir = shots;
        std::filesystem::create_directories(dir);
    }
    for (const auto& [sw, sh] : {std::pair{1280, 720}, {1920, 1080}}) {
        const std::string file = (dir / ("bots_40m_" + stem + "_" + std::to_string(sw) + "x" +
                                         std::to_string(sh) + ".png"))
                                     .string();
        EXPECT_TRUE(engine::SaveScreenshot(*render, file, sw, sh)) << file;
    }
}

INSTANTIATE_TEST_SUITE_P(Themes, BotsAtDistance,
                         ::testing::Values(Theme{"meadow", {0.812f, 0.902f, 0.961f}, 0.006f},
                                           Theme{"dunes", {0.973f, 0.886f, 0.737f}, 0.008f},
                                           Theme{"glacier", {0.902f, 0.941f, 0.973f}, 0.012f},
                                           Theme{"town", {0.976f, 0.812f, 0.698f}, 0.007f}),
                         [](const ::testing::TestParamInfo<Theme>& info) {
                             // GoogleTest builds the test's name from this, so theme names must be
                             // unique and hold only letters, digits or underscores.
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace brakko::test
