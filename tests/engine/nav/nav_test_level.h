// A small test level: a 20 x 20 m floor split by a wall along x = 0 that leaves a gap at
// z 6..10 (the only way across), and a 1.5 m high crate whose top is an unreachable island.
#pragma once

#include <memory>
#include <vector>

#include "engine/nav/nav_world.h"

namespace navtest {

inline constexpr glm::vec3 kWest{-5.0f, 0.0f, 0.0f};
inline constexpr glm::vec3 kEast{5.0f, 0.0f, 0.0f};
inline constexpr glm::vec3 kCrateTop{5.0f, 1.5f, -5.0f};
inline constexpr glm::vec3 kGap{0.0f, 0.0f, 8.0f};

struct Level {
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> indices;
    std::vector<engine::NavBox> boxes;
    engine::NavGeometry Geometry() const { return {vertices, indices, boxes}; }
};

Level MakeLevel();
std::unique_ptr<engine::NavWorld> MakeWorld(const engine::NavBuildSettings& settings = {});

}  // namespace navtest
