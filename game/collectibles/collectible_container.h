// CollectibleContainer: the pool of collectibles, made by GameManager for the whole run. It
// keeps a stack of inactive collectibles per kind (kinds compare by value) and instantiates a
// new one from the game manager's templates when a stack is empty. Instances live under the
// shared template store, so they survive level changes.
#pragma once

#include "game/collectibles/collectible_parameter.h"

#include <unordered_map>
#include <vector>

namespace brakko {

class Collectible;

class CollectibleContainer {
public:
    // A pooled or new collectible of that kind, its object set active or not as asked. Null
    // (logged "Collectible prefab not found! <kind>") when no template has that kind.
    Collectible* GetCollectible(const CollectibleParameter& parameter, bool isActive);
    // A new, inactive instance of the first template of that kind, or null (logged).
    Collectible* SpawnCollectible(const CollectibleParameter& parameter);
    // Deactivates it and stores it unless its kind's stack already holds it.
    void ReturnCollectible(Collectible& collectible);

private:
    std::unordered_map<const CollectibleParameter*, std::vector<engine::Ref<Collectible>>,
                       ParameterValueHash, ParameterValueEqual>
        availableCollectible;
};

}  // namespace brakko
