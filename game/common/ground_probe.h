// ProbeGroundHeight: the height of the default-layer ground straight below a point, within
// maxDistance metres; the point's own height when nothing is hit.
#pragma once

#include <glm/vec3.hpp>

namespace brakko {

float ProbeGroundHeight(const glm::vec3& point, float maxDistance);

}  // namespace brakko
