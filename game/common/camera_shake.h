// CameraShake: a short jolt of the picture on the camera's object (a kill, a hit taken). It
// moves the Camera's render-only jolt, never its Transform, so aiming, rays and every seeded
// draw stay as they are: a headless run plays the same with or without it. Strength adds up
// to 1 and wears off on unscaled time; the wobble is a sum of sines with its own phases.
#pragma once

#include "engine/scene/component.h"

#include <glm/vec3.hpp>

#include <cstdint>

namespace brakko {

class CameraShake : public engine::Component {
public:
    float maxOffset = 0.07f;        // metres at full strength, >= 0
    float maxDegrees = 1.8f;        // degrees at full strength, >= 0
    float recoverPerSecond = 2.4f;  // strength lost per second, > 0
    float frequency = 18.0f;        // wobbles per second, > 0

    // Adds `strength` (0..1) to the current shake; the sum is kept at most 1.
    void Shake(float strength);
    // 0 at rest.
    float strength() const { return trauma_; }

    void LateUpdate() override;
    void OnDisable() override;

private:
    void Apply(const glm::vec3& offset, const glm::vec3& degrees);
    float Rand01();

    float trauma_ = 0.0f;
    float time_ = 0.0f;
    glm::vec3 phase_{0.0f};
    uint64_t rng_ = 0x2545F4914F6CDD1Dull;
};

}  // namespace brakko
