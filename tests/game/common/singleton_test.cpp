/*
 * Checks how a Singleton type finds, creates, records and drops its one instance. Instance()
 * answers from the record, then from a search of the world, then from a resource fetched through
 * an installed loader, and gives null when none of these works. The record belongs to the type and
 * outlives a test's World, so the fixture clears it before each test and removes the loader
 * afterwards. Destruction is marked at once but completed by a world frame, which is why many
 * checks come in pairs around Frame.
 */
#include "game/common/singleton.h"

#include "engine/scene/world.h"
#include "tests/game/log_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brakko {
namespace test_types {
// Has no SingletonAttribute specialisation, unlike Made and Kept, so its tests rely on instances
// placed in the world.
struct Plain : Singleton<Plain> {};
struct Made : Singleton<Made> {};
struct Kept : Singleton<Kept> {
    int awakes = 0;
    void OnAwake() override { ++awakes; }
};
// Looks its singleton up while a scene is still being activated.
struct Asker : engine::Component {
    // Keeps the answer given at this moment, so the test can later compare it with the instance
    // that survived.
    void Awake() override { found = Plain::Instance(); }
    Plain* found = nullptr;
};
}  // namespace test_types

// A specialisation has to be declared before the first use that would instantiate the general
// template for the same type, so these stand ahead of the tests.
template <>
struct SingletonAttribute<test_types::Made> {
    static constexpr std::string_view Name = "templates/made";
    static constexpr bool IsDontDestroy = false;
};
template <>
struct SingletonAttribute<test_types::Kept> {
    static constexpr std::string_view Name = "templates/kept";
    static constexpr bool IsDontDestroy = true;
};

namespace {

using engine::GameObject;
using engine::World;
using test_types::Asker;
using test_types::Kept;
using test_types::Made;
using test_types::Plain;

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without this, a record left by an earlier test could point into a World that no longer
        // exists.
        Plain::SetInstance(nullptr);
        Made::SetInstance(nullptr);
        Kept::SetInstance(nullptr);
    }
    // The loader captures the fixture's this pointer, so it must not stay installed once the
    // fixture is gone.
    void TearDown() override { SetSingletonResourceLoader(nullptr); }

    // A loader that builds a fresh object with `C` for the paths it knows.
    template <class C>
    void InstallLoader(std::string path, bool withComponent = true) {
        // The path is captured by value because the parameter ends with InstallLoader while the
        // loader lives on. Each request is noted, matching or not, so tests can count the loads.
        SetSingletonResourceLoader([this, path, withComponent](std::string_view asked) {
            loads.push_back(std::string(asked));
            if (asked != path) {
                // The cast gives both return statements the type GameObject*; a bare nullptr would
                // make the lambda's deduced return type conflict.
                return static_cast<GameObject*>(nullptr);
            }
            GameObject* o = world.CreateObject("clone");
            if (withComponent) {
                o->AddComponent<C>();
            }
            return o;
        });
    }

    World world;
    std::vector<std::string> loads;
};

TEST_F(SingletonTest, NothingFoundAndNoResourceGivesNullAndSearchesAgainLater) {
    EXPECT_EQ(Plain::Instance(), nullptr);
    EXPECT_FALSE(Plain::Instantiated());

    Plain* p = world.CreateObject("p")->AddComponent<Plain>();
    EXPECT_EQ(Plain::Instance(), p) << "the empty answer was not remembered";
    EXPECT_TRUE(Plain::Instantiated());
}

TEST_F(SingletonTest, SecondOneAwakingDestroysItsOwnObject) {
    Plain* first = world.CreateObject("first")->AddComponent<Plain>();
    GameObject* second = world.CreateObject("second");
    second->AddComponent<Plain>();
    // A Ref reads as false once its object is destroyed, so it can be checked after the frame,
    // when the raw pointer must no longer be used.
    engine::Ref<GameObject> secondRef = second;
    EXPECT_FALSE(first->isDestroy());
    EXPECT_TRUE(second->GetComponent<Plain>()->isDestroy());
    EXPECT_EQ(Plain::Instance(), first) << "the doomed one is out of every search at once";

    world.Frame(0.02f);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(Plain::Instance(), first);
    EXPECT_TRUE(Plain::Instantiated()) << "a duplicate dying leaves the instance recorded";
}

TEST_F(SingletonTest, DuplicateSharingTheObjectOfTheKeptOneTakesOnlyItself) {
    // The kept instance sits on a child of the duplicate's object. Destroying that whole object
    // would take the kept one with it, so just the duplicate component may go.
    GameObject* parent = world.CreateObject("parent");
    GameObject* child = world.CreateObject("child");
    child->transform().SetParent(&parent->transform());
    Plain* kept = child->AddComponent<Plain>();
    Plain* duplicate = parent->AddComponent<Plain>();
    EXPECT_TRUE(duplicate->isDestroy());
    world.Frame(0.02f);
    EXPECT_EQ(parent->GetComponent<Plain>(), nullptr);
    EXPECT_EQ(Plain::Instance(), kept);
}

