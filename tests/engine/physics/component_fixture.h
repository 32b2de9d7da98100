// A World with a PhysicsSystem and a 40 m floor (top at y = 0) for the component tests, plus a
// component that records the trigger hooks its object receives.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_colliders.h"
#include "engine/scene/world.h"

namespace physics_test {

using namespace engine;

// Appends "<object> enter <other>" / "<object> exit <other>".
struct TriggerLog : Component {
    std::vector<std::string>* log = nullptr;
    explicit TriggerLog(std::vector<std::string>* l) : log(l) {}
    void OnTriggerEnter(Collider& other) override {
        log->push_back(gameObject().name() + " enter " + other.gameObject().name());
    }
    void OnTriggerExit(Collider& other) override {
        log->push_back(gameObject().name() + " exit " + other.gameObject().name());
    }
};

class ComponentWorld : public ::testing::Test {
protected:
    ComponentWorld() {
        SetStderrLogEnabled(false);
        world.CreateScene("Test");
        physics = world.AddSystem(std::make_unique<PhysicsSystem>());
        GameObject* floor = world.CreateObject("Floor");
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
    }
    ~ComponentWorld() override { SetStderrLogEnabled(true); }

    GameObject* Box(const char* name, glm::vec3 position, glm::vec3 size, bool trigger = false) {
        GameObject* o = world.CreateObject(name);
        o->transform().SetPosition(position);
        auto* box = o->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return o;
    }
    // Frames of one physics step each.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            world.Frame(0.02f);
        }
    }

    std::vector<std::string> log;  // outlives the world: teardown still reports exits
    World world;
    PhysicsSystem* physics = nullptr;
};

}  // namespace physics_test
