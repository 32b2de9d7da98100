/*
 * Hands out collectibles by kind and takes them back. GetCollectible tries the kind's stack from
 * the top and falls back to SpawnCollectible; ReturnCollectible files an object under its own
 * parameter. The stacks hold just the waiting objects: one that is handed out leaves its stack
 * until it is returned.
 */
#include "game/collectibles/collectible_container.h"

#include "engine/content/asset.h"
#include "engine/content/asset_database.h"
#include "engine/core/log.h"
#include "game/arena/run_state.h"
#include "game/collectibles/collectible.h"
#include "game/common/prefab_storage.h"

#include <algorithm>

namespace brakko {

Collectible* CollectibleContainer::GetCollectible(const CollectibleParameter& parameter,
                                                  bool isActive) {
    Collectible* collectible = nullptr;
    // Hashed and compared by value, so a different asset with equal values finds the same stack. A
    // key's values must therefore stay unchanged while it is in the map.
    auto it = availableCollectible.find(&parameter);
    if (it != availableCollectible.end()) {
        // Pooled ones whose objects died with their scene are skipped.
        while (collectible == nullptr && !it->second.empty()) {
            collectible = it->second.back().Get();
            it->second.pop_back();
        }
    }
    if (collectible == nullptr) {
        collectible = SpawnCollectible(parameter);
    }
    if (collectible != nullptr) {
        collectible->gameObject().SetActive(isActive);
    }
    return collectible;
}

Collectible* CollectibleContainer::SpawnCollectible(const CollectibleParameter& parameter) {
    RunState* gm = RunState::Current();
    if (gm != nullptr) {
        for (engine::Template* t : gm->collectiblePrefabs) {
            engine::GameObject* root = t != nullptr ? t->root() : nullptr;
            Collectible* source = root != nullptr ? root->GetComponent<Collectible>() : nullptr;
            if (source == nullptr || source->parameter == nullptr ||
                !(*source->parameter == parameter)) {
                continue;
            }
            engine::Transform* store = PrefabStorage::Instance != nullptr
                                           ? &PrefabStorage::Instance->transform()
                                           : nullptr;
            engine::GameObject* object = engine::Instantiate(*t, root->transform().position(),
                                                             root->transform().rotation(), store);
            if (object == nullptr) {
                break;
            }
            // Off until GetCollectible applies the state its caller asked for; a direct caller of
            // SpawnCollectible has to switch it on itself.
            object->SetActive(false);
            return object->GetComponent<Collectible>();
        }
    }
    engine::LogError("Collectible prefab not found! " + parameter.KindName());
    return nullptr;
}

void CollectibleContainer::ReturnCollectible(Collectible& collectible) {
    collectible.gameObject().SetActive(false);
    std::vector<engine::Ref<Collectible>>& stack = availableCollectible[collectible.parameter];
    // A second return of the same object would otherwise put it in the stack twice, and two later
    // requests would share one collectible.
    if (std::find(stack.begin(), stack.end(), engine::Ref<Collectible>(&collectible)) ==
        stack.end()) {
        stack.push_back(&collectible);
    }
}

}  // namespace brakko
