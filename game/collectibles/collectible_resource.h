// CollectibleResource: one thing a collectible gives (coins, a speed bonus, a shield ...), a
// plain value. Two resources with the same four values are the same resource: a collector
// stacks its processors per value, so equality and the hash cover every field.
#pragma once

#include "game/vocabulary/enums.h"

#include <cstddef>
#include <functional>

namespace brakko {

struct CollectibleResource {
    CollectibleType collectibleType = CollectibleType::Gold;
    // Quantity or strength; its meaning depends on the type.
    float amount = 1.0f;
    // Seconds it stays available after collection; negative is permanent.
    float effectiveTime = -1.0f;
    // Most live processors of this value a character may hold; 0 is unlimited.
    int32_t maxStack = 0;

    CollectibleResource() = default;
    CollectibleResource(CollectibleType type, float amountValue, float effectiveSeconds,
                        int32_t stackLimit)
        : collectibleType(type),
          amount(amountValue),
          effectiveTime(effectiveSeconds),
          maxStack(stackLimit) {}

    bool operator==(const CollectibleResource& other) const = default;
};

struct CollectibleResourceHash {
    size_t operator()(const CollectibleResource& r) const {
        size_t h = std::hash<int32_t>{}(int32_t(r.collectibleType));
        h = h * 31 + std::hash<float>{}(r.amount);
        h = h * 31 + std::hash<float>{}(r.effectiveTime);
        return h * 31 + std::hash<int32_t>{}(r.maxStack);
    }
};

}  // namespace brakko
