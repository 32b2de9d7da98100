// Sparkle: glints on something lying in the world (a coin on the floor). While its object is
// active, now and then a glint or two appears at a random point around it, drawn by the shared
// sparkle emitter (FxEmitter). Visual only: its randomness is its own, never the game's.
#pragma once

#include "engine/scene/component.h"

#include <glm/vec3.hpp>

#include <cstdint>

namespace brakko {

class Sparkle : public engine::Component {
public:
    float glintsPerSecond = 3.0f;        // on average, >= 0
    float radius = 0.4f;                 // metres around the centre, >= 0
    glm::vec3 center{0.0f, 0.6f, 0.0f};  // local offset of the glints' centre

    void OnEnable() override;
    void Update() override;

private:
    float Rand01();

    float untilNext_ = 0.0f;  // seconds of game time
    uint64_t rng_ = 0;
};

}  // namespace brakko
