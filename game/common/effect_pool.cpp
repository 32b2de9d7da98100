/*
 * Wraps the World's object pool so callers need not register templates: the first spawn of a
 * template registers a factory for it, and later spawns go straight to the pool. Return hands an
 * instance back and switches off one the pool refuses.
 */
#include "game/common/effect_pool.h"

#include "engine/content/asset_database.h"
#include "engine/core/log.h"
#include "engine/scene/object_pool.h"
#include "engine/scene/world.h"

namespace brakko {

engine::GameObject* EffectPool::Spawn(const engine::Template* effect, const glm::vec3& position,
                                      const glm::quat& rotation, engine::Transform* parent) {
    engine::ObjectPool* pool = engine::World::Current().GetSystem<engine::ObjectPool>();
    if (effect == nullptr || pool == nullptr) {
        engine::LogError(effect == nullptr ? "EffectPool: no template given; nothing spawned"
                                           : "EffectPool: the World has no object pool");
        return nullptr;
    }
    if (!pool->IsRegistered(effect)) {
        // The factory captures the template's raw pointer, so the template must stay alive while
        // the pool can still call it.
        pool->Register(effect, [effect]() -> engine::GameObject* {
            // Made at the origin, switched off; the pool places and activates it.
            engine::GameObject* made =
                engine::Instantiate(*effect, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), nullptr);
            if (made != nullptr) {
                made->SetActive(false);
            }
            return made;
        });
    }
    return pool->Spawn(effect, position, rotation, parent);
}

bool EffectPool::Return(engine::GameObject& instance) {
    engine::ObjectPool* pool = engine::World::Current().GetSystem<engine::ObjectPool>();
    if (pool != nullptr && pool->Despawn(instance)) {
        return true;
    }
    // Also reached when the World has no pool, so the object is switched off in that case too.
    instance.SetActive(false);
    return false;
}

}  // namespace brakko
