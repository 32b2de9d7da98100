/*
 * Runs a small animator controller, written as JSON, whose Idle state carries an AutoRandomValue,
 * and checks when the behaviour writes its parameter and fires its trigger. The fixture builds the
 * world, the parsed controller and one animator; the tests then advance frames of 1/60 s and read
 * the animator's parameters and current state.
 */
#include "game/common/auto_random_value.h"

#include "engine/anim/animation_system.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/random.h"
#include "engine/scene/world.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace brakko {
namespace {

// Idle (2 s) carries the behaviour: at half its length it picks Variant in 1..3 and fires Taunt.
const char* kController = R"({"name": "c",
  "parameters": [{"name": "Variant", "type": "int"}, {"name": "Taunt", "type": "trigger"}],
  "layers": [{"name": "L", "defaultState": "Idle", "states": [
    {"name": "Idle", "length": 2, "behaviours": [{"type": "AutoRandomValue", "fields": {
      "valueParameter": "Variant", "minValue": 1, "maxValue": 3, "stopValue": 9,
      "transitionParameter": "Taunt", "percentCompleteBeforeCallTrigger": 0.5}}]},
    {"name": "Taunt", "length": 1, "loop": false}],
  "transitions": [{"from": "Idle", "to": "Taunt", "duration": 0,
                   "conditions": [{"parameter": "Taunt", "mode": "if"}]}]}]})";

class AutoRandomValueTest : public ::testing::Test {
protected:
    // The behaviour type is registered before the controller is parsed, because the JSON refers to
    // it by name. A failed ASSERT here also keeps the test body from running.
    void SetUp() override {
        engine::RegisterStateMachineBehaviour("AutoRandomValue", &AutoRandomValue::FromFields);
        world_.AddSystem(std::make_unique<engine::AnimationSystem>());
        auto controller = std::make_shared<engine::AnimatorController>();
        std::string error;
        ASSERT_TRUE(engine::AnimatorController::FromJson(nlohmann::json::parse(kController),
                                                         *controller, error))
            << error;
        animator_ = world_.CreateObject("rig")->AddComponent<engine::Animator>();
        animator_->SetController(controller);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world_.Frame(1.0f / 60.0f);
        }
    }
    engine::World world_;
    engine::Animator* animator_ = nullptr;
};

TEST_F(AutoRandomValueTest, PicksAValueInRangeAndFiresItsTriggerPartWayThrough) {
    engine::Random::Seed(5);
    // Idle lasts 2 s and the pick is due at half of it, which is 60 frames. Fifty frames reach
    // about 0.83 s, so Variant still has its initial 0, a value outside 1..3.
    Frames(50);  // under a second: not yet
    EXPECT_EQ(animator_->GetInteger(engine::Animator::StringToHash("Variant")), 0);
    // Seventy frames in all, about 1.17 s: past the pick, and well inside the 1 s Taunt state that
    // the trigger enters without a blend.
    Frames(20);
    const int v = animator_->GetInteger(engine::Animator::StringToHash("Variant"));
    EXPECT_GE(v, 1);
    EXPECT_LE(v, 3);
    EXPECT_TRUE(animator_->GetCurrentAnimatorStateInfo(0).IsName("Taunt"));
}

TEST_F(AutoRandomValueTest, TheStopValueHoldsTheParameter) {
    // 9 is the stopValue and lies outside 1..3, so a pick could not leave it there by chance. The
    // trigger is held back too, which is why the state stays Idle.
    animator_->SetInteger("Variant", 9);
    Frames(70);
    EXPECT_EQ(animator_->GetInteger(engine::Animator::StringToHash("Variant")), 9);
    EXPECT_TRUE(animator_->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(AutoRandomValueTest, DisablingTheAnimatorStopsThePickAndEnablingAllowsItAgain) {
    AutoRandomValue* behaviour = animator_->GetBehaviour<AutoRandomValue>();
    ASSERT_NE(behaviour, nullptr);
    Frames(30);
    animator_->SetEnabled(false);
    EXPECT_TRUE(behaviour->shouldStop);
    animator_->SetEnabled(true);
    EXPECT_FALSE(behaviour->shouldStop);
    // These 40 frames alone are only 0.67 s, short of the 1 s mark. The pick comes because the 30
    // frames before the disable still count.
    Frames(40);  // past the half of Idle
    EXPECT_NE(animator_->GetInteger(engine::Animator::StringToHash("Variant")), 0)
        << "the pick goes ahead once enabled again";
}

TEST_F(AutoRandomValueTest, BadFieldsAreRefusedWithTheirName) {
    std::string error;
    EXPECT_EQ(AutoRandomValue::FromFields(nlohmann::json::parse(R"({"minValue": "one"})"), error),
              nullptr);
    EXPECT_NE(error.find("minValue"), std::string::npos);
}

}  // namespace
}  // namespace brakko
