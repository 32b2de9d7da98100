/*
 * Describes the weapon picker manager and its three spawners to the content type registry. Each
 * Field ties a name to a member, with a numeric range where one is given. The quoted names are
 * what content refers to, so renaming one cuts off content written with the old name.
 */
#include "game/weapons/register_weapon_picker_types.h"

#include "engine/content/type_registry.h"
#include "game/weapons/weapon_picker_manager.h"
#include "game/weapons/weapon_picker_spawners.h"

namespace brakko {

void RegisterWeaponPickerTypes(engine::TypeRegistry& r) {
    r.Component<WeaponPickerCircleSpawner>("WeaponPickerCircleSpawner")
        .Field("maxAmount", &WeaponPickerCircleSpawner::maxAmount, {0, 256})
        .Field("radius", &WeaponPickerCircleSpawner::radius, {0, 500});
    r.Component<WeaponPickerRectangleSpawner>("WeaponPickerRectangleSpawner")
        .Field("maxAmount", &WeaponPickerRectangleSpawner::maxAmount, {0, 256})
        .Field("size", &WeaponPickerRectangleSpawner::size, {0, 1000});
    r.Component<WeaponPickerDirectSpawner>("WeaponPickerDirectSpawner")
        .Field("maxAmount", &WeaponPickerDirectSpawner::maxAmount, {0, 256});
    r.Component<WeaponPickerManager>("WeaponPickerManager")
        .Field("weaponPickerSpawners", &WeaponPickerManager::weaponPickerSpawners);
}

}  // namespace brakko
