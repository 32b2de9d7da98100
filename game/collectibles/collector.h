// Collector: the resources one character has collected, a stack of processors per distinct
// resource value (newest on top). Made on the character's first request and never replaced.
// The pick-up scan runs every update tick of its owner and writes into one shared 10-entry
// buffer: it allocates nothing. Expired processors are dropped lazily, when someone asks.
#pragma once

#include "game/collectibles/collectible_resource.h"
#include "game/collectibles/resource_processors.h"

#include <array>
#include <glm/vec3.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {
class Collider;
}

namespace brakko {

class Character;
class Collectible;

class Collector {
public:
    using ProcessorStack = std::vector<std::unique_ptr<CollectibleResourceProcessor>>;
    static constexpr int kScanBufferSize = 10;
    static constexpr float kPlayerReach = 3.0f;  // metres beyond the controller radius
    static constexpr float kBotReach = 1.0f;

    explicit Collector(Character& owner);
    ~Collector();
    Collector(const Collector&) = delete;
    Collector& operator=(const Collector&) = delete;

    Character& GetCharacter() const { return character; }

    // The pick-up scan of one update tick; nothing without a current level manager.
    void Collect();
    // The nearest collectible in the owner's reach of `position` (first found on a tie).
    Collectible* FindNearestCollectible(const glm::vec3& position);
    // Adds every contained resource, then consumes the collectible.
    void GetCollectible(Collectible& collectible);
    bool AddResource(const CollectibleResource& resource);
    // Total held amount of a type; drops expired processors on the way.
    float GetResource(CollectibleType type);
    bool IsFullStack(const CollectibleResource& resource);
    static bool IsFullStack(const CollectibleResource& resource, const ProcessorStack& processors);
    // The stack of that value, made empty on first use.
    ProcessorStack& GetProcessors(const CollectibleResource& resource);
    // False when the value was never held; else clears its stack, newest first.
    bool RemoveResource(const CollectibleResource& resource);
    bool RemoveResource(CollectibleType type);
    void Reset();

private:
    static void ClearStack(ProcessorStack& stack);

    Character& character;
    std::unordered_map<CollectibleResource, ProcessorStack, CollectibleResourceHash> collectibles;
    static std::array<engine::Collider*, kScanBufferSize> collectibleColliders;
    int collectibleLayerMask = 0;
};

}  // namespace brakko
