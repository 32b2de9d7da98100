/*
 * Checks two components that drive a child's transform: one applies a stored pose when its object
 * is enabled, the other restores a world rotation as frames run. The fixture hangs the child under
 * a moved and turned parent, so local and world values differ. Tests trigger the components by
 * toggling the object's active state or by running a world frame, then read the transform back.
 */
#include "game/common/preset_positioner.h"
#include "game/common/quaternion_identity.h"

#include "engine/scene/world.h"

#include <gtest/gtest.h>

namespace brakko {
namespace {

using engine::GameObject;
using engine::QuatFromEuler;

bool SameRotation(const glm::quat& a, const glm::quat& b) {
    // A quaternion and its negation are the same rotation, hence the absolute value. For unit
    // quaternions the margin allows about half a degree.
    return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f;
}

bool Near(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(a - b) < 1e-4f;
}

class Positioners : public ::testing::Test {
protected:
    void SetUp() override {
        // With a parent at the origin and unrotated, a mix-up of local and world space would go
        // unnoticed.
        parent->transform().SetPosition({10, 0, 0});
        parent->transform().SetEulerAngles({0, 90, 0});
        child->transform().SetParent(&parent->transform(), false);
    }
    // Must stay above the two pointers: members are initialised in declaration order and both
    // initialisers call into the world.
    engine::World world;
    GameObject* parent = world.CreateObject("parent");
    GameObject* child = world.CreateObject("child");
};

TEST_F(Positioners, PresetIsAppliedOnEnableInTheChosenSpace) {
    for (bool isLocally : {true, false}) {
        // The preset is applied on enable, so the object is switched off while the fields are
        // filled in and SetActive(true) below applies them.
        child->SetActive(false);
        auto* p = child->AddComponent<PresetPositioner>();
        p->isLocally = isLocally;
        p->canSet = true;
        p->presetPosition = {1, 2, 3};
        p->presetRotation = QuatFromEuler({0, 45, 0});
        p->presetScale = {2, 2, 2};
        child->SetActive(true);
        const engine::Transform& t = child->transform();
        EXPECT_TRUE(Near(isLocally ? t.localPosition() : t.position(), {1, 2, 3})) << isLocally;
        EXPECT_TRUE(
            SameRotation(isLocally ? t.localRotation() : t.rotation(), QuatFromEuler({0, 45, 0})))
            << isLocally;
        EXPECT_EQ(t.localScale(), glm::vec3(2)) << "scale is always local";
        // Removal is completed by the frame, so the second round starts without the first round's
        // component and its opposite space.
        world.Destroy(p);
        world.Frame(0.02f);
    }
}

TEST_F(Positioners, SetPositionRecordsThePoseAndCanSetGatesIt) {
    auto* p = child->AddComponent<PresetPositioner>();
    p->isLocally = false;
    child->transform().SetPosition({5, 6, 7});
    child->transform().SetLocalScale({3, 3, 3});
    p->SetPosition();
    EXPECT_TRUE(Near(p->presetPosition, {5, 6, 7})) << "world values when not local";
    EXPECT_EQ(p->presetScale, glm::vec3(3));

    child->transform().SetPosition({0, 0, 0});
    // Switching off and on again is what would reapply the preset. canSet was not touched so far,
    // so this also shows that it starts off and that SetPosition leaves it off.
    child->SetActive(false);
    child->SetActive(true);
    EXPECT_TRUE(Near(child->transform().position(), {0, 0, 0})) << "canSet is off";
    p->canSet = true;
    child->SetActive(false);
    child->SetActive(true);
    EXPECT_TRUE(Near(child->transform().position(), {5, 6, 7}));
}

TEST_F(Positioners, QuaternionIdentityHoldsTheWorldRotationWhateverTheParentDoes) {
    auto* q = child->AddComponent<QuaternionIdentity>();
    q->quaternion = QuatFromEuler({0, 30, 0});
    for (float yaw : {0.0f, 75.0f, 200.0f}) {
        parent->transform().SetEulerAngles({10, yaw, 0});
        // The parent's turn carries the child along; the frame gives the component its chance to
        // put the world rotation back.
        world.Frame(0.02f);
        EXPECT_TRUE(SameRotation(child->transform().rotation(), q->quaternion)) << yaw;
    }
}

}  // namespace
}  // namespace brakko
