/*
 * Describes the firefighter components to the type registry, pairing each field's content name
 * with the member it fills. It only adds entries to the registry it is given and keeps no state.
 */
#include "game/match/register_firefighter_types.h"

#include "engine/audio/audio_source.h"
#include "engine/content/type_registry.h"
#include "engine/render/material_asset.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/collectibles/collectible_parameter.h"
#include "game/match/burnable_object.h"
#include "game/weapons/fire.h"
#include "game/weapons/fire_detector.h"
#include "game/weapons/fire_extinguisher_weapon.h"

namespace brakko {

// The quoted names are independent of the C++ ones, so renaming a member leaves its field name
// unchanged. Number pairs give a field's range: the chance is a fraction from 0 to 1.
void RegisterFirefighterTypes(engine::TypeRegistry& r) {
    r.Component<Fire>("Fire")
        .Field("chanceToBurstIntoFlames", &Fire::chanceToBurstIntoFlames, {0, 1})
        .Field("timeBetweenCheck", &Fire::timeBetweenCheck, {0, 600})
        .Field("timeToExtinguish", &Fire::timeToExtinguish, {0, 600})
        .Field("goldParameter", &Fire::goldParameter)
        .Field("goldAmount", &Fire::goldAmount, {0, 100})
        .Field("particleSystem", &Fire::particleSystem)
        .Field("audioSource", &Fire::audioSource);
    r.Component<BurnableObject>("BurnableObject")
        .Field("blastRadius", &BurnableObject::blastRadius, {0, 100})
        .Field("fireResistanceTime", &BurnableObject::fireResistanceTime, {0, 3600})
        .Field("internalFires", &BurnableObject::internalFires)
        .Field("particleSystem", &BurnableObject::particleSystem)
        .Field("renderer", &BurnableObject::renderer)
        .Field("burnedMaterial", &BurnableObject::burnedMaterial)
        .Field("audioSource", &BurnableObject::audioSource);
    // Registered without fields, so the type is known by name but offers nothing to set.
    r.Component<FireDetector>("FireDetector");
    // These fields belong to the base WeaponUser and are listed here for the derived type.
    r.Component<FireExtinguisherUser>("FireExtinguisherUser")
        .Field("fx", &WeaponUser::fx)
        .Field("weaponType", &WeaponUser::weaponType)
        .Field("spriteName", &WeaponUser::spriteName);
}

}  // namespace brakko
