#include "game/weapons/register_weapon_picker_types.h"

#include "engine/content/type_registry.h"
#include "game/weapons/weapon_picker_manager.h"
#include "game/weapons/weapon_picker_spawners.h"

namespace brakko {

void RegisterWeaponPickerTypes(engine::TypeRegistry& r) {
    r.Component<WeaponPickerCircleSpawner>("WeaponPickerCircleSpawner")
        .Field("maxAmount", &WeaponPickerCircleSpawner::maxAmount)
        .Field("radius", &WeaponPickerCircleSpawner::radius);
    r.Component<WeaponPickerRectangleSpawner>("WeaponPickerRectangleSpawner")
        .Field("maxAmount", &WeaponPickerRectangleSpawner::maxAmount)
        .Field("size", &WeaponPickerRectangleSpawner::size);
    r.Component<WeaponPickerDirectSpawner>("WeaponPickerDirectSpawner")
        .Field("maxAmount", &WeaponPickerDirectSpawner::maxAmount);
    r.Component<WeaponPickerManager>("WeaponPickerManager")
        .Field("weaponPickerSpawners", &WeaponPickerManager::weaponPickerSpawners);
}

}  // namespace brakko
