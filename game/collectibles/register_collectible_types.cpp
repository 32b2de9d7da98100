#include "game/collectibles/register_collectible_types.h"

#include "engine/content/type_registry.h"
#include "game/characters/character.h"
#include "game/collectibles/collectible.h"
#include "game/collectibles/collectible_parameter.h"
#include "game/collectibles/collectible_spawners.h"
#include "game/collectibles/panic_collectible.h"

namespace brakko {
namespace {

template <class T>
engine::TypeBuilder<T> CollectibleFields(engine::TypeBuilder<T> b) {
    return b.Field("parameter", &T::parameter)
        .Field("collectSFX", &T::collectSFX)
        .Field("collectFX", &T::collectFX)
        .Field("model", &T::model);
}

}  // namespace

void RegisterCollectibleTypes(engine::TypeRegistry& r) {
    using namespace CollectibleSpawner;
    r.Struct<CollectibleResource>("CollectibleResource")
        .Field("collectibleType", &CollectibleResource::collectibleType)
        .Field("amount", &CollectibleResource::amount)
        .Field("effectiveTime", &CollectibleResource::effectiveTime)
        .Field("maxStack", &CollectibleResource::maxStack);
    r.Asset<CollectibleParameter>("CollectibleParameter")
        .Field("containedResourses", &CollectibleParameter::containedResourses)
        .Field("delayFirstSpawnTime", &CollectibleParameter::delayFirstSpawnTime)
        .Field("canRespawn", &CollectibleParameter::canRespawn)
        .Field("respawnTime", &CollectibleParameter::respawnTime)
        .Field("isOnlyPlayer", &CollectibleParameter::isOnlyPlayer);
    CollectibleFields(r.Component<Collectible>("Collectible"));
    CollectibleFields(r.Component<PanicCollectible>("PanicCollectible"))
        .Field("character", &PanicCollectible::character);
    r.Component<CircleSpawner>("CircleSpawner")
        .Field("amount", &CircleSpawner::amount)
        .Field("radius", &CircleSpawner::radius)
        .Field("collectibleParameter", &CircleSpawner::collectibleParameter);
    r.Component<RectangleSpawner>("RectangleSpawner")
        .Field("amount", &RectangleSpawner::amount)
        .Field("size", &RectangleSpawner::size)
        .Field("collectibleParameter", &RectangleSpawner::collectibleParameter);
    r.Component<DirectSpawner>("DirectSpawner")
        .Field("collectibleParameter", &DirectSpawner::collectibleParameter);
    r.Component<CollectibleSpawnerManager>("CollectibleSpawnerManager");
}

}  // namespace brakko
