/*
 * Publishes the most recently awakened store through a static pointer and finds weapon effects by
 * linear search, where the first matching entry wins.
 */
#include "game/common/prefab_storage.h"

namespace brakko {

PrefabStorage* PrefabStorage::Instance = nullptr;

void PrefabStorage::Awake() {
    Instance = this;
}

void PrefabStorage::OnDestroy() {
    // A store that awoke later keeps its place.
    if (Instance == this) {
        Instance = nullptr;
    }
}

engine::Template* PrefabStorage::GetWeaponFx(WeaponType type) const {
    for (const WeaponFx& entry : DictWeaponsFX) {
        if (entry.weaponType == type) {
            return entry.fx;
        }
    }
    return nullptr;
}

}  // namespace brakko
