// Camera projection: world to viewport for perspective and orthographic cameras (points behind
// the camera included), the inverse mappings and rays, and the main camera lookup.
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/scene/world.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

namespace {

using engine::Camera;

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RenderSystemDef def;
        std::string error;
        world.AddSystem(engine::RenderSystem::Create(def, &error));
        object = world.CreateObject("Main Camera");
        object->SetTag("MainCamera");
        camera = object->AddComponent<Camera>();
        camera->SetTargetSize(800, 600);
    }
    engine::World world;
    engine::GameObject* object = nullptr;
    Camera* camera = nullptr;
};

struct ProjectionCase {
    const char* name;
    bool orthographic;
    float fovOrSize;  // degrees, or half height in metres
    float aspect;
    glm::vec3 position;
    glm::vec3 euler;
    glm::vec3 world;
    glm::vec3 viewport;
};

TEST_F(CameraTest, WorldToViewportPoint) {
    const ProjectionCase cases[] = {
        {"centre", false, 90, 1, {0, 0, 0}, {0, 0, 0}, {0, 0, 10}, {0.5f, 0.5f, 10}},
        {"right edge", false, 90, 1, {0, 0, 0}, {0, 0, 0}, {10, 0, 10}, {1, 0.5f, 10}},
        {"upper quarter", false, 90, 1, {0, 0, 0}, {0, 0, 0}, {0, 5, 10}, {0.5f, 0.75f, 10}},
        {"wide aspect", false, 90, 2, {0, 0, 0}, {0, 0, 0}, {10, 0, 10}, {0.75f, 0.5f, 10}},
        // Behind: negative depth and x, y mirrored through the centre.
        {"behind", false, 90, 1, {0, 0, 0}, {0, 0, 0}, {2, 1, -10}, {0.4f, 0.45f, -10}},
        {"looking down", false, 60, 1, {0, 10, 0}, {90, 0, 0}, {0, 0, 0}, {0.5f, 0.5f, 10}},
        {"yawed right", false, 90, 1, {0, 0, 0}, {0, 90, 0}, {10, 0, 0}, {0.5f, 0.5f, 10}},
        {"ortho corner", true, 5, 2, {0, 0, 0}, {0, 0, 0}, {10, 5, 3}, {1, 1, 3}},
        {"ortho quarter", true, 5, 2, {0, 0, 0}, {0, 0, 0}, {-5, -2.5f, 7}, {0.25f, 0.25f, 7}},
        {"ortho behind", true, 5, 1, {0, 0, 5}, {0, 0, 0}, {0, 0, 0}, {0.5f, 0.5f, -5}},
    };
    for (const ProjectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        camera->orthographic = c.orthographic;
        camera->fieldOfView = c.fovOrSize;
        camera->orthographicSize = c.fovOrSize;
        camera->SetAspect(c.aspect);
        object->transform().SetPosition(c.position);
        object->transform().SetEulerAngles(c.euler);
        const glm::vec3 v = camera->WorldToViewportPoint(c.world);
        EXPECT_NEAR(v.x, c.viewport.x, 1e-4f);
        EXPECT_NEAR(v.y, c.viewport.y, 1e-4f);
        EXPECT_NEAR(v.z, c.viewport.z, 1e-4f);
        if (c.viewport.z > 0.0f) {
            const glm::vec3 back = camera->ViewportToWorldPoint(v);
            EXPECT_LT(glm::length(back - c.world), 1e-3f);
        }
    }
}

TEST_F(CameraTest, ScreenPointRaysPassThroughTheProjectedPoint) {
    object->transform().SetPosition({1, 2, -3});
    object->transform().SetEulerAngles({20, 30, 0});
    const glm::vec3 target(4, 1, 8);
    for (bool ortho : {false, true}) {
        SCOPED_TRACE(ortho ? "orthographic" : "perspective");
        camera->orthographic = ortho;
        const glm::vec3 screen = camera->WorldToScreenPoint(target);
        const engine::Ray ray = camera->ScreenPointToRay(screen);
        const glm::vec3 toTarget = target - ray.origin;
        const glm::vec3 offLine = toTarget - ray.direction * glm::dot(toTarget, ray.direction);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        EXPECT_LT(glm::length(offLine), 1e-3f);
        // The origin lies on the near plane.
        const glm::vec3 fwd = object->transform().forward();
        EXPECT_NEAR(glm::dot(ray.origin - object->transform().position(), fwd),
                    camera->nearClipPlane, 1e-4f);
    }
    camera->orthographic = false;
    const engine::Ray centre = camera->ScreenPointToRay({400, 300, 0});
    EXPECT_LT(glm::length(centre.direction - object->transform().forward()), 1e-5f);
}

TEST_F(CameraTest, ViewportRectAndMainCameraLookup) {
    camera->rect = engine::Rect{0.5f, 0.0f, 0.5f, 1.0f};
    EXPECT_EQ(camera->pixelRect().x, 400);
    EXPECT_EQ(camera->pixelWidth(), 400);
    EXPECT_FLOAT_EQ(camera->aspect(), 400.0f / 600.0f);
    const glm::vec3 screen = camera->WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(screen.x, 600.0f, 1e-3f);  // the centre of the right half

    EXPECT_EQ(Camera::main(), camera);
    engine::GameObject* other = world.CreateObject("Other");
    other->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera);  // untagged cameras are never main
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    camera->SetEnabled(true);
    EXPECT_EQ(Camera::main(), camera);
    world.DestroyImmediate(object);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
