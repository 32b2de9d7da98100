// CollectibleParameter: the data asset describing one kind of collectible (what it gives, when
// it shows, whether it comes back, who may take it). Kinds compare by value: the pool and the
// template search treat two assets with equal values as the same kind. isOnlyPlayer is not
// part of that identity.
#pragma once

#include "engine/content/asset.h"
#include "game/collectibles/collectible_resource.h"

#include <cstddef>
#include <string>
#include <vector>

namespace brakko {

class CollectibleParameter : public engine::Asset {
public:
    // Given on collection, in order.
    std::vector<CollectibleResource> containedResourses;
    // Seconds a collectible placed at level start stays hidden before it first shows; <= 0: none.
    float delayFirstSpawnTime = 0.0f;
    bool canRespawn = false;
    // Seconds from collection to re-appearance when canRespawn.
    float respawnTime = 5.0f;
    bool isOnlyPlayer = false;

    const std::vector<CollectibleResource>& Resources() const { return containedResourses; }
    bool IsKeyCollectible() const;
    // The asset's file name without folder and extension ("gold"); for kinds made in code, the
    // first resource's type ("Gold"). Names the kind in messages.
    std::string KindName() const;

    bool operator==(const CollectibleParameter& other) const;
};

// Hash and equality over a kind's values, for maps keyed by the asset pointer.
struct ParameterValueHash {
    size_t operator()(const CollectibleParameter* p) const;
};
struct ParameterValueEqual {
    bool operator()(const CollectibleParameter* a, const CollectibleParameter* b) const {
        return a == b || (a != nullptr && b != nullptr && *a == *b);
    }
};

}  // namespace brakko
