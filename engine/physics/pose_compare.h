// Exact pose equality and finiteness checks for the physics components' dirty checks: a Transform
// that was not touched reads back bit-identical, so anything else counts as moved.
#pragma once

#include <cmath>

#include "engine/physics/physics_types.h"

namespace engine::physics {

inline bool IsFiniteVec(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

inline bool SamePose(const Pose& a, const Pose& b) {
    return a.position == b.position && a.rotation == b.rotation;
}

}  // namespace engine::physics
