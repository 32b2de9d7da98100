/*
 * Polls the child particle system late in each frame; an object without one is returned at the
 * first check.
 */
#include "game/common/auto_destructor_fx.h"

#include "engine/render/particle_system.h"
#include "game/common/effect_pool.h"

namespace brakko {

void AutoDestructorFX::LateUpdate() {
    auto* particles = GetComponentInChildren<engine::ParticleSystem>();
    if (particles == nullptr || !particles->isAlive()) {
        EffectPool::Return(gameObject());
    }
}

}  // namespace brakko
