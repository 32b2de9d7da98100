// References inside scene and template files resolve to the file's objects; instancing copies
// every registered field, remaps references inside the tree and runs the copies' hooks.
#include "content_fixture.h"

namespace content_test {
namespace {

// Follows references between objects from the file into a template and on into its copies. The
// robot file, with references running from robot to arm and back, serves two tests: one inspects
// the template as loaded, the other makes two copies and checks that each points only into itself.
// The last test clones an object built in code, where a reference to something outside the copied
// tree must stay as it is. The fixture writes the files and creates the scene first, and hook
// counters on Probe show which objects were brought to life.
constexpr const char* kRobot = R"({"objects": [
    {"id": "robot", "position": [1, 0, 0], "components": [
        {"type": "Probe", "fields": {"hp": 10, "target": {"object": "arm"},
                                     "buddy": {"object": "arm", "component": "Probe"},
                                     "marker": {"object": "arm"},
                                     "list": [{"object": "arm"}, null, {"object": "robot"}],
                                     "data": "data/d.json", "spawn": "templates/shot.json"}}]},
    {"id": "arm", "parent": "robot", "components": [
        {"type": "Marker", "fields": {"label": "left"}},
        {"type": "Probe", "enabled": false, "fields": {"buddy": {"object": "robot"}}}]}]})";

class InstancingTest : public ContentTest {
protected:
    // The base SetUp has to come first, as the lines after it use its Write and world.
    void SetUp() override {
        ContentTest::SetUp();
        Write("templates/robot.json", kRobot);
        // The robot names this file and data/d.json in its fields, so both must exist before it is
        // loaded.
        Write("templates/shot.json", R"({"objects": [{"id": "shot"}]})");
        Write("data/d.json", R"({"type": "KindsData", "fields": {"count": 3}})");
        // The calls that instance a template name no scene; their copies are expected to land in
        // this one.
        scene = world->CreateScene("level");
    }
    // Null until SetUp has run. The fixture does not delete it.
    engine::Scene* scene = nullptr;
};

