/*
 * Checks asynchronous scene loading and unloading and moving objects between scenes. The fixture
 * gives the World a build list and a builder callback; a load request returns an operation at
 * once, and the next Frame runs the builder and completes it. The builder puts one Marker object
 * into a scene, so two global counters show how many objects were awoken and destroyed.
 */
#include "engine/scene/world.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Component;
using engine::GameObject;
using engine::Ref;
using engine::Scene;
using engine::World;

int g_awakes = 0;
int g_destroys = 0;

struct Marker : Component {
    void Awake() override { ++g_awakes; }
    void OnDestroy() override { ++g_destroys; }
};

// Builds every scene with one object named after its path.
bool BuildFromPath(Scene& scene) {
    // Returning false makes the load fail; this path stands at index 2 of the build list.
    if (scene.path() == "broken") {
        return false;
    }
    // The builder is handed just the scene, so it finds the world through the global accessor.
    World& w = World::Current();
    GameObject* o = w.CreateObject(scene.path(), &scene);
    o->AddComponent<Marker>();
    return true;
}

class SceneLoading : public ::testing::Test {
protected:
    void SetUp() override {
        // The counters outlive the fixture and would carry over from the test before.
        g_awakes = g_destroys = 0;
        // The position in this list is the build index that LoadSceneAsync takes.
        world.SetBuildList({"scenes/main.json", "scenes/level1.json", "broken"});
        world.SetSceneBuilder(BuildFromPath);
    }
    World world;
};

TEST_F(SceneLoading, LoadCompletesOnALaterFrameThenRunsCreationHooks) {
    auto op = world.LoadSceneAsync(1);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(world.sceneCount(), 0);
    bool completed = false;
    // Can be set after the request, since completion waits for a frame.
    op->completed = [&](engine::AsyncOperation& o) { completed = o.succeeded; };
    world.Frame(0.02f);
    ASSERT_TRUE(op->isDone);
    EXPECT_TRUE(completed);
    ASSERT_EQ(world.sceneCount(), 1);
    EXPECT_EQ(world.GetSceneAt(0)->buildIndex(), 1);
    // The name is the path without folder and extension: "scenes/level1.json" gives "level1".
    EXPECT_EQ(world.GetSceneAt(0)->name(), "level1");
    EXPECT_EQ(g_awakes, 1);
    // Counts the entries of the build list, loaded or not.
    EXPECT_EQ(world.sceneCountInBuildSettings(), 3);
}

TEST_F(SceneLoading, AdditiveLoadsAndUnloadDestroysOnlyThatScenesObjects) {
    world.LoadSceneAsync(0);
    // A second load adds to the first instead of replacing it.
    world.LoadSceneAsync(1);
    world.Frame(0.02f);
    ASSERT_EQ(world.sceneCount(), 2);
    Scene* level = world.GetSceneByBuildIndex(1);
    Ref<GameObject> levelObject = &level->object(0);

    auto op = world.UnloadSceneAsync(level);
    EXPECT_TRUE(levelObject) << "unloading completes later";
    world.Frame(0.02f);
    EXPECT_TRUE(op->isDone);
    EXPECT_FALSE(levelObject);
    EXPECT_EQ(world.sceneCount(), 1);
    // Each scene holds one Marker, so a count of 1 means the main scene's object was left alone.
    EXPECT_EQ(g_destroys, 1);
}

TEST_F(SceneLoading, PooledObjectMovedOutSurvivesTheUnload) {
    world.LoadSceneAsync(0);
    world.LoadSceneAsync(1);
    world.Frame(0.02f);
    Scene* main = world.GetSceneByBuildIndex(0);
    Scene* level = world.GetSceneByBuildIndex(1);
    GameObject* pooled = world.CreateObject("pooled", level);
    // Unloading goes by the scene an object is in at that time, not the one it was created in, so
    // moving it out first saves it.
    world.MoveGameObjectToScene(pooled, main);
    Ref<GameObject> ref = pooled;
    world.UnloadSceneAsync(level);
    world.Frame(0.02f);
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->scene(), main);
}

TEST_F(SceneLoading, BadBuildIndexAndFailedBuildReportFailureWithoutOpeningAScene) {
    // The list has three entries, so 7 is out of range. The request still returns an operation,
    // which finishes with succeeded false, so isDone alone does not mean a scene was opened.
    auto outside = world.LoadSceneAsync(7);
    auto broken = world.LoadSceneAsync(2);
    world.Frame(0.02f);
    EXPECT_TRUE(outside->isDone);
    EXPECT_FALSE(outside->succeeded);
    EXPECT_TRUE(broken->isDone);
    EXPECT_FALSE(broken->succeeded);
    EXPECT_EQ(world.sceneCount(), 0);
}

TEST_F(SceneLoading, ObjectMovedFromTheStagingSceneIsAwokenThere) {
    Scene* live = world.CreateScene("live");
    GameObject* staged = world.CreateObject("staged", &world.templateScene());
    staged->AddComponent<Marker>();
    EXPECT_EQ(g_awakes, 0) << "the template scene never runs hooks";
    // Awake runs within the move itself; no frame is needed.
    world.MoveGameObjectToScene(staged, live);
    EXPECT_EQ(g_awakes, 1);
}

}  // namespace
