// WeaponPickerManager: a level's weapon picker spawners. It hands out a usable spawner (one that
// may still place) drawn uniformly from the front of its list, moving used-up ones behind
// `maxWeaponSpawner` and bringing them back once they may place again.
#pragma once

#include "engine/scene/component.h"

#include <glm/vec3.hpp>

#include <vector>

namespace brakko {

class WeaponPickerSpawner;

class WeaponPickerManager : public engine::Component {
public:
    std::vector<engine::Ref<WeaponPickerSpawner>> weaponPickerSpawners;
    // How many spawners at the front of the list are still considered usable.
    int32_t maxWeaponSpawner = 0;

    // A usable spawner; null (logged "Cannot find any spawners that can spawn!") when none is.
    WeaponPickerSpawner* GetSpawner();
    // A spawner's random point; kNoPosition without a usable spawner.
    glm::vec3 GetRandomPosition();
    // A spawner's free spot with `radius` metres of clearance; kNoPosition when none.
    glm::vec3 GetUnoccupiedRandomPosition(float radius);
    // Moves every spawner behind the usable ones that may place again to the front; returns how
    // many came back.
    int32_t TryReAddSpawner();
    // Swaps two entries; ignored when an index is negative or past the list.
    void MoveSpawnerIndex(int32_t from, int32_t to);

    void Awake() override;
};

}  // namespace brakko
