/*
 * Drives an Animator frame by frame through the AnimWorld fixture and checks what can be observed:
 * current state, parameters, clip events, behaviour callbacks and bone rotations. A typical test
 * sets a parameter or calls Play, steps time with Frames, then asks for the state info. Parameters
 * act on the next frame, whereas Play switches at once. TestRecorder is registered by name before
 * the tests run and reports through the shared Calls() list. Many frame counts are chosen to land
 * just before or just after a clip's end or event, so they depend on the 20 ms frame.
 */
#include "anim_test_support.h"

#include "tests/support/alloc_counter.h"

namespace {

using animtest::AnimWorld;
using animtest::Calls;
using animtest::Parse;
using engine::Animator;

// Enter tests the plain state name and exit the layer-qualified one, so both forms that IsName
// accepts are exercised. A failed match is recorded as "?" and shows up when the Calls() list is
// compared.
struct TestRecorder : engine::StateMachineBehaviour {
    void OnStateEnter(Animator&, const engine::AnimatorStateInfo& s, int layer) override {
        Calls().push_back("enter " + std::string(s.IsName("Attack") ? "Attack" : "?") + " " +
                          std::to_string(layer));
    }
    void OnStateUpdate(Animator&, const engine::AnimatorStateInfo&, int) override { ++updates; }
    void OnStateExit(Animator&, const engine::AnimatorStateInfo& s, int) override {
        Calls().push_back("exit " + std::string(s.IsName("Base.Attack") ? "Attack" : "?"));
    }
    int updates = 0;
};

// Registration happens while this file's statics are initialised, so the factory is known by the
// time a test builds a controller that names TestRecorder.
const bool g_registered = [] {
    engine::RegisterStateMachineBehaviour("TestRecorder", [](const nlohmann::json&, std::string&) {
        return std::make_unique<TestRecorder>();
    });
    return true;
}();

TEST(AnimatorHash, IsStableFnv1a) {
    // The literal pins the algorithm: comparing two calls with each other would still pass if the
    // hash changed. The value is negative because StringToHash returns a signed integer.
    EXPECT_EQ(Animator::StringToHash("Attack"), -1951845603);
    static_assert(engine::StringHash("Run") == engine::StringHash("Run"));
    EXPECT_NE(Animator::StringToHash("Run"), Animator::StringToHash("run"));
}

TEST_F(AnimWorld, TriggerFiresItsTransitionOnceThenResets) {
    ASSERT_TRUE(g_registered);
    EXPECT_TRUE(InState("Idle"));
    animator->SetTrigger("Attack");
    // A pending trigger reads as true through GetBool until a transition uses it up.
    EXPECT_TRUE(animator->GetBool(Animator::StringToHash("Attack")));
    Frames(1);
    EXPECT_TRUE(InState("Attack"));
    EXPECT_FALSE(animator->GetBool(Animator::StringToHash("Attack"))) << "consumed";
    const float t = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    Frames(1);
    EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, t)
        << "the any-state transition does not restart its own state";
}

TEST_F(AnimWorld, ExitTimeEndsTheAttackAndFollowsItsSpeedParameter) {
    const struct {
        float atkSpeed;
        // At speed 1 the clip lasts 0.5 s: 24 frames are 0.48 s, and three more make 0.54 s. At
        // speed 2 it lasts 0.25 s: 11 frames are 0.22 s, and 14 are 0.28 s.
        int framesStill;  // 20 ms frames after which it is still attacking
    } cases[] = {{1.0f, 24}, {2.0f, 11}};
    for (const auto& c : cases) {
        animator->SetFloat("AtkSpeed", c.atkSpeed);
        animator->SetTrigger("Attack");
        Frames(1);
        ASSERT_TRUE(InState("Attack"));
        EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).length, 0.5f / c.atkSpeed, 1e-5f);
        // One less, because the frame that entered the state already counts.
        Frames(c.framesStill - 1);
        EXPECT_TRUE(InState("Attack")) << c.atkSpeed;
        Frames(3);
        EXPECT_TRUE(InState("Idle")) << c.atkSpeed;
    }
}

