// The GL backend drawing into an offscreen framebuffer with no display: a known scene read back
// pixel by pixel (through SDL's offscreen driver, EGL surfaceless, and GLES 3.0), the screenshot
// PNG, and the draw calls and allocations of a game-sized scene. A machine that cannot make
// either context fails these tests; it does not skip them.
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_system.h"
#include "engine/render/screenshot.h"
#include "tests/support/alloc_counter.h"
#include "tests/support/rig_scene.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

using engine::OffscreenContext;
using engine::RenderBackend;
using engine::RenderSystem;

RenderSystem* AddOffscreenRenderer(engine::World& world, int width, int height,
                                   OffscreenContext context) {
    engine::RenderSystemDef def;
    def.backend = RenderBackend::Offscreen;
    def.width = width;
    def.height = height;
    def.offscreenContext = context;
    std::string error;
    auto system = RenderSystem::Create(def, &error);
    EXPECT_NE(system, nullptr) << "no offscreen GL context: " << error;
    return system ? world.AddSystem(std::move(system)) : nullptr;
}

struct Rgba {
    int r, g, b, a;
};
Rgba PixelAt(const std::vector<uint8_t>& image, int width, int x, int yFromTop) {
    const size_t i = (size_t(yFromTop) * size_t(width) + size_t(x)) * 4;
    return {image[i], image[i + 1], image[i + 2], image[i + 3]};
}

class OffscreenRender : public ::testing::TestWithParam<OffscreenContext> {};

// An orthographic camera 2 m tall over 64 px: the unlit red unit box at the centre covers
// pixels 16..47; a lit white box tinted green by a property block sits to the right; the rest
// is the sky gradient, one blue all over.
TEST_P(OffscreenRender, KnownSceneLandsOnKnownPixels) {
    engine::SetStderrLogEnabled(false);
    engine::World world;
    RenderSystem* render = AddOffscreenRenderer(world, 64, 64, GetParam());
    ASSERT_NE(render, nullptr);
    SCOPED_TRACE(render->contextDescription());
    if (GetParam() == OffscreenContext::EglGles) {
        EXPECT_NE(render->contextDescription().find("OpenGL ES 3"), std::string::npos);
    }

    auto sky = std::make_shared<engine::Material>(engine::MaterialShader::Sky, "Sky");
    for (const char* p : {"_SkyColor", "_HorizonColor", "_GroundColor"}) {
        sky->SetColor(p, {0.2f, 0.4f, 0.9f, 1.0f});
    }
    render->settings().skyMaterial = sky;

    engine::GameObject* cam = world.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -10});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 1.0f;

    engine::GameObject* sun = world.CreateObject("Sun");  // shines along +z, into the boxes
    sun->AddComponent<engine::Light>();

    auto red = std::make_shared<engine::Material>(engine::MaterialShader::Unlit, "Red");
    red->SetColor("_Color", {1, 0, 0, 1});
    engine::GameObject* box = world.CreateObject("Red Box");
    box->AddComponent<engine::MeshFilter>(engine::GetPrimitiveMesh(engine::PrimitiveType::Box));
    box->AddComponent<engine::MeshRenderer>(red);

    auto white = std::make_shared<engine::Material>(engine::MaterialShader::Lit, "White");
    engine::GameObject* lit = world.CreateObject("Lit Box");
    lit->transform().SetPosition({0.75f, 0, 0});
    lit->transform().SetLocalScale(glm::vec3(0.3f));
    lit->AddComponent<engine::MeshFilter>(engine::GetPrimitiveMesh(engine::PrimitiveType::Box));
    engine::MaterialPropertyBlock green;
    green.SetColor("_Color", {0, 1, 0, 1});
    lit->AddComponent<engine::MeshRenderer>(white)->SetPropertyBlock(green);

    world.Frame(1.0f / 60.0f);
    std::vector<uint8_t> image(64 * 64 * 4);
    ASSERT_TRUE(render->ReadPixels(image));

    const Rgba centre = PixelAt(image, 64, 32, 32);
    EXPECT_EQ(centre.r, 255);
    EXPECT_EQ(centre.g, 0);
    EXPECT_EQ(centre.b, 0);
    for (auto [x, y] : {std::pair{17, 17}, {46, 46}, {17, 46}}) {
        EXPECT_EQ(PixelAt(image, 64, x, y).r, 255) << x << "," << y;
    }
    for (auto [x, y] : {std::pair{2, 2}, {61, 2}, {14, 32}, {32, 61}}) {
        const Rgba s = PixelAt(image, 64, x, y);
        EXPECT_NEAR(s.r, 51, 2) << x << "," << y;
        EXPECT_NEAR(s.g, 102, 2) << x << "," << y;
        EXPECT_NEAR(s.b, 230, 2) << x << "," << y;
    }
    const Rgba g = PixelAt(image, 64, 56, 32);
    EXPECT_GT(g.g, 200);
    EXPECT_LT(g.r, 40);
    EXPECT_LT(g.b, 40);
    // Sky, one shadow batch (both boxes share the box mesh), the red box and the green one.
    EXPECT_EQ(render->stats().drawCalls, 4);
    EXPECT_EQ(render->stats().shadowDrawCalls, 1);

    // The screenshot path renders the main camera alone at its own size.
    const std::filesystem::path dir = testsupport::FreshScratchDir();
    // One file per context: ctest runs the parameterised cases as parallel processes.
    const std::string file =
        (dir / ("known_scene_" + std::to_string(static_cast<int>(GetParam())) + ".png")).string();
    ASSERT_TRUE(engine::SaveScreenshot(*render, file, 32, 32));
    auto shot = engine::Texture::LoadPng(file);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->width(), 32);
    const size_t mid = (16 * 32 + 16) * 4;
    EXPECT_EQ(shot->pixels()[mid], 255);
    EXPECT_EQ(shot->pixels()[mid + 2], 0);
    const size_t corner = (1 * 32 + 1) * 4;
    EXPECT_NEAR(shot->pixels()[corner + 2], 230, 2);
}

