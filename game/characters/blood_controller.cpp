/*
 * Shows a death's blood with two independent routines: one drops a pool onto the floor and grows
 * it, the other fires six particle bursts of falling size. Each fetches its object again after a
 * wait, as it may have been destroyed meanwhile, and ends quietly if it has.
 */
#include "game/characters/blood_controller.h"

#include "engine/physics/physics.h"
#include "engine/render/particle_system.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"

namespace brakko {

void BloodController::SplashBlood() {
    StartRoutine(PourBlood());
    if (bloodSplashFX) {
        StartRoutine(Splash());
    }
}

engine::Routine BloodController::PourBlood() {
    engine::GameObject* pool = blood.Get();
    if (pool == nullptr) {
        co_return;
    }
    // Hidden before the wait, so the pool doesn't show at its unplaced position.
    pool->transform().SetLocalScale(glm::vec3(0.0f));
    co_await engine::WaitForSeconds{delayBloodPourTime};
    pool = blood.Get();
    if (pool == nullptr) {
        co_return;
    }
    engine::Transform& t = pool->transform();
    engine::RaycastHit hit;
    constexpr uint32_t kDefaultLayerOnly = 1;  // layer 0
    if (!engine::Physics::Raycast(t.position(), glm::vec3(0.0f, -1.0f, 0.0f), &hit, kRayLength,
                                  kDefaultLayerOnly)) {
        co_return;  // nothing below: the pool stays invisible
    }
    t.SetPosition(hit.point);
    // The identity rotation lays the pool level however the pose is turned.
    t.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // The growth ends 1.88 seconds after the ray: 0.38 of delay plus 1.5.
    engine::Tween::Scale(t, glm::vec3(kPoolWidth, 1.0f, kPoolWidth), kPoolGrowSeconds)
        .SetDelay(kPoolDelay)
        .SetEase(engine::Ease::InOutCubic);
}

engine::Routine BloodController::Splash() {
    // (scale, seconds to wait after the burst); the first burst also sets the particle time.
    struct Step {
        float scale;
        float wait;
    };
    static constexpr Step kSteps[] = {{4.0f, 0.4f}, {2.0f, 0.3f}, {1.4f, 0.3f},
                                      {1.0f, 0.2f}, {1.0f, 0.2f}, {1.0f, 0.0f}};
    float particleTime = 0.4f;
    for (int i = 0; i < 6; ++i) {
        engine::ParticleSystem* fx = bloodSplashFX.Get();
        if (fx == nullptr) {
            co_return;
        }
        // From the third burst on, particles live 0.8 seconds instead of 0.4.
        if (i == 2) {
            particleTime *= 2.0f;
        }
        // Equal ends of the range leave no random spread.
        fx->startLifetime[0] = fx->startLifetime[1] = particleTime;
        fx->scale = kSteps[i].scale;
        fx->transform().SetLocalScale(glm::vec3(kSteps[i].scale));
        fx->Play();
        // The waits add up to 1.4 seconds, when the last burst plays; its own wait of 0 ends the
        // routine.
        if (kSteps[i].wait > 0.0f) {
            co_await engine::WaitForSeconds{kSteps[i].wait};
        }
    }
}

}  // namespace brakko
