/*
 * Binds names to member pointers for the collectible records, the spawners that place them and
 * some level objects. The quoted names are what the registry knows a type or field by, apart from
 * the C++ identifier: changing a string changes the registered name, while renaming a member only
 * needs its pointer updated. A pair in braces is the numeric range given for its field.
 */
#include "game/collectibles/register_collectible_types.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/content/type_registry.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/mesh_renderer.h"
#include "game/arena/puddle.h"
#include "game/arena/stealth_bar.h"
#include "game/arena/stealth_box.h"
#include "game/arena/teleportation_hole.h"
#include "game/characters/character.h"
#include "game/collectibles/collectible.h"
#include "game/collectibles/collectible_parameter.h"
#include "game/collectibles/collectible_spawners.h"
#include "game/collectibles/panic_collectible.h"

namespace brakko {
namespace {

// Adds the fields shared by both collectible components and hands the builder back, so the caller
// can go on chaining. T may inherit them: for PanicCollectible, &T::parameter names the member
// that comes from Collectible.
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
    // The range of effectiveTime reaches down to -1 because
    // CollectibleResourceProcessor::IsAvailable treats a negative time as never running out; 0
    // instead means available only at the very game time of collection.
    r.Struct<CollectibleResource>("CollectibleResource")
        .Field("collectibleType", &CollectibleResource::collectibleType)
        .Field("amount", &CollectibleResource::amount, {0, 100000})
        .Field("effectiveTime", &CollectibleResource::effectiveTime, {-1, 3600})
        .Field("maxStack", &CollectibleResource::maxStack, {0, 100});
    r.Asset<CollectibleParameter>("CollectibleParameter")
        .Field("containedResourses", &CollectibleParameter::containedResourses)
        .Field("delayFirstSpawnTime", &CollectibleParameter::delayFirstSpawnTime, {0, 600})
        .Field("canRespawn", &CollectibleParameter::canRespawn)
        .Field("respawnTime", &CollectibleParameter::respawnTime, {0, 600})
        .Field("isOnlyPlayer", &CollectibleParameter::isOnlyPlayer);
    CollectibleFields(r.Component<Collectible>("Collectible"));
    // The inherited fields are registered again for the derived type, followed by its own
    // reference to the creature.
    CollectibleFields(r.Component<PanicCollectible>("PanicCollectible"))
        .Field("character", &PanicCollectible::character);
    r.Component<CircleSpawner>("CircleSpawner")
        .Field("amount", &CircleSpawner::amount, {0, 256})
        .Field("radius", &CircleSpawner::radius, {0, 500})
        .Field("collectibleParameter", &CircleSpawner::collectibleParameter);
    r.Component<RectangleSpawner>("RectangleSpawner")
        .Field("amount", &RectangleSpawner::amount, {0, 256})
        .Field("size", &RectangleSpawner::size, {0, 1000})
        .Field("collectibleParameter", &RectangleSpawner::collectibleParameter);
    r.Component<DirectSpawner>("DirectSpawner")
        .Field("collectibleParameter", &DirectSpawner::collectibleParameter);
    // Registered by name alone, with no fields to set.
    r.Component<CollectibleSpawnerManager>("CollectibleSpawnerManager");
    // The level objects the hiding power-ups and the maps use.
    r.Component<StealthBox>("StealthBox").Field("animator", &StealthBox::animator);
    // The lower bound of width is 0.01, so that zero lies outside the range.
    r.Component<StealthBar>("StealthBar")
        .Field("background", &StealthBar::background)
        .Field("bar", &StealthBar::bar)
        .Field("width", &StealthBar::width, {0.01, 20});
    r.Component<TeleportationHole>("TeleportationHole")
        .Field("connectedHole", &TeleportationHole::connectedHole)
        .Field("positionAfterTeleportation", &TeleportationHole::positionAfterTeleportation)
        .Field("portalCollider", &TeleportationHole::portalCollider)
        .Field("holeCenter", &TeleportationHole::holeCenter)
        .Field("audioSource", &TeleportationHole::audioSource);
    // The step interval may not be zero, its range starting at 0.02, whereas footprintLifeTime and
    // affectTime may.
    r.Component<Puddle>("Puddle")
        .Field("footprint", &Puddle::footprint)
        .Field("footprintLifeTime", &Puddle::footprintLifeTime, {0, 60})
        .Field("timeBetweenFootStep", &Puddle::timeBetweenFootStep, {0.02, 10})
        .Field("affectTime", &Puddle::affectTime, {0, 120})
        .Field("puddleSprite", &Puddle::puddleSprite)
        .Field("audioSource", &Puddle::audioSource);
}

}  // namespace brakko