TEST_F(AnimWorld, EventsFireOnceAtTheirTimeWhateverTheFrameLength) {
    animator->SetTrigger("Attack");
    // A 1 ms frame takes the transition with almost no clip time spent, so the frames that follow
    // measure the attack nearly from its start.
    Frames(1, 0.001f);
    Frames(9);  // 0.18 s in
    EXPECT_EQ(events->attackFrames, 0);
    Frames(2);
    EXPECT_EQ(events->attackFrames, 1);

    animator->Play("Attack");
    Frames(1, 0.3f);  // one long frame over the event
    EXPECT_EQ(events->attackFrames, 2);
    // About 0.45 s in, still inside the 0.5 s clip, so the event already passed must not fire
    // again.
    Frames(1, 0.15f);
    EXPECT_EQ(events->attackFrames, 2);

    animator->Play("Idle");  // looping, event mid-cycle at 1 s
    Frames(1, 0.3f);
    Frames(1, 0.3f);
    EXPECT_EQ(events->breaths, 0);
    // The two frames above reach 0.6 s, short of the event; these two reach 1.2 s and cross it
    // once.
    world.Frame(0.3f);
    world.Frame(0.3f);
    EXPECT_EQ(events->breaths, 1);
    animator->Advance(7.0f);  // several cycles in one step: still once
    EXPECT_EQ(events->breaths, 2);
}

TEST_F(AnimWorld, BehavioursSeeEnterUpdateAndExit) {
    auto* recorder = animator->GetBehaviour<TestRecorder>();
    ASSERT_NE(recorder, nullptr);
    animator->SetTrigger("Attack");
    Frames(1);
    // Comparing the whole list also catches extra or repeated callbacks, and needs Calls() to be
    // empty when the test starts.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"enter Attack 0"}));
    Frames(30);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"enter Attack 0", "exit Attack"}));
    // At 20 ms a frame, a 0.5 s attack gives about 25 updates, so the bound leaves some slack.
    EXPECT_GT(recorder->updates, 20);
}

TEST_F(AnimWorld, PlaySwitchesAtOnceAndUnknownStatesChangeNothing) {
    animator->Play("Die");
    EXPECT_TRUE(InState("Die"));
    EXPECT_TRUE(InState("Base.Die"));
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    // The third argument is a normalised start time: 0.5 begins halfway through the clip, whatever
    // its length.
    animator->Play("Attack", 0, 0.5f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    animator->Play("Nowhere");
    EXPECT_TRUE(InState("Attack"));
    // With layer -1 the state is looked up by name across layers; Hold is found on layer 1, not on
    // the base layer.
    animator->Play("Hold", -1);
    EXPECT_TRUE(InState("Hold", 1));
}

TEST_F(AnimWorld, BoolTransitionsCrossFadeForTheirDuration) {
    animator->SetBool("Run", true);
    // The first frame only starts the fade, with Run as the next state. Six more, 0.12 s, must be
    // enough to finish it and make Run current.
    Frames(1);
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Run"));
    Frames(6);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(InState("Run"));
    animator->SetBool("Run", false);
    Frames(7);
    EXPECT_TRUE(InState("Idle"));
}

// The threshold is 2 in each row, so the rows with value 2 show that greater and less are strict.
// The if and ifNot modes look only at whether the value is non-zero: 1 passes if although it is
// below the threshold.
TEST(AnimatorConditions, ModesCompareWithTheirThreshold) {
    const struct {
        const char* mode;
        float value;
        bool taken;
    } cases[] = {{"greater", 3, true},  {"greater", 2, false},  {"less", 1, true},
                 {"less", 2, false},    {"equals", 2, true},    {"equals", 3, false},
                 {"notEqual", 3, true}, {"notEqual", 2, false}, {"if", 1, true},
                 {"ifNot", 1, false}};
    for (const auto& c : cases) {
        engine::World world;
        world.AddSystem(std::make_unique<engine::AnimationSystem>());
        // The mode is spliced into the JSON between two raw strings. Duration 0 matters: with a
        // fade, B would still be the next state after one frame, not the current one.
        const std::string text =
            std::string(R"({"name": "c", "parameters": [{"name": "V", "type": "int"}],
            "layers": [{"name": "L", "states": [{"name": "A"}, {"name": "B"}],
            "transitions": [{"from": "A", "to": "B", "duration": 0, "conditions": [
              {"parameter": "V", "mode": ")") +
            c.mode + R"(", "threshold": 2}]}]}]})";
        auto* a = world.CreateObject("o")->AddComponent<Animator>();
        a->SetController(Parse(text.c_str()));
        a->SetInteger("V", int(c.value));
        world.Frame(0.02f);
        EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).IsName("B"), c.taken)
            << c.mode << " " << c.value;
    }
}

