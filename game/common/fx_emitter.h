// FxEmitter: the one shared particle system of a kind of small, frequent effect (hit sparks,
// coin glints, pick-up puffs). Every event of a frame emits into it, so they share one pool and
// one draw, and nothing is made or returned per event. The emitter of a kind answers while it
// is enabled (the last one enabled wins); with none, Emit does nothing.
#pragma once

#include "engine/scene/component.h"

#include <glm/vec3.hpp>

namespace engine {
class ParticleSystem;
}

namespace brakko {

enum class FxKind { HitSparks = 0, Sparkle = 1, Puff = 2 };

class FxEmitter : public engine::Component {
public:
    FxKind kind = FxKind::HitSparks;

    // `count` particles at a world point, sprayed around `direction` (zero: the emitter's
    // forward). False when no emitter of the kind is enabled.
    static bool Emit(FxKind kind, const glm::vec3& at, const glm::vec3& direction, int count);
    // The enabled emitter's particles, or null.
    static engine::ParticleSystem* Particles(FxKind kind);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace brakko