TEST_F(SingletonTest, InstanceDuringASceneLoadKeepsTheFirstAndDestroysTheRest) {
    world.SetBuildList({"level"});
    std::vector<engine::Ref<GameObject>> holders;
    world.SetSceneBuilder([&](engine::Scene& scene) {
        // The asker is created ahead of the three holders and looks the singleton up from its own
        // Awake. It must get the one on holders[0], and that same one must still be the instance
        // after the other two are destroyed.
        world.CreateObject("asker", &scene)->AddComponent<Asker>();
        for (const char* name : {"a", "b", "c"}) {
            GameObject* o = world.CreateObject(name, &scene);
            o->AddComponent<Plain>();
            holders.push_back(o);
        }
        return true;
    });
    world.LoadSceneAsync(0);
    world.Frame(0.02f);
    Asker* asker = world.FindObjectOfType<Asker>();
    ASSERT_NE(asker, nullptr);
    EXPECT_EQ(asker->found, holders[0]->GetComponent<Plain>());
    EXPECT_FALSE(holders[0]->GetComponent<Plain>()->isDestroy());
    EXPECT_TRUE(holders[0]) << "kept";
    EXPECT_FALSE(holders[1]) << "destroyed";
    EXPECT_FALSE(holders[2]) << "destroyed";
    EXPECT_EQ(Plain::Instance(), asker->found);
}

TEST_F(SingletonTest, DestroyingTheInstanceClearsInstantiated) {
    GameObject* o = world.CreateObject("p");
    o->AddComponent<Plain>();
    ASSERT_NE(Plain::Instance(), nullptr);
    // The object is only marked here; the record is checked after the frame has carried the
    // destruction out.
    world.Destroy(o);
    world.Frame(0.02f);
    EXPECT_FALSE(Plain::Instantiated());
    EXPECT_EQ(Plain::Instance(), nullptr);
}

TEST_F(SingletonTest, WriteRecordsTheValueAndInstantiatedFollowsIt) {
    Plain* a = world.CreateObject("a")->AddComponent<Plain>();
    Plain::SetInstance(a);
    EXPECT_TRUE(Plain::Instantiated());
    // Clears the record while the component lives on, so Instantiated turns false until the next
    // Instance() finds the same component again.
    Plain::SetInstance(nullptr);
    EXPECT_FALSE(Plain::Instantiated());
    EXPECT_EQ(Plain::Instance(), a) << "a cleared record searches again";
}

TEST_F(SingletonTest, MissingObjectIsMadeFromItsResourceAndNamedAfterTheType) {
    InstallLoader<Made>("templates/made");
    Made* made = Made::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(loads, (std::vector<std::string>{"templates/made"}));
    // The loader named the object "clone", so this name was given by the singleton code after
    // loading.
    EXPECT_EQ(made->gameObject().name(), "Made");
    EXPECT_TRUE(Made::Instantiated());
    EXPECT_EQ(made->gameObject().scene(), world.GetActiveScene()) << "not kept across scenes";
    EXPECT_EQ(Made::Instance(), made);
    EXPECT_EQ(loads.size(), 1u) << "made once";
}

TEST_F(SingletonTest, DontDestroyAttributeKeepsTheInstanceAcrossScenes) {
    InstallLoader<Kept>("templates/kept");
    Kept* made = Kept::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().scene()->name(), "DontDestroyOnLoad");
    // One awake in total: moving the object to the kept scene does not run OnAwake again.
    EXPECT_EQ(made->awakes, 1);

    // A found one is kept across scenes too.
    Kept::SetInstance(nullptr);
    world.DestroyImmediate(&made->gameObject());
    Kept* placed = world.CreateObject("placed")->AddComponent<Kept>();
    EXPECT_EQ(Kept::Instance(), placed);
    EXPECT_EQ(placed->gameObject().scene()->name(), "DontDestroyOnLoad");
}

TEST_F(SingletonTest, ResourceMissingOrWithoutTheComponentGivesNull) {
    EXPECT_EQ(Made::Instance(), nullptr) << "no loader installed";

    // The loader now answers, but for a different path, so the request for "templates/made" gets
    // null.
    InstallLoader<Made>("templates/other");
    EXPECT_EQ(Made::Instance(), nullptr);

    // Created after the two lookups above, so the exact comparison below covers just the lines of
    // the third one.
    brakko::test::LogCapture log;
    InstallLoader<Made>("templates/made", /*withComponent=*/false);
    EXPECT_EQ(Made::Instance(), nullptr);
    EXPECT_FALSE(Made::Instantiated());
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "error:Singleton: resource 'templates/made' has no Made component; "
                             "no instance was made"}));
}

}  // namespace
}  // namespace brakko
