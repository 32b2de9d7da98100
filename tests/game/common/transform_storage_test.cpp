/*
 * Checks that TransformStorage saves a local pose, optionally with its subtree, and writes it
 * back. The tests share one pattern: save the posed hierarchy, overwrite it with Scramble, load,
 * then compare each transform with the pose it should have. The flag matters on both calls, since
 * saving or loading without children also discards the child snapshots held in the storage.
 */
#include "game/common/transform_storage.h"

#include "engine/scene/world.h"

#include <gtest/gtest.h>

namespace brakko {
namespace {

using engine::GameObject;
using engine::Transform;

// Derives a whole pose from one number so that each transform is recognisable: 2 gives position
// (2, 3, 4), a yaw of 20 degrees and scale 3.
void Pose(Transform& t, float v) {
    t.SetLocalPosition({v, v + 1, v + 2});
    t.SetLocalEulerAngles({0, v * 10, 0});
    t.SetLocalScale(glm::vec3(1 + v));
}

void ExpectPose(const Transform& t, float v, const char* what) {
    EXPECT_EQ(t.localPosition(), glm::vec3(v, v + 1, v + 2)) << what;
    EXPECT_NEAR(glm::dot(t.localRotation(), engine::QuatFromEuler({0, v * 10, 0})), 1.0f, 1e-5f)
        << what;
    EXPECT_EQ(t.localScale(), glm::vec3(1 + v)) << what;
}

// root -> (arm -> hand), leg
class TransformStorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The hierarchy is built first because the poses are local values, relative to the parent
        // held at that time.
        arm->SetParent(root);
        hand->SetParent(arm);
        leg->SetParent(root);
        Pose(*root, 1);
        Pose(*arm, 2);
        Pose(*hand, 3);
        Pose(*leg, 4);
    }
    void Scramble() {
        for (Transform* t : {root, arm, hand, leg}) {
            // No transform starts with pose 9, so finding it after a load means the load left that
            // transform alone.
            Pose(*t, 9);
        }
    }
    engine::World world;
    Transform* root = &world.CreateObject("root")->transform();
    Transform* arm = &world.CreateObject("arm")->transform();
    Transform* hand = &world.CreateObject("hand")->transform();
    Transform* leg = &world.CreateObject("leg")->transform();
};

TEST_F(TransformStorageTest, WithChildrenTheWholeSubtreeComesBack) {
    TransformStorage s;
    s.Save(*root, true);
    // These ASSERTs guard the indexing below. Entry 0 is the arm, with the hand as its one child,
    // and entry 1 is the leg.
    ASSERT_TRUE(s.children.has_value());
    ASSERT_EQ(s.children->size(), 2u);
    ASSERT_TRUE((*s.children)[0].children.has_value());
    EXPECT_EQ((*s.children)[0].children->size(), 1u);
    EXPECT_TRUE((*s.children)[1].children->empty()) << "a leaf has an empty list, not nothing";

    Scramble();
    s.Load(*root, true);
    ExpectPose(*root, 1, "root");
    ExpectPose(*arm, 2, "arm");
    ExpectPose(*hand, 3, "hand");
    ExpectPose(*leg, 4, "leg");
}

TEST_F(TransformStorageTest, WithoutChildrenOnlyTheRootIsTouched) {
    TransformStorage s;
    s.Save(*root, true);
    // The second save replaces the first and drops its child list, so the load below restores the
    // root alone even though it asks for children.
    s.Save(*root, false);
    EXPECT_FALSE(s.children.has_value());
    Scramble();
    s.Load(*root, true);
    ExpectPose(*root, 1, "root");
    ExpectPose(*arm, 9, "arm");
}

TEST_F(TransformStorageTest, LoadingWithoutChildrenDropsTheStoredChildren) {
    TransformStorage s;
    s.Save(*root, true);
    Scramble();
    // Loading changes the storage too: the children are dropped here, and the later load with the
    // flag set cannot bring the arm back.
    s.Load(*root, false);
    EXPECT_FALSE(s.children.has_value());
    ExpectPose(*arm, 9, "arm");
    s.Load(*root, true);
    ExpectPose(*arm, 9, "nothing left to restore");
}

TEST_F(TransformStorageTest, ChildrenAreMatchedByIndexWhereBothHaveOne) {
    TransformStorage s;
    s.Save(*root, true);
    // The root now has three children against two snapshots, while the arm has none against one.
    // Both mismatches must be passed over without disturbing the pairs that do match.
    GameObject* extra = world.CreateObject("extra");
    extra->transform().SetParent(root);
    Pose(extra->transform(), 7);
    hand->SetParent(nullptr);  // the arm lost its child
    Scramble();
    Pose(extra->transform(), 7);
    s.Load(*root, true);
    ExpectPose(*arm, 2, "arm");
    ExpectPose(*leg, 4, "leg");
    ExpectPose(extra->transform(), 7, "no snapshot for index 2");
    ExpectPose(*hand, 9, "detached");
}

}  // namespace
}  // namespace brakko