TEST_F(AnimWorld, PosesMoveNamedBonesAndLayersMaskThem) {
    const glm::quat rest = Bone("ArmL").localRotation();
    animator->Play("Attack", 0, 0.3f);
    Frames(1);
    // Euler angles are read here in the 0 to 360 range, so a turn of -60 degrees appears as 300.
    // Together the two checks place the arm's pitch between -180 and -60.
    EXPECT_LT(Bone("ArmR").localEulerAngles().x, 360.0f - 60.0f) << "wound up";
    EXPECT_GT(Bone("ArmR").localEulerAngles().x, 180.0f);
    // A quaternion and its negation are the same rotation, hence the absolute value: 1 means the
    // arm has not turned.
    EXPECT_NEAR(std::abs(glm::dot(Bone("ArmL").localRotation(), rest)), 1.0f, 1e-5f)
        << "the attack moves the right arm only";

    animator->Play("Die", 0, 1.0f);
    Frames(1);
    EXPECT_NEAR(Bone("Body").localEulerAngles().x, 90.0f, 0.5f);
    EXPECT_NEAR(Bone("LegL").localEulerAngles().x, 0.0f, 0.01f);
    animator->SetLayerWeight(1, 1.0f);  // arms layer: the jump pose, arms only
    Frames(1);
    EXPECT_NEAR(Bone("ArmL").localEulerAngles().x, 360.0f - 70.0f, 0.5f);
    EXPECT_NEAR(Bone("Body").localEulerAngles().x, 90.0f, 0.5f) << "outside the mask";
    EXPECT_NEAR(Bone("LegL").localEulerAngles().x, 0.0f, 0.01f) << "outside the mask";
}

TEST_F(AnimWorld, ControllerSwapStartsTheNewControllerFromItsDefaults) {
    animator->SetBool("Run", true);
    Frames(10);
    ASSERT_TRUE(InState("Run"));
    // Ready is listed second, so starting there proves that defaultState is used and not simply
    // the first state. Run exists in both controllers, so its false value shows that parameter
    // values are not carried over.
    auto firstPerson = Parse(R"({"name": "FirstPerson",
        "parameters": [{"name": "Run", "type": "bool"}, {"name": "Attack", "type": "trigger"}],
        "layers": [{"name": "Arms", "defaultState": "Ready", "states": [
          {"name": "Swing", "length": 0.3, "loop": false, "pose": "attack"},
          {"name": "Ready", "length": 1, "pose": "idle"}],
        "transitions": [{"from": "any", "to": "Swing", "duration": 0,
                         "conditions": [{"parameter": "Attack", "mode": "if"}]}]}]})");
    animator->SetController(firstPerson);
    EXPECT_EQ(animator->layerCount(), 1);
    EXPECT_TRUE(InState("Ready"));
    EXPECT_FALSE(animator->GetBool(Animator::StringToHash("Run")));
    animator->SetTrigger("Attack");
    Frames(1);
    EXPECT_TRUE(InState("Swing"));
}

TEST_F(AnimWorld, DisabledOrCulledAnimatorsStandStill) {
    animator->SetEnabled(false);
    Frames(10);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    animator->SetEnabled(true);
    animator->SetCullingMode(engine::AnimatorCullingMode::CullCompletely);
    animator->SetVisible(false);
    Frames(10);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    // Unlike CullCompletely, this mode lets state time advance while the object is unseen and
    // skips only the writing of bones.
    animator->SetCullingMode(engine::AnimatorCullingMode::CullUpdateTransforms);
    const glm::vec3 body = Bone("Body").localPosition();
    Frames(10);
    EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    EXPECT_EQ(Bone("Body").localPosition(), body) << "bones are left alone while unseen";
}

TEST_F(AnimWorld, UpdatesAllocateNothing) {
    // Five triggers with one enter and one exit each make about ten entries, so the list never has
    // to grow inside the measured loop.
    Calls().reserve(64);  // the recording behaviour's own list
    Frames(2);
    testsupport::AllocationScope scope;
    for (int i = 0; i < 200; ++i) {
        if (i % 40 == 0) {
            animator->SetTrigger(Animator::StringToHash("Attack"));
        }
        // Run flips every 20 frames, off for 0 to 19 and on for 20 to 39, so fades are measured as
        // well as attacks.
        animator->SetBool(Animator::StringToHash("Run"), (i / 20) % 2 == 1);
        world.Frame(0.02f);
    }
    EXPECT_EQ(scope.Count(), 0);
    // Guards against an empty success: of the five attacks triggered, at least four must have
    // reached their event.
    EXPECT_GT(events->attackFrames, 3);
}

}  // namespace
