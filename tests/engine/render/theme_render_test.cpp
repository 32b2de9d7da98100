// The level themes as the game loads them: each theme's floor material (a PNG laid in world
// space) and its sky load from the content folder and land on known pixels offscreen. A camera
// at eye height looks along the floor: the top row is the sky's gradient at a known elevation,
// the lower rows the textured floor, lit by a straight-down sun with the hemisphere ambient.
#include "engine/content/asset_database.h"
#include "engine/content/type_registry.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material_asset.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/register_render_types.h"
#include "engine/render/render_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

namespace {

constexpr int kSize = 64;

struct Theme {
    const char* name;
    // Which channel of the floor leads: grass is green, sand red over blue, snow blue over red;
    // -1: near grey (the town's tiles).
    int leadingChannel;
    int trailingChannel;
};

glm::vec3 MeanOfTexture(const engine::Texture& t) {
    glm::dvec3 sum(0.0);
    const auto p = t.pixels();
    for (size_t i = 0; i < p.size(); i += 4) {
        sum += glm::dvec3(p[i], p[i + 1], p[i + 2]);
    }
    return glm::vec3(sum / double(p.size() / 4) / 255.0);
}

class ThemeRender : public ::testing::TestWithParam<Theme> {};

TEST_P(ThemeRender, FloorAndSkyLoadAndLandOnKnownPixels) {
    engine::SetStderrLogEnabled(false);
    const Theme theme = GetParam();
    engine::World world;
    engine::RenderSystemDef def;
    def.backend = engine::RenderBackend::Offscreen;
    def.width = kSize;
    def.height = kSize;
    std::string error;
    auto system = engine::RenderSystem::Create(def, &error);
    ASSERT_NE(system, nullptr) << error;
    engine::RenderSystem* render = world.AddSystem(std::move(system));
    engine::TypeRegistry registry;
    engine::RegisterRenderTypes(registry);
    engine::AssetDatabase assets(BRAKKO_CONTENT_DIR, registry, world);

    const std::string stem = theme.name;
    auto* sky = assets.Load<engine::MaterialAsset>("materials/sky/" + stem + ".json");
    auto* floor = assets.Load<engine::MaterialAsset>("materials/level/" + stem + "/floor.json");
    ASSERT_NE(sky, nullptr);
    ASSERT_NE(floor, nullptr);
    ASSERT_EQ(sky->shader, engine::MaterialShader::Sky);
    const std::shared_ptr<engine::Texture> texture = floor->material()->mainTexture();
    ASSERT_NE(texture, nullptr) << "the floor names a texture that loads";
    EXPECT_EQ(texture->width(), 128);
    EXPECT_GT(floor->material()->worldUvScale(), 0.0f);

    engine::RenderSettings& settings = render->settings();
    settings.skyMaterial = sky->material();
    settings.ambientLight = {0.3f, 0.3f, 0.3f, 1.0f};
    settings.ambientGround = {0.1f, 0.1f, 0.1f, 1.0f};
    settings.fogDensity = 0.0f;

    engine::GameObject* cam = world.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 1.5f, 0});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->fieldOfView = 60.0f;
    camera->clearFlags = engine::CameraClear::Sky;

    engine::GameObject* sun = world.CreateObject("Sun");
    sun->transform().SetEulerAngles({90, 0, 0});  // straight down: no sun disc in view
    auto* light = sun->AddComponent<engine::Light>();
    light->color = {1, 1, 1, 1};
    light->intensity = 0.55f;

    engine::GameObject* ground = world.CreateObject("Floor");
    ground->transform().SetPosition({0, -0.05f, 20});
    ground->transform().SetLocalScale({60, 0.1f, 40});
    ground->AddComponent<engine::MeshFilter>(engine::GetPrimitiveMesh(engine::PrimitiveType::Box));
    ground->AddComponent<engine::MeshRenderer>(floor->material());

    world.Frame(1.0f / 60.0f);
    std::vector<uint8_t> image(kSize * kSize * 4);
    ASSERT_TRUE(render->ReadPixels(image));
    const auto pixel = [&](int x, int y) {
        const size_t i = (size_t(y) * kSize + size_t(x)) * 4;
        return glm::vec3(image[i], image[i + 1], image[i + 2]) / 255.0f;
    };

    // Top row, centre: the gradient at the pixel's elevation.
    const float ndcY = 1.0f - 1.0f / kSize;
    const float up = ndcY * std::tan(glm::radians(30.0f));
    const float elevation = up / std::sqrt(1.0f + up * up + std::pow(up / ndcY / kSize, 2.0f));
    const float t = std::pow(elevation, 0.6f);
    const glm::vec3 expectedSky =
        glm::mix(glm::vec3(sky->horizonColor), glm::vec3(sky->skyColor), t);
    const glm::vec3 top = (pixel(31, 0) + pixel(32, 0)) * 0.5f;
    for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(top[c], expectedSky[c], 0.03f) << theme.name << " sky channel " << c;
    }

    // The floor's bottom quarter: the texture's mean, tinted, lit by ambient plus the sun.
    glm::vec3 sum(0.0f);
    float minLuma = 1.0f;
    float maxLuma = 0.0f;
    int count = 0;
    for (int y = kSize * 3 / 4; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const glm::vec3 p = pixel(x, y);
            sum += p;
            const float luma = glm::dot(p, glm::vec3(0.3f, 0.59f, 0.11f));
            minLuma = std::min(minLuma, luma);
            maxLuma = std::max(maxLuma, luma);
            ++count;
        }
    }
    const glm::vec3 mean = sum / float(count);
    const glm::vec3 expectedFloor =
        MeanOfTexture(*texture) * glm::vec3(floor->color) * (0.3f + 0.55f);
    for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(mean[c], expectedFloor[c], 0.06f) << theme.name << " floor channel " << c;
    }
    if (theme.leadingChannel >= 0) {
        EXPECT_GT(mean[theme.leadingChannel], mean[theme.trailingChannel] + 0.02f) << theme.name;
    }
    EXPECT_GT(maxLuma - minLuma, 0.05f) << theme.name << ": the texture shows, not a flat colour";
}

INSTANTIATE_TEST_SUITE_P(Themes, ThemeRender,
                         ::testing::Values(Theme{"meadow", 1, 2}, Theme{"dunes", 0, 2},
                                           Theme{"glacier", 2, 0}, Theme{"town", -1, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
