// Pupils that turn toward what a face looks at: the angles of a target in the head's frame
// (clamped), a face drawn by a real offscreen renderer turning toward its target and hiding its
// parts while its body is drawn without materials (an invisible bot), and the same face in a
// world that draws nothing, which never moves.
#include "game/characters/eye_look.h"

#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

namespace brakko {
namespace {

TEST(PupilAngles, TargetsInTheHeadsFrameAreClampedToTheLimits) {
    const glm::vec2 limit{35.0f, 25.0f};
    const glm::quat none(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::quat turnedRight = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    struct Case {
        const char* what;
        glm::quat frame;
        glm::vec3 target;
        glm::vec2 expected;
    };
    const Case cases[] = {
        {"straight ahead", none, {0, 0, 5}, {0, 0}},
        {"a little right", none, {1, 0, 5}, {11.31f, 0}},
        {"a little up", none, {0, 1, 5}, {0, 11.31f}},
        {"far left, clamped", none, {-5, 0, 1}, {-35, 0}},
        {"high above, clamped", none, {0, 10, 1}, {0, 25}},
        {"behind, clamped to one side", none, {0.1f, 0, -5}, {35, 0}},
        {"ahead of a head turned right", turnedRight, {5, 0, 0}, {0, 0}},
        {"at the eye itself", none, {0, 0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        const glm::vec2 a = PupilAngles(c.frame, glm::vec3(0.0f), c.target, limit);
        EXPECT_NEAR(a.x, c.expected.x, 0.05f) << c.what;
        EXPECT_NEAR(a.y, c.expected.y, 0.05f) << c.what;
    }
}

struct Face {
    engine::GameObject* head;
    engine::GameObject* pupil;
    EyeLook* look;
};

Face MakeFace(engine::World& world, const glm::vec3& target) {
    Face f{};
    f.head = world.CreateObject("Head");
    f.head->transform().SetPosition({0, 1.7f, 0});
    engine::GameObject* eye = world.CreateObject("Eye");
    eye->transform().SetParent(&f.head->transform(), false);
    f.pupil = world.CreateObject("Pupil");
    f.pupil->transform().SetParent(&eye->transform(), false);
    f.pupil->transform().SetLocalPosition({0, 0, 0.42f});
    engine::GameObject* thing = world.CreateObject("Thing");
    thing->transform().SetPosition(target);
    f.look = f.head->AddComponent<EyeLook>();
    f.look->pupils.push_back(f.pupil);
    f.look->lookAt = thing;
    return f;
}

TEST(EyeLook, ADrawnFaceTurnsItsPupilsTowardItsTargetAndAnUndrawnOneNever) {
    engine::SetStderrLogEnabled(false);
    {
        engine::World world;
        engine::RenderSystemDef def;
        def.backend = engine::RenderBackend::Offscreen;
        def.width = 64;
        def.height = 64;
        std::string error;
        auto system = engine::RenderSystem::Create(def, &error);
        ASSERT_NE(system, nullptr) << "no offscreen GL context: " << error;
        world.AddSystem(std::move(system));
        const Face face = MakeFace(world, {-4.0f, 3.7f, 4.0f});  // up and to the left
        for (int i = 0; i < 60; ++i) {
            world.Frame(1.0f / 60.0f);
        }
        EXPECT_TRUE(face.look->enabled());
        EXPECT_NEAR(face.look->Angles().x, -35.0f, 1.0f);  // clamped to the side
        EXPECT_NEAR(face.look->Angles().y, 19.5f, 1.0f);
        const glm::vec3 p = face.pupil->transform().localPosition();
        EXPECT_LT(p.x, -0.2f);
        EXPECT_GT(p.y, 0.1f);
        EXPECT_NEAR(glm::length(p), 0.42f, 1e-4f);  // it slides on the eye, never off it

        auto* body = face.head->AddComponent<engine::MeshRenderer>(
            std::make_shared<engine::Material>(engine::MaterialShader::Lit, "Body"));
        auto* eyeWhite =
            face.pupil->transform().parent()->gameObject().AddComponent<engine::MeshRenderer>(
                std::make_shared<engine::Material>(engine::MaterialShader::Lit, "Eye"));
        face.look->body = body;
        face.look->drawnWithBody.push_back(eyeWhite);
        world.Frame(1.0f / 60.0f);
        EXPECT_TRUE(eyeWhite->enabled());
        body->sharedMaterials.clear();  // what invisibility does to a bot
        world.Frame(1.0f / 60.0f);
        EXPECT_FALSE(eyeWhite->enabled());
        body->sharedMaterials.push_back(
            std::make_shared<engine::Material>(engine::MaterialShader::Lit, "Body"));
        world.Frame(1.0f / 60.0f);
        EXPECT_TRUE(eyeWhite->enabled());
    }
    {
        engine::World world;  // headless: no renderer at all
        const Face face = MakeFace(world, {-4.0f, 3.7f, 4.0f});
        for (int i = 0; i < 10; ++i) {
            world.Frame(1.0f / 60.0f);
        }
        EXPECT_FALSE(face.look->enabled());
        EXPECT_EQ(face.pupil->transform().localPosition(), glm::vec3(0, 0, 0.42f));
    }
}

}  // namespace
}  // namespace brakko
