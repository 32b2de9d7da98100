// A World with a tween manager and one object, stepped by exact binary frame times (at most
// 1/3 s: longer game-time frames are capped by Time::maximumDeltaTime).
#pragma once

#include "engine/core/time.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"

#include <gtest/gtest.h>

namespace engine {

class TweenTest : public ::testing::Test {
protected:
    TweenTest() {
        tweens = world.AddSystem(std::make_unique<TweenManager>(TweenCapacity{200, 75}));
        object = world.CreateObject("target");
    }
    void Frames(int count, float dt = 0.25f) {
        for (int i = 0; i < count; ++i) {
            world.Frame(dt);
        }
    }
    Transform& T() { return object->transform(); }

    World world;
    TweenManager* tweens = nullptr;
    GameObject* object = nullptr;
};

inline void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

}  // namespace engine
