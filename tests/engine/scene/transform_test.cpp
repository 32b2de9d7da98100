/*
 * Checks the scene transform's rotation convention, Euler conversion, parenting and look rotations
 * against vectors worked out by hand. Rotations are mostly checked by turning the +z axis, which
 * is forward here, and comparing where it lands. The hierarchy tests build objects in a local
 * World and read poses back after each change, so their steps depend on the ones before them.
 */
#include "engine/scene/world.h"

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

namespace {

using engine::GameObject;
using engine::World;

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, EulerConventionYawTurnsForwardTowardsRightAndPitchLooksDown) {
    struct Case {
        glm::vec3 euler;
        glm::vec3 forward;
    };
    // Angles are in degrees as pitch, yaw, roll. Yaw 90 takes +z to +x, pitch 90 takes it to -y,
    // and roll turns about +z itself, so forward stays put.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}},    {{0, 90, 0}, {1, 0, 0}},  {{0, -90, 0}, {-1, 0, 0}},
        {{0, 180, 0}, {0, 0, -1}}, {{90, 0, 0}, {0, -1, 0}}, {{0, 0, 90}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        ExpectNear(engine::QuatFromEuler(c.euler) * glm::vec3(0, 0, 1), c.forward);
    }
    // Roll is applied first, so a rolled object still looks where its yaw says.
    ExpectNear(engine::QuatFromEuler({0, 90, 30}) * glm::vec3(0, 0, 1), {1, 0, 0});
}

TEST(Transform, EulerRoundTripsInZeroTo360) {
    const glm::vec3 cases[] = {{10, 20, 30}, {0, 350, 0}, {45, 270, 10}, {300, 5, 200}, {0, 0, 0}};
    for (const glm::vec3& e : cases) {
        const glm::vec3 back = engine::EulerFromQuat(engine::QuatFromEuler(e));
        const glm::quat a = engine::QuatFromEuler(e);
        const glm::quat b = engine::QuatFromEuler(back);
        // Several Euler triples can describe one rotation, so the quaternions are compared instead
        // of the angles. q and -q are also the same rotation, hence the absolute value of the dot
        // product.
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
    }
    // Negative angles come back wrapped into the range: -90 + 360 = 270.
    ExpectNear(engine::EulerFromQuat(engine::QuatFromEuler({0, -90, 0})), {0, 270, 0}, 1e-3f);
}

TEST(Transform, HierarchyComposesPoseAndKeepsWorldPoseOnReparent) {
    World world;
    GameObject* parent = world.CreateObject("parent");
    GameObject* child = world.CreateObject("child");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetEulerAngles({0, 90, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    child->transform().SetPosition({0, 1, 0});

    // Reparenting rewrites the local values to hold the world pose: under a parent scaled by 2, a
    // world scale of 1 needs a local scale of 0.5.
    ASSERT_TRUE(child->transform().SetParent(&parent->transform()));
    ExpectNear(child->transform().position(), {0, 1, 0});
    ExpectNear(child->transform().lossyScale(), {1, 1, 1});

    child->transform().SetLocalPosition({0, 0, 1});  // one local unit forward = 2 m along +x
    ExpectNear(child->transform().position(), {12, 0, 0});
    ExpectNear(parent->transform().TransformPoint({0, 0, 1}), {12, 0, 0});
    ExpectNear(parent->transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});
    // Directions ignore the parent's scale and position, so the result has length 1, where
    // TransformPoint gives 10 + 2 = 12.
    ExpectNear(parent->transform().TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(child->transform().forward(), {0, 0, 1});  // world rotation kept on reparent

    ASSERT_TRUE(child->transform().SetParent(nullptr));
    ExpectNear(child->transform().position(), {12, 0, 0});
    ExpectNear(child->transform().localScale(), {1, 1, 1});
    // A parent cannot become its own descendant.
    child->transform().SetParent(&parent->transform());
    EXPECT_FALSE(parent->transform().SetParent(&child->transform()));
}

TEST(Transform, SiblingOrderAndFindByPath) {
    World world;
    GameObject* root = world.CreateObject("root");
    GameObject* a = world.CreateObject("a");
    GameObject* b = world.CreateObject("b");
    GameObject* c = world.CreateObject("c");
    a->transform().SetParent(&root->transform());
    b->transform().SetParent(&root->transform());
    c->transform().SetParent(&b->transform());
    // Each path step names a direct child, so the grandchild c is found through b but not by its
    // bare name.
    EXPECT_EQ(root->transform().Find("b/c"), &c->transform());
    EXPECT_EQ(root->transform().Find("c"), nullptr);
    b->transform().SetAsFirstSibling();
    EXPECT_EQ(root->transform().GetChild(0), &b->transform());
    EXPECT_EQ(a->transform().GetSiblingIndex(), 1);
}

TEST(Transform, LookRotationAndLookAt) {
    World world;
    GameObject* o = world.CreateObject("o");
    o->transform().LookAt({0, 0, -5});
    ExpectNear(o->transform().forward(), {0, 0, -1});
    ExpectNear(o->transform().up(), {0, 1, 0});
    // Zero direction leaves the rotation alone.
    o->transform().SetForward({0, 0, 0});
    ExpectNear(o->transform().forward(), {0, 0, -1});
    // Looking straight up leaves forward parallel to the usual up axis, so the roll is ambiguous
    // and just the forward direction is checked.
    ExpectNear(engine::LookRotation({0, 1, 0}) * glm::vec3(0, 0, 1), {0, 1, 0});
}

}  // namespace
