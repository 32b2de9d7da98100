// BloodController: the blood of a death pose: a pool decal that grows on the floor under the
// pose (found by a ray straight down against the default layer; none when the ray misses) and,
// when the pose has one, a splash effect played in a fixed burst sequence. Both run as routines
// on the pose, so they end with it.
#pragma once

#include "engine/scene/component.h"

namespace engine {
class ParticleSystem;
}

namespace brakko {

class Character;

class BloodController : public engine::Component {
public:
    static constexpr float kRayLength = 10.0f;  // metres, straight down
    static constexpr float kPoolDelay = 0.38f;  // seconds before the pool grows
    static constexpr float kPoolGrowSeconds = 1.5f;
    static constexpr float kPoolWidth = 1.5f;  // final x and z scale of the decal

    // --- Template values ---
    engine::Ref<Character> character;                   // the victim; set at spawn
    engine::Ref<engine::GameObject> blood;              // [opt] the pool decal
    engine::Ref<engine::ParticleSystem> bloodSplashFX;  // [opt]
    float delayBloodPourTime = 0.0f;                    // seconds before the ray is cast

    // Starts the pool routine and, with a splash effect, the splash routine.
    void SplashBlood();

private:
    engine::Routine PourBlood();
    engine::Routine Splash();
};

}  // namespace brakko
