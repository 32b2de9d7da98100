/*
 * Hands out random spawners from a list split at maxWeaponSpawner: entries before the split are
 * drawn from, those behind it were found null or full. GetSpawner moves an unusable draw behind
 * the split and, once the front is empty, lets TryReAddSpawner search the back. Both position
 * getters go through GetSpawner.
 */
#include "game/weapons/weapon_picker_manager.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/weapons/weapon_picker_spawners.h"

#include <algorithm>
#include <utility>

namespace brakko {
namespace {

bool CanPlace(const engine::Ref<WeaponPickerSpawner>& spawner) {
    const WeaponPickerSpawner* s = spawner.Get();
    return s != nullptr && !s->CannotSpawnMore();
}

}  // namespace

void WeaponPickerManager::Awake() {
    maxWeaponSpawner = int32_t(weaponPickerSpawners.size());
}

WeaponPickerSpawner* WeaponPickerManager::GetSpawner() {
    // Each failed draw shortens the front by one, so the loop ends with a usable spawner or with
    // an empty front that nothing can refill.
    for (;;) {
        if (maxWeaponSpawner <= 0 && TryReAddSpawner() == 0) {
            engine::LogError("Cannot find any spawners that can spawn!");
            return nullptr;
        }
        const int32_t i = engine::Random::RangeInt(0, maxWeaponSpawner);
        if (CanPlace(weaponPickerSpawners[size_t(i)])) {
            return weaponPickerSpawners[size_t(i)].Get();
        }
        // With five in front and index 1 unusable, the count drops to 4 and entries 1 and 4 trade
        // places; 0 to 3 stay drawable.
        --maxWeaponSpawner;
        std::swap(weaponPickerSpawners[size_t(i)], weaponPickerSpawners[size_t(maxWeaponSpawner)]);
    }
}

glm::vec3 WeaponPickerManager::GetRandomPosition() {
    WeaponPickerSpawner* spawner = GetSpawner();
    return spawner != nullptr ? spawner->GetRandomPosition() : kNoPosition;
}

glm::vec3 WeaponPickerManager::GetUnoccupiedRandomPosition(float radius) {
    WeaponPickerSpawner* spawner = GetSpawner();
    return spawner != nullptr ? spawner->GetUnoccupiedRandomPosition(radius) : kNoPosition;
}

int32_t WeaponPickerManager::TryReAddSpawner() {
    // A negative count would turn into a huge index in the cast below.
    maxWeaponSpawner = std::max(maxWeaponSpawner, int32_t(0));
    int32_t added = 0;
    for (size_t j = size_t(maxWeaponSpawner); j < weaponPickerSpawners.size(); ++j) {
        if (CanPlace(weaponPickerSpawners[j])) {
            // The entry swapped back to j was already found unusable, or is j itself, so the scan
            // can move on.
            std::swap(weaponPickerSpawners[j], weaponPickerSpawners[size_t(maxWeaponSpawner)]);
            ++maxWeaponSpawner;
            ++added;
        }
    }
    return added;
}

void WeaponPickerManager::MoveSpawnerIndex(int32_t from, int32_t to) {
    const int32_t count = int32_t(weaponPickerSpawners.size());
    if (from < 0 || to < 0 || from >= count || to >= count) {
        return;
    }
    // The split does not move, so a swap across it can bring a full spawner to the front;
    // GetSpawner tests every draw and copes with that.
    std::swap(weaponPickerSpawners[size_t(from)], weaponPickerSpawners[size_t(to)]);
}

}  // namespace brakko
