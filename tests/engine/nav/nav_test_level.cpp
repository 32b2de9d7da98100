#include "tests/engine/nav/nav_test_level.h"

#include "engine/core/log.h"

namespace navtest {

Level MakeLevel() {
    Level level;
    // Wound clockwise seen from above, so the floor faces up.
    level.vertices = {{-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10}};
    level.indices = {0, 1, 2, 0, 2, 3};
    level.boxes = {
        {{0.0f, 1.5f, -2.0f}, {0.25f, 1.5f, 8.0f}, 0.0f},   // the wall, z -10..6
        {{5.0f, 0.75f, -5.0f}, {1.0f, 0.75f, 1.0f}, 0.0f},  // the crate
    };
    return level;
}

std::unique_ptr<engine::NavWorld> MakeWorld(const engine::NavBuildSettings& settings) {
    engine::SetStderrLogEnabled(false);
    const Level level = MakeLevel();
    return engine::NavWorld::Create(level.Geometry(), settings);
}

}  // namespace navtest