// The robot comes first in the file yet refers to the arm and its components, so references can
// only be resolved once all objects exist.
TEST_F(InstancingTest, ReferencesResolveWithinTheFile) {
    engine::Template* t = assets->LoadTemplate("templates/robot.json");
    ASSERT_NE(t, nullptr);
    engine::GameObject& robot = *t->root();
    engine::GameObject& arm = robot.transform().GetChild(0)->gameObject();
    Probe* p = robot.GetComponent<Probe>();
    Probe* armProbe = arm.GetComponent<Probe>();
    ASSERT_NE(p, nullptr);
    ASSERT_NE(armProbe, nullptr);
    EXPECT_EQ(p->target.Get(), &arm);
    EXPECT_EQ(p->buddy.Get(), armProbe);
    EXPECT_EQ(p->marker.Get(), arm.GetComponent<Marker>());
    // A null entry keeps its place in the list, so the robot stays at index 2.
    ASSERT_EQ(p->list.size(), 3u);
    EXPECT_EQ(p->list[0].Get(), &arm);
    EXPECT_FALSE(p->list[1]);
    EXPECT_EQ(p->list[2].Get(), &robot);
    EXPECT_EQ(armProbe->buddy.Get(), p);  // without "component": the first of the wanted type
    EXPECT_FALSE(armProbe->enabled());
    // Loading again returns the cached object, so equal pointers mean the field refers to that one
    // and not to a second copy.
    EXPECT_EQ(p->data, assets->Load<KindsData>("data/d.json"));
    EXPECT_EQ(p->spawn, assets->LoadTemplate("templates/shot.json"));
    // Templates never receive hooks.
    EXPECT_EQ(p->awakes + p->enables, 0);
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(InstancingTest, TwoInstancesAreIndependentCopiesWithRemappedReferencesAndHooks) {
    engine::Template* t = assets->LoadTemplate("templates/robot.json");
    ASSERT_NE(t, nullptr);
    // The quaternion is given with w first, so 1, 0, 0, 0 is no rotation. The position given here
    // replaces the root's own (1, 0, 0), which the second copy, made without one, keeps.
    engine::GameObject* a = assets->Instantiate(*t, glm::vec3(5, 0, 0), glm::quat(1, 0, 0, 0));
    engine::GameObject* b = assets->Instantiate(*t);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Lets a frame pass before the counters are read, so that awake, enable and start have all had
    // their turn.
    world->Frame(1.0f / 60.0f);

    // Each copy is compared with its own arm, so a reference still leading to the template or to
    // the other copy fails.
    for (engine::GameObject* copy : {a, b}) {
        EXPECT_EQ(copy->scene(), scene);
        ASSERT_EQ(copy->transform().childCount(), 1);
        engine::GameObject& arm = copy->transform().GetChild(0)->gameObject();
        Probe* p = copy->GetComponent<Probe>();
        Probe* armProbe = arm.GetComponent<Probe>();
        ASSERT_NE(p, nullptr);
        ASSERT_NE(armProbe, nullptr);
        EXPECT_EQ(p->hp, 10);
        EXPECT_EQ(p->target.Get(), &arm);
        EXPECT_EQ(p->buddy.Get(), armProbe);
        EXPECT_EQ(p->marker.Get(), arm.GetComponent<Marker>());
        EXPECT_EQ(p->list[2].Get(), copy);
        EXPECT_EQ(armProbe->buddy.Get(), p);
        EXPECT_EQ(arm.GetComponent<Marker>()->label, "left");
        // Asset and template references are shared, not copied.
        EXPECT_EQ(p->data, t->root()->GetComponent<Probe>()->data);
        EXPECT_EQ(p->spawn, t->root()->GetComponent<Probe>()->spawn);
        EXPECT_EQ(p->awakes, 1);
        EXPECT_EQ(p->enables, 1);
        EXPECT_EQ(p->starts, 1);
        // The disabled component is awoken but neither enabled nor started.
        EXPECT_FALSE(armProbe->enabled());
        EXPECT_EQ(armProbe->awakes, 1);
        EXPECT_EQ(armProbe->enables + armProbe->starts, 0);
    }
    EXPECT_EQ(a->transform().position(), glm::vec3(5, 0, 0));
    EXPECT_EQ(b->transform().position(), glm::vec3(1, 0, 0));
    // A change to one copy must reach neither the other copy nor the template, which both stay at
    // 10.
    a->GetComponent<Probe>()->hp = 99;
    EXPECT_EQ(b->GetComponent<Probe>()->hp, 10);
    EXPECT_EQ(t->root()->GetComponent<Probe>()->hp, 10);
    // Still 0 after instancing and a frame: the hooks ran on the copies only.
    EXPECT_EQ(t->root()->GetComponent<Probe>()->awakes, 0);
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(InstancingTest, CloningALiveObjectKeepsOutsideReferencesAndPlacesUnderTheParent) {
    engine::GameObject* outside = world->CreateObject("outside", scene);
    engine::GameObject* parent = world->CreateObject("parent", scene);
    // Moved away from the origin so that world and local positions differ.
    parent->transform().SetPosition(glm::vec3(10, 0, 0));
    engine::GameObject* original = world->CreateObject("original", scene);
    Probe* p = original->AddComponent<Probe>();
    // One reference leaves the tree that will be copied and the next stays within it, so the clone
    // has to treat them differently.
    p->target = outside;
    p->buddy = p;
    p->hp = 4;
    // A component whose type cannot be copied; the clone is still made, without it, and one
    // message is logged.
    original->AddComponent<Unregistered>();

    engine::GameObject* copy = assets->Instantiate(*original, glm::vec3(11, 2, 0),
                                                   glm::quat(1, 0, 0, 0), &parent->transform());
    ASSERT_NE(copy, nullptr);
    Probe* cp = copy->GetComponent<Probe>();
    ASSERT_NE(cp, nullptr);
    EXPECT_EQ(cp->target.Get(), outside);
    // Points to the clone's own probe and not to p, which was the value in the original.
    EXPECT_EQ(cp->buddy.Get(), cp);
    EXPECT_EQ(cp->hp, 4);
    // No frame has run since the call, so awake must have happened inside Instantiate.
    EXPECT_EQ(cp->awakes, 1);
    EXPECT_EQ(copy->transform().parent(), &parent->transform());
    // The position passed in is in world space: 11 minus the parent's 10 leaves a local x of 1.
    EXPECT_EQ(copy->transform().localPosition(), glm::vec3(1, 2, 0));
    EXPECT_EQ(copy->GetComponent<Unregistered>(), nullptr);
    ASSERT_EQ(log.errors.size(), 1u);
    // The message gives the type with its namespace, and the next check wants the object's name as
    // well.
    EXPECT_NE(log.errors[0].find("content_test::Unregistered"), std::string::npos) << log.errors[0];
    EXPECT_NE(log.errors[0].find("original"), std::string::npos);
}

}  // namespace
}  // namespace content_test
