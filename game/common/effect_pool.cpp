#include "game/common/effect_pool.h"

#include "engine/scene/object_pool.h"
#include "engine/scene/world.h"

namespace brakko {

engine::ObjectPool& EffectPool() {
    engine::World& world = engine::World::Current();
    if (engine::ObjectPool* pool = world.GetSystem<engine::ObjectPool>()) {
        return *pool;
    }
    return *world.AddSystem(std::make_unique<engine::ObjectPool>());
}

}  // namespace brakko
