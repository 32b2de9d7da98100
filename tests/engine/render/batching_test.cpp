// How the renderer folds draws together, checked on real pixels offscreen: materials that differ
// only in colour share one instanced batch and still show their own colours, a different draw
// state keeps its own draw, and small translucent meshes of one state merge into one mesh.
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/internal/merged_meshes.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_system.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

namespace {

using engine::Material;
using engine::MaterialShader;

constexpr int kSize = 64;

struct Scene {
    engine::World world;
    engine::RenderSystem* render = nullptr;
    std::vector<uint8_t> image = std::vector<uint8_t>(kSize * kSize * 4);

    // An orthographic view 2 m wide over black: x = -0.5 m lands on pixel 16, +0.5 m on 48.
    Scene() {
        engine::SetStderrLogEnabled(false);
        engine::RenderSystemDef def;
        def.backend = engine::RenderBackend::Offscreen;
        def.width = kSize;
        def.height = kSize;
        std::string error;
        auto system = engine::RenderSystem::Create(def, &error);
        EXPECT_NE(system, nullptr) << "no offscreen GL context: " << error;
        if (system) {
            render = world.AddSystem(std::move(system));
        }
        engine::GameObject* cam = world.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 0, -10});
        auto* camera = cam->AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 1.0f;
        camera->clearFlags = engine::CameraClear::SolidColor;
        camera->backgroundColor = {0, 0, 0, 1};
    }
    void Add(const char* name, engine::PrimitiveType shape, std::shared_ptr<Material> material,
             float x) {
        engine::GameObject* o = world.CreateObject(name);
        o->transform().SetPosition({x, 0, 0});
        o->transform().SetLocalScale(glm::vec3(0.5f));
        o->AddComponent<engine::MeshFilter>(engine::GetPrimitiveMesh(shape));
        o->AddComponent<engine::MeshRenderer>(std::move(material));
    }
    void Draw() {
        world.Frame(1.0f / 60.0f);
        ASSERT_TRUE(render->ReadPixels(image));
    }
    glm::ivec3 Pixel(int x, int y) const {
        const size_t i = (size_t(y) * kSize + size_t(x)) * 4;
        return {image[i], image[i + 1], image[i + 2]};
    }
};

std::shared_ptr<Material> Colored(MaterialShader shader, const engine::Color& color) {
    auto m = std::make_shared<Material>(shader, "Colour");
    m->SetColor("_Color", color);
    return m;
}

struct StateCase {
    const char* name;
    std::function<void(Material&)> change;  // applied to the right box's material
    bool oneBatch;
    friend void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }
};

class DrawStateBatching : public ::testing::TestWithParam<StateCase> {};

TEST_P(DrawStateBatching, OnlyTheColourMayDifferWithinABatch) {
    Scene scene;
    ASSERT_NE(scene.render, nullptr);
    auto red = Colored(MaterialShader::Unlit, {1, 0, 0, 1});
    auto blue = Colored(MaterialShader::Unlit, {0, 0, 1, 1});
    GetParam().change(*blue);
    scene.Add("Red", engine::PrimitiveType::Box, red, -0.5f);
    scene.Add("Blue", engine::PrimitiveType::Box, blue, 0.5f);
    scene.Draw();
    EXPECT_EQ(scene.render->stats().drawCalls, GetParam().oneBatch ? 1 : 2);
    EXPECT_EQ(scene.Pixel(16, 32), glm::ivec3(255, 0, 0));
    EXPECT_EQ(scene.Pixel(48, 32), glm::ivec3(0, 0, 255));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DrawStateBatching,
    ::testing::Values(StateCase{"ColourOnly", [](Material&) {}, true},
                      StateCase{"EmissionColourOnly",
                                [](Material& m) {
                                    m.SetColor("_EmissionColor", {0, 0, 0, 1});
                                },
                                true},
                      StateCase{"Culling", [](Material& m) { m.cullBackFaces = false; }, false},
                      StateCase{"Texture",
                                [](Material& m) {
                                    const uint8_t white[4] = {255, 255, 255, 255};
                                    m.SetTexture("_MainTex",
                                                 engine::Texture::FromRgba(1, 1, white, "White"));
                                },
                                false},
                      StateCase{"TextureScale",
                                [](Material& m) {
                                    m.SetTextureScale("_MainTex", {2, 2});
                                },
                                false},
                      StateCase{"Rim", [](Material& m) { m.SetFloat("_Rim", 0.5f); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TranslucentMerging, SmallMeshesOfOneStateDrawOnceAndKeepTheirColours) {
    Scene scene;
    ASSERT_NE(scene.render, nullptr);
    auto half = [](const engine::Color& c) {
        auto m = Colored(MaterialShader::Unlit, c);
        m->blend = engine::BlendMode::Translucent;
        return m;
    };
    scene.Add("Red", engine::PrimitiveType::Box, half({1, 0, 0, 0.5f}), -0.5f);
    scene.Add("Green", engine::PrimitiveType::Box, half({0, 1, 0, 0.5f}), 0.5f);
    scene.Add("Blue", engine::PrimitiveType::Sphere, half({0, 0, 1, 0.5f}), 0.0f);
    // A mesh too big to copy every frame (boxes stacked in one place, above the others) keeps
    // its own draw.
    const auto box = engine::GetPrimitiveMesh(engine::PrimitiveType::Box);
    auto big = std::make_shared<engine::Mesh>("Big");
    while (big->vertexCount() <= engine::render_internal::MergedMeshes::kMaxVertices) {
        const uint32_t first = big->AddVertices(box->vertices());
        const auto indices = box->indices();
        for (size_t i = 0; i < indices.size(); i += 3) {
            big->AddTriangle(first + indices[i], first + indices[i + 1], first + indices[i + 2]);
        }
    }
    engine::GameObject* o = scene.world.CreateObject("Big");
    o->transform().SetPosition({0, 0.75f, 0});
    o->transform().SetLocalScale(glm::vec3(0.25f));
    o->AddComponent<engine::MeshFilter>(big);
    o->AddComponent<engine::MeshRenderer>(half({1, 1, 1, 0.5f}));
    scene.Draw();

    EXPECT_EQ(scene.render->stats().drawCalls, 2);
    EXPECT_EQ(
        scene.render->stats().triangles,
        2 * int64_t(box->triangleCount()) +
            int64_t(engine::GetPrimitiveMesh(engine::PrimitiveType::Sphere)->triangleCount()) +
            int64_t(big->triangleCount()));
    const glm::ivec3 left = scene.Pixel(10, 32);
    const glm::ivec3 right = scene.Pixel(54, 32);
    EXPECT_NEAR(left.x, 128, 2);
    EXPECT_EQ(left.y, 0);
    EXPECT_NEAR(right.y, 128, 2);
    EXPECT_EQ(right.x, 0);
    EXPECT_GT(scene.Pixel(32, 32).z, 100);  // the sphere in the middle
    EXPECT_GT(scene.Pixel(32, 8).x, 100);   // the big mesh above it
}

}  // namespace
