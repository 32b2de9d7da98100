// A World with an AnimationSystem, a character-like rig and the controller it plays.
#pragma once

#include "engine/anim/animation_event_receiver.h"
#include "engine/anim/animation_system.h"
#include "engine/anim/animator.h"
#include "engine/scene/world.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace animtest {

// Attack lasts 0.5 s with its event at 0.2 s, so at AtkSpeed 1 and steps of 0.02 s the event is
// due after about 10 frames and the end after about 25. Idle's event is given as a share of its
// length: 0.5 of 2 s is 1 s. No transition leads to Die, and the Arms layer starts at weight 0.
// The mask names must match the bones AnimWorld creates.
inline const char* kCharacterController = R"({
  "name": "Character",
  "parameters": [
    {"name": "Attack", "type": "trigger"},
    {"name": "Run", "type": "bool"},
    {"name": "AtkSpeed", "type": "float", "default": 1},
    {"name": "AttackValue", "type": "int", "default": 4}
  ],
  "layers": [
    {"name": "Base", "defaultState": "Idle", "states": [
      {"name": "Idle", "length": 2, "pose": "idle",
       "events": [{"normalizedTime": 0.5, "function": "Breath"}]},
      {"name": "Run", "length": 0.8, "pose": "run"},
      {"name": "Attack", "clip": "weapon_Attack", "length": 0.5, "loop": false,
       "pose": "attack", "speedParameter": "AtkSpeed",
       "events": [{"time": 0.2, "function": "OnAttackFrame"}],
       "behaviours": [{"type": "TestRecorder"}]},
      {"name": "Die", "length": 1, "loop": false, "pose": "die"}
    ], "transitions": [
      {"from": "any", "to": "Attack", "duration": 0,
       "conditions": [{"parameter": "Attack", "mode": "if"}]},
      {"from": "Idle", "to": "Run", "duration": 0.1,
       "conditions": [{"parameter": "Run", "mode": "if"}]},
      {"from": "Run", "to": "Idle", "duration": 0.1,
       "conditions": [{"parameter": "Run", "mode": "ifNot"}]},
      {"from": "Attack", "to": "Idle", "exitTime": 1.0, "duration": 0}
    ]},
    {"name": "Arms", "weight": 0, "mask": ["ArmL", "ArmR"], "states": [
      {"name": "Hold", "length": 1, "pose": "jump"}
    ]}
  ]
})";

// EXPECT rather than ASSERT, because ASSERT needs a function returning void. A controller that
// fails to load is therefore still returned, with the test marked failed; text that is not JSON
// throws in parse.
inline std::shared_ptr<engine::AnimatorController> Parse(const char* text) {
    auto c = std::make_shared<engine::AnimatorController>();
    std::string error;
    EXPECT_TRUE(engine::AnimatorController::FromJson(nlohmann::json::parse(text), *c, error))
        << error;
    return c;
}

// Calls of the test's behaviours and receivers, in order.
inline std::vector<std::string>& Calls() {
    // One list for the whole test program, so entries outlive a test until AnimWorld's constructor
    // clears them.
    static std::vector<std::string> calls;
    return calls;
}

struct EventCounter : engine::Component, engine::AnimationEventReceiver {
    int attackFrames = 0;
    int breaths = 0;
    void OnAnimationEvent(std::string_view function) override {
        // The comparison adds 1 or 0. The names must match the event functions in
        // kCharacterController; others are ignored.
        attackFrames += function == "OnAttackFrame";
        breaths += function == "Breath";
    }
};

class AnimWorld : public ::testing::Test {
protected:
    AnimWorld() {
        world.AddSystem(std::make_unique<engine::AnimationSystem>());
        character = world.CreateObject("Character");
        model = world.CreateObject("Model");
        model->transform().SetParent(&character->transform());
        for (const char* bone : {"Body", "Head", "ArmL", "ArmR", "LegL", "LegR"}) {
            engine::GameObject* b = world.CreateObject(bone);
            b->transform().SetParent(&model->transform(), false);
        }
        events = character->AddComponent<EventCounter>();
        animator = character->AddComponent<engine::Animator>();
        animator->SetController(Parse(kCharacterController));
        // Cleared last, so calls recorded while the rig was being built are dropped along with
        // those of earlier tests.
        Calls().clear();
    }
    // At the default step, 50 frames make one second.
    void Frames(int count, float dt = 0.02f) {
        for (int i = 0; i < count; ++i) {
            world.Frame(dt);
        }
    }
    bool InState(const char* name, int layer = 0) const {
        return animator->GetCurrentAnimatorStateInfo(layer).IsName(name);
    }
    // The path starts at the character, so "ArmL" is looked up as "Model/ArmL". The result is
    // dereferenced unchecked: pass only names from the constructor's bone list.
    engine::Transform& Bone(const char* name) {
        return *character->transform().Find(std::string("Model/") + name);
    }

    engine::World world;
    // These point at objects made in `world` by the constructor; gtest builds a new fixture for
    // each test, so no rig is shared.
    engine::GameObject* character;
    engine::GameObject* model;
    EventCounter* events;
    engine::Animator* animator;
};

}  // namespace animtest
