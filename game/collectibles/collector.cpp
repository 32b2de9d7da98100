/*
 * Picks up the nearest collectible in reach and keeps what it gives as stacks of processors.
 * Collect scans, checks who may take the find and passes it to GetCollectible, which adds the
 * resources and then consumes it. AddResource enforces the stack limit and GetResource sums up
 * what is still held. Processors that are ended early are moved out of their stack before Clear
 * runs, so code called from Clear no longer finds them there.
 */
#include "game/collectibles/collector.h"

#include "engine/core/time.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/arena/run_state.h"
#include "game/characters/character.h"
#include "game/collectibles/collectible.h"
#include "game/collectibles/collectible_layer.h"
#include "game/collectibles/collectible_parameter.h"

#include <limits>

namespace brakko {

// Shared by all collectors, so its contents hold only until the next scan, and scans must not
// overlap. Colliders beyond the ten entries are not compared.
std::array<engine::Collider*, Collector::kScanBufferSize> Collector::collectibleColliders{};

Collector::Collector(Character& owner)
    : character(owner),
      collectibleLayerMask(int(engine::Physics::GetMask({kCollectiblesLayerName}))) {}

Collector::~Collector() = default;

void Collector::Collect() {
    RunState* gm = RunState::Current();
    if (gm == nullptr || gm->CurrentLevelState() == nullptr) {
        return;
    }
    Collectible* nearest = FindNearestCollectible(character.transform().position());
    if (nearest == nullptr) {
        return;
    }
    // Only the nearest find is judged: a bot next to a player-only collectible takes nothing this
    // tick. One without a parameter is open to anyone and gives no resources.
    const CollectibleParameter* kind = nearest->parameter;
    if (kind == nullptr || !kind->isOnlyPlayer || character.IsPlayer()) {
        GetCollectible(*nearest);
    }
}

Collectible* Collector::FindNearestCollectible(const glm::vec3& position) {
    const engine::CharacterController* controller = character.GetCharacterController();
    // With a controller radius of 0.5 a player reaches 3.5 and a bot 1.5.
    const float radius = (controller != nullptr ? controller->radius() : 0.0f) +
                         (character.IsPlayer() ? kPlayerReach : kBotReach);
    const int count = engine::Physics::OverlapSphereNonAlloc(
        position, radius, collectibleColliders, engine::physics::LayerMask(collectibleLayerMask),
        engine::QueryTriggerInteraction::Collide);
    engine::Collider* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (int i = 0; i < count; ++i) {
        engine::Collider* c = collectibleColliders[size_t(i)];
        const glm::vec3 d = c->transform().position() - position;
        // Squared distance sorts the same way as the real one and saves the square root.
        const float distance = d.x * d.x + d.y * d.y + d.z * d.z;
        if (distance < best) {
            best = distance;
            nearest = c;
        }
    }
    return nearest != nullptr ? nearest->GetComponent<Collectible>() : nullptr;
}

void Collector::GetCollectible(Collectible& collectible) {
    if (const CollectibleParameter* kind = collectible.parameter) {
        for (const CollectibleResource& r : kind->Resources()) {
            AddResource(r);
        }
    }
    // Runs whatever AddResource answered, so a collectible is used up even when its stacks were
    // full.
    collectible.GetCollected(this);
}

bool Collector::IsFullStack(const CollectibleResource& resource) {
    return IsFullStack(resource, GetProcessors(resource));
}

bool Collector::IsFullStack(const CollectibleResource& resource, const ProcessorStack& processors) {
    return resource.maxStack > 0 && int(processors.size()) >= resource.maxStack;
}

Collector::ProcessorStack& Collector::GetProcessors(const CollectibleResource& resource) {
    return collectibles[resource];
}

bool Collector::AddResource(const CollectibleResource& resource) {
    // The reference stays good while a processor's constructor looks up the map again:
    // unordered_map doesn't move its values when it grows.
    ProcessorStack& stack = GetProcessors(resource);
    if (IsFullStack(resource, stack)) {
        std::unique_ptr<CollectibleResourceProcessor>& newest = stack.back();
        if (newest == nullptr || !newest->IsAvailable()) {
            // Dropped without clearing: its effect already ran its course.
            stack.pop_back();
            return false;
        }
        // At the limit the newest processor is replaced if the new one would last at least as
        // long. With 5 seconds each, one taken at 10 ends at 15; another at 12 would end at 17, so
        // it takes the place and the count stays the same. A permanent one is kept.
        const CollectibleResource& held = newest->Resource();
        if (held.effectiveTime < 0.0f || held.effectiveTime + newest->TimeCollected() >
                                             resource.effectiveTime + engine::Time::time()) {
            return false;
        }
        std::unique_ptr<CollectibleResourceProcessor> replaced = std::move(newest);
        stack.pop_back();
        replaced->Clear();
    }
    if (IsFullStack(resource, stack)) {
        return false;
    }
    // Pushed after construction, so a constructor that reads this stack, as
    // InvisibleResourceProcessor's does, sees just the older processors.
    stack.push_back(CollectibleResourceProcessorFactory::GetProcessor(resource, *this));
    return true;
}

float Collector::GetResource(CollectibleType type) {
    float total = 0.0f;
    // Clear runs inside this loop, so it must not add a new resource value to the map: growth
    // would invalidate the iteration.
    for (auto& [value, stack] : collectibles) {
        if (value.collectibleType != type) {
            continue;
        }
        // Trimming goes from the top and stops at the first processor still available.
        while (!stack.empty() && (stack.back() == nullptr || !stack.back()->IsAvailable())) {
            std::unique_ptr<CollectibleResourceProcessor> expired = std::move(stack.back());
            stack.pop_back();
            if (expired != nullptr) {
                expired->Clear();
            }
        }
        if (!stack.empty()) {
            // An amount of 2 held three times adds 6.
            total += value.amount * float(stack.size());
        }
    }
    return total;
}

void Collector::ClearStack(ProcessorStack& stack) {
    while (!stack.empty()) {
        std::unique_ptr<CollectibleResourceProcessor> p = std::move(stack.back());
        stack.pop_back();
        if (p != nullptr) {
            p->Clear();
        }
    }
}

bool Collector::RemoveResource(const CollectibleResource& resource) {
    // Looked up with find because GetProcessors would create the stack. The emptied stack stays in
    // the map, so a repeated call still returns true.
    auto it = collectibles.find(resource);
    if (it == collectibles.end()) {
        return false;
    }
    ClearStack(it->second);
    return true;
}

bool Collector::RemoveResource(CollectibleType type) {
    for (auto& [value, stack] : collectibles) {
        if (value.collectibleType == type) {
            ClearStack(stack);
        }
    }
    // True even when no stack had that type.
    return true;
}

void Collector::Reset() {
    // Clearing the map alone would destroy the processors without Clear, and effects such as a
    // changed look would not be undone.
    for (auto& [value, stack] : collectibles) {
        ClearStack(stack);
    }
    collectibles.clear();
}

}  // namespace brakko
