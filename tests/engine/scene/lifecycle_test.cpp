/*
 * Checks when and in what order a World calls component hooks, how activation, re-enabling and
 * destruction change that, and how lookups and references behave. The recording components append
 * "tag.Hook" strings to one global list; a test builds objects, runs frames with a chosen delta
 * time and compares the list with the expected sequence. Clearing the list between phases limits a
 * comparison to the calls made since then. Delta times matter: a fixed step is 0.02 s, so a
 * shorter frame can pass without a FixedUpdate.
 */
#include "engine/core/time.h"
#include "engine/scene/world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Component;
using engine::GameObject;
using engine::Ref;
using engine::World;

// Shared by the recording components of different objects, so it shows the order between them and
// not just within one. It outlives the fixture, which is why SetUp empties it.
std::vector<std::string> g_calls;

// Overrides the one-off hooks as well as the per-frame ones, so an unexpected call shows up in a
// comparison just like a missing one.
struct Recorder : Component {
    std::string tag;
    explicit Recorder(std::string t = "r") : tag(std::move(t)) {}
    void Awake() override { g_calls.push_back(tag + ".Awake"); }
    void OnEnable() override { g_calls.push_back(tag + ".OnEnable"); }
    void Start() override { g_calls.push_back(tag + ".Start"); }
    void Update() override { g_calls.push_back(tag + ".Update"); }
    void LateUpdate() override { g_calls.push_back(tag + ".LateUpdate"); }
    void FixedUpdate() override { g_calls.push_back(tag + ".FixedUpdate"); }
    void OnDisable() override { g_calls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(tag + ".OnDestroy"); }
};

// Types with only some per-frame hooks: one through a base, one private, one with none.
struct UpdateOnly : Component {
    std::string tag;
    explicit UpdateOnly(std::string t) : tag(std::move(t)) {}
    void Update() override { g_calls.push_back(tag + ".Update"); }
};
struct UpdateViaBase : UpdateOnly {
    using UpdateOnly::UpdateOnly;
};
class PrivateLateUpdate : public Component {
    void LateUpdate() override { g_calls.push_back("p.LateUpdate"); }
};
struct NoFrameHooks : Component {};

// The mask covers per-frame hooks alone and is known at compile time. An override inherited from a
// base counts (UpdateViaBase), and so does a private one (PrivateLateUpdate), so access level must
// not hide a hook from the detection.
static_assert(engine::HooksOverriddenBy<NoFrameHooks>() == 0);
static_assert(engine::HooksOverriddenBy<UpdateViaBase>() == engine::kHookUpdate);
static_assert(engine::HooksOverriddenBy<PrivateLateUpdate>() == engine::kHookLateUpdate);
static_assert(engine::HooksOverriddenBy<Recorder>() == engine::kAllHooks);

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    World world;
};

