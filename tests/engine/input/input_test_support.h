// A World with an Input system and a scripted source, stepping one frame at a time.
#pragma once

#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/scene/world.h"

#include <gtest/gtest.h>

#include <memory>

namespace inputtest {

class InputWorld : public ::testing::Test {
protected:
    InputWorld() : input(world.AddSystem(std::make_unique<engine::Input>())), script(*input) {}
    void Frame(float dt = 0.02f) { world.Frame(dt); }

    engine::World world;
    engine::Input* input;
    engine::ScriptedInput script;
};

}  // namespace inputtest