// A camera jolt (a shake) moves what is drawn and nothing else: the red unit box under an
// orthographic camera 2 m tall slides half its width across the picture while the camera's
// pose, its screen points and its rays stay where they were.
TEST(OffscreenJolt, MovesThePictureNotTheAim) {
    engine::SetStderrLogEnabled(false);
    engine::World world;
    RenderSystem* render = AddOffscreenRenderer(world, 64, 64, OffscreenContext::Auto);
    ASSERT_NE(render, nullptr);
    engine::GameObject* cam = world.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -10});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 1.0f;
    camera->clearFlags = engine::CameraClear::SolidColor;
    camera->backgroundColor = {0, 0, 1, 1};
    auto red = std::make_shared<engine::Material>(engine::MaterialShader::Unlit, "Red");
    red->SetColor("_Color", {1, 0, 0, 1});
    engine::GameObject* box = world.CreateObject("Red Box");
    box->AddComponent<engine::MeshFilter>(engine::GetPrimitiveMesh(engine::PrimitiveType::Box));
    box->AddComponent<engine::MeshRenderer>(red);

    std::vector<uint8_t> image(64 * 64 * 4);
    const auto redAt = [&](int x) { return PixelAt(image, 64, x, 32).r > 200; };
    world.Frame(1.0f / 60.0f);
    ASSERT_TRUE(render->ReadPixels(image));
    EXPECT_TRUE(redAt(40));
    EXPECT_FALSE(redAt(8));
    const glm::vec3 aimed = camera->WorldToScreenPoint(glm::vec3(0.0f));
    const engine::Ray ray = camera->ViewportPointToRay({0.5f, 0.5f, 0.0f});

    camera->viewJoltOffset = {0.5f, 0.0f, 0.0f};  // the eye half a metre to the right
    camera->viewJoltDegrees = {0.0f, 0.0f, 0.0f};
    world.Frame(1.0f / 60.0f);
    ASSERT_TRUE(render->ReadPixels(image));
    EXPECT_FALSE(redAt(40)) << "the box slid left in the picture";
    EXPECT_TRUE(redAt(8));
    EXPECT_EQ(cam->transform().position(), glm::vec3(0, 0, -10));
    EXPECT_EQ(camera->WorldToScreenPoint(glm::vec3(0.0f)), aimed);
    EXPECT_EQ(camera->ViewportPointToRay({0.5f, 0.5f, 0.0f}).origin, ray.origin);

    camera->viewJoltOffset = glm::vec3(0.0f);
    world.Frame(1.0f / 60.0f);
    ASSERT_TRUE(render->ReadPixels(image));
    EXPECT_TRUE(redAt(40));
    EXPECT_FALSE(redAt(8));
}

INSTANTIATE_TEST_SUITE_P(Contexts, OffscreenRender,
                         ::testing::Values(OffscreenContext::Auto, OffscreenContext::Egl,
                                           OffscreenContext::EglGles),
                         [](const auto& info) -> std::string {
                             switch (info.param) {
                                 case OffscreenContext::Auto:
                                     return "SdlFirst";
                                 case OffscreenContext::EglGles:
                                     return "EglGles";
                                 default:
                                     return "Egl";
                             }
                         });

TEST(OffscreenScene, FortyRigsAndALevelDrawInFewCallsWithoutAllocating) {
    engine::SetStderrLogEnabled(false);
    engine::World world;
    RenderSystem* render = AddOffscreenRenderer(world, 320, 180, OffscreenContext::Auto);
    ASSERT_NE(render, nullptr);
    testsupport::BuildRigScene(world, 40, 100);
    for (int i = 0; i < 5; ++i) {
        world.Frame(1.0f / 60.0f);
    }
    const engine::RenderStats& stats = render->stats();
    EXPECT_LE(stats.drawCalls, 150);
    EXPECT_GT(stats.shadowDrawCalls, 0);
    EXPECT_GT(stats.visibleRenderers, 300);  // most of the 40 * 8 parts are in view
    EXPECT_GE(stats.instances, stats.visibleRenderers);

    // The GL driver (Mesa) takes memory inside GL calls; ours is what C++ code asks for.
    testsupport::OperatorNewScope allocations;
    for (int i = 0; i < 10; ++i) {
        world.Frame(1.0f / 60.0f);
    }
    EXPECT_EQ(allocations.Count(), 0);
}

}  // namespace