TEST_F(Lifecycle, HooksRunInFrameOrder) {
    GameObject* o = world.CreateObject("o");
    o->AddComponent<Recorder>();
    // On an active object AddComponent runs Awake and OnEnable before it returns; no frame is
    // needed. Start waits for the first frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    g_calls.clear();
    // The fixed step comes before Start within a frame, so a component added before the first
    // frame misses that step. In the second frame Start is done and FixedUpdate leads the list.
    world.Frame(0.02f);  // exactly one fixed step
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Start", "r.Update", "r.LateUpdate"}))
        << "FixedUpdate waits for Start";
    g_calls.clear();
    world.Frame(0.02f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(Lifecycle, InactiveObjectIsAwokenOnFirstActivationAndParentsGateChildren) {
    GameObject* parent = world.CreateObject("parent");
    GameObject* child = world.CreateObject("child");
    child->transform().SetParent(&parent->transform());
    parent->SetActive(false);
    // The child's own flag is on, but its parent is off, so the new component gets neither Awake
    // nor OnEnable yet.
    child->AddComponent<Recorder>("c");
    EXPECT_TRUE(g_calls.empty());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());

    parent->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    g_calls.clear();
    // Awake belongs to the first activation alone; later toggles give just the OnDisable and
    // OnEnable pair. Start is absent because no frame has run.
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnDisable", "c.OnEnable"}));
}

TEST_F(Lifecycle, DisabledComponentGetsNoFrameHooks) {
    GameObject* o = world.CreateObject("o");
    auto* r = o->AddComponent<Recorder>();
    world.Frame(0.01f);
    g_calls.clear();
    r->SetEnabled(false);
    // The two 0.01 s frames add up to one 0.02 s step, so a FixedUpdate would be due here too if
    // the component were still enabled.
    world.Frame(0.01f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.OnDisable"}));
    EXPECT_FALSE(r->isActiveAndEnabled());
}

TEST_F(Lifecycle, FrameHooksKeepActivationOrderAcrossReEnablingAndDestruction) {
    GameObject* o = world.CreateObject("o");
    auto* a = o->AddComponent<UpdateOnly>("a");
    o->AddComponent<NoFrameHooks>();
    GameObject* doomed = world.CreateObject("doomed");
    // Sits on another object but is activated between "a" and "p": the order follows activation
    // across the world, not the grouping by object. The Update pass covers all objects before
    // LateUpdate starts.
    doomed->AddComponent<UpdateViaBase>("c");
    o->AddComponent<PrivateLateUpdate>();
    world.Frame(0.01f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Update", "c.Update", "p.LateUpdate"}));

    a->SetEnabled(false);
    a->SetEnabled(true);  // back at the end of the order
    g_calls.clear();
    world.Frame(0.01f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Update", "a.Update", "p.LateUpdate"}));

    world.Destroy(doomed);
    // The doomed object is removed at the end of this frame, so its calls are cleared away and the
    // next frame shows the survivors, still in their order.
    world.Frame(0.01f);
    g_calls.clear();
    world.Frame(0.01f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Update", "p.LateUpdate"}));
}

TEST_F(Lifecycle, DestructionIsDeferredToTheEndOfTheFrameAndTakesChildren) {
    GameObject* parent = world.CreateObject("parent");
    GameObject* child = world.CreateObject("child");
    child->transform().SetParent(&parent->transform());
    parent->AddComponent<Recorder>("p");
    child->AddComponent<Recorder>("c");
    // The raw pointers dangle once the objects are destroyed, so the checks after the frame go
    // through Ref, which turns false instead.
    Ref<GameObject> parentRef = parent;
    Ref<Recorder> childComponent = child->GetComponent<Recorder>();
    // Gets Start out of the way. Both frames together last 0.01 s, less than one fixed step, so no
    // FixedUpdate appears in the expected list.
    world.Frame(0.005f);
    g_calls.clear();

    world.Destroy(parent);
    EXPECT_TRUE(parentRef) << "still there until the end of the frame";
    world.Frame(0.005f);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childComponent);
    // The frame's hooks ran before destruction, then both sides were torn down.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Update", "c.Update", "p.LateUpdate",
                                                 "c.LateUpdate", "p.OnDisable", "c.OnDisable",
                                                 "p.OnDestroy", "c.OnDestroy"}));
    // Destroy was called on the parent alone, yet the child has left the scene with it.
    EXPECT_EQ(world.GetActiveScene()->objectCount(), 0u);
}

TEST_F(Lifecycle, DestroyingOneComponentKeepsItsObject) {
    GameObject* o = world.CreateObject("o");
    auto* r = o->AddComponent<Recorder>();
    Ref<Recorder> ref = r;
    world.Destroy(r);
    world.Frame(0.01f);
    // The component is gone after the frame while its object stays usable: the next line still
    // calls into it and finds no Recorder.
    EXPECT_FALSE(ref);
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(world.LiveComponentCount(), 0u);
}

TEST_F(Lifecycle, StaleRefNeverResolvesToANewObjectInTheSameSlot) {
    GameObject* a = world.CreateObject("a");
    Ref<GameObject> stale = a;
    // Destroys without waiting for a frame, so b can take over the place a had. The old Ref must
    // stay empty even then, while a new Ref to b resolves.
    world.DestroyImmediate(a);
    GameObject* b = world.CreateObject("b");
    EXPECT_FALSE(stale);
    EXPECT_EQ(Ref<GameObject>(b).Get(), b);
}

TEST_F(Lifecycle, FindsComponentsByTypeInChildrenParentsAndAcrossScenes) {
    GameObject* root = world.CreateObject("root");
    GameObject* child = world.CreateObject("child");
    child->transform().SetParent(&root->transform());
    auto* inChild = child->AddComponent<Recorder>("c");
    // Both searches include the object they start from: the child's "parent" search returns its
    // own component.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), inChild);
    EXPECT_EQ(child->GetComponentInParent<Recorder>(), inChild);
    // With a Recorder on both, each search stops at its starting object, so the nearest one wins
    // in either direction.
    auto* inRoot = root->AddComponent<Recorder>("p");
    EXPECT_EQ(child->GetComponentInParent<Recorder>(), inChild);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), inRoot);

    engine::Scene* other = world.CreateScene("other");
    world.CreateObject("elsewhere", other)->AddComponent<Recorder>("e");
    // Three Recorders exist: "c", "p" and "e". Switching the child off leaves "p" and "e" for the
    // default search, which covers both scenes; includeInactive brings "c" back.
    child->SetActive(false);
    std::vector<Recorder*> found;
    world.FindObjectsOfType(found);
    EXPECT_EQ(found.size(), 2u);
    found.clear();
    world.FindObjectsOfType(found, /*includeInactive=*/true);
    EXPECT_EQ(found.size(), 3u);
}

TEST_F(Lifecycle, FixedStepsFollowGameTimeAndAreBoundedAfterAStall) {
    struct Counter : Component {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto* c = world.CreateObject("o")->AddComponent<Counter>();
    // A component gets no FixedUpdate before Start, so this empty frame comes first and the next
    // one counts all its steps: 0.1 / 0.02 = 5.
    world.Frame(0.0f);  // Start
    world.Frame(0.1f);
    EXPECT_EQ(c->steps, 5);
    engine::Time::SetTimeScale(0.5f);
    // Scaled time is 0.1 * 0.5 = 0.05 s: two steps use 0.04 s and 0.01 s stays for the next frame,
    // taking the count from 5 to 7.
    world.Frame(0.1f);
    EXPECT_EQ(c->steps, 7) << "0.05 s of game time is 2 steps, the rest carries over";
    engine::Time::SetTimeScale(1.0f);
    c->steps = 0;
    world.Frame(10.0f);  // a stall: game time advances by the maximum step only
    // Ten seconds unbounded would be 500 steps. The limit applies to the frame's delta time, and
    // the remainder from the frame before may add to it.
    EXPECT_LE(c->steps, 17);
    EXPECT_NEAR(engine::Time::deltaTime(), engine::Time::maximumDeltaTime(), 1e-6f);
    // A negative scale is ignored and the previous value of 1 stays.
    engine::Time::SetTimeScale(-1.0f);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
