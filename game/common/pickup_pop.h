// PickupPop: the pop of something picked up (a pooled effect spawned where it lay): its copy
// swells with an overshoot, flashes white and shrinks away while rising, over a puff of gold
// bits from the shared puff emitter; then it goes back to its pool. Game time, so a pause
// holds it. Visual only.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <glm/vec3.hpp>

#include <cstdint>

namespace engine {
class MeshRenderer;
}

namespace brakko {

class PickupPop : public engine::Component {
public:
    float seconds = 0.32f;    // the whole pop, > 0
    float growScale = 1.6f;   // scale at the swell's peak, >= 1
    float rise = 0.7f;        // metres risen by the end, >= 0
    int32_t puffCount = 14;   // bits in the puff, >= 0
    float puffHeight = 0.6f;  // metres above the spawn point

    // Seconds since it popped; tests read it.
    float age() const { return age_; }

    void OnEnable() override;
    void Update() override;

private:
    void Pose(float t);

    float age_ = 0.0f;
    glm::vec3 start_{0.0f};
    glm::vec3 baseScale_{1.0f};
    engine::Ref<engine::MeshRenderer> renderer_;  // the copy's mesh, flashed
    bool haveBase_ = false;
};

}  // namespace brakko
