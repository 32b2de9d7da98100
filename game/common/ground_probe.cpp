/*
 * Casts one ray straight down against layer 0 only; a point at height 3 with no hit in range gives
 * back 3.
 */
#include "game/common/ground_probe.h"

#include "engine/physics/physics.h"

namespace brakko {

float ProbeGroundHeight(const glm::vec3& point, float maxDistance) {
    engine::RaycastHit hit;
    const engine::LayerMask defaultLayerOnly = engine::physics::LayerBit(0);
    return engine::Physics::Raycast(point, glm::vec3(0.0f, -1.0f, 0.0f), &hit, maxDistance,
                                    defaultLayerOnly)
               ? hit.point.y
               : point.y;
}

}  // namespace brakko
