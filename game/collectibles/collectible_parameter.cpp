/*
 * Gives a kind of collectible its value identity, its name for messages and its key test. Equality
 * and hash read the same four fields, so equal assets get equal hashes; the order of the resources
 * counts in both.
 */
#include "game/collectibles/collectible_parameter.h"

#include "game/vocabulary/enum_text.h"

#include <filesystem>

namespace brakko {

bool CollectibleParameter::IsKeyCollectible() const {
    for (const CollectibleResource& r : containedResourses) {
        if (r.collectibleType == CollectibleType::Key) {
            return true;
        }
    }
    return false;
}

std::string CollectibleParameter::KindName() const {
    if (!path().empty()) {
        // stem drops just the last extension: a file gold.big.json gives gold.big.
        return std::filesystem::path(path()).stem().string();
    }
    return containedResourses.empty() ? "Empty" : ToString(containedResourses[0].collectibleType);
}

bool CollectibleParameter::operator==(const CollectibleParameter& other) const {
    return delayFirstSpawnTime == other.delayFirstSpawnTime &&
           containedResourses.size() == other.containedResourses.size() &&
           canRespawn == other.canRespawn && respawnTime == other.respawnTime &&
           containedResourses == other.containedResourses;
}

// Hashing a field that operator== ignores would give equal kinds different hashes, and the pool
// would miss their shared stack.
size_t ParameterValueHash::operator()(const CollectibleParameter* p) const {
    if (p == nullptr) {
        return 0;
    }
    size_t h = std::hash<float>{}(p->delayFirstSpawnTime);
    h = h * 31 + std::hash<bool>{}(p->canRespawn);
    h = h * 31 + std::hash<float>{}(p->respawnTime);
    for (const CollectibleResource& r : p->containedResourses) {
        h = h * 31 + CollectibleResourceHash{}(r);
    }
    return h;
}

}  // namespace brakko
