// Collectibles as the match flow sees them: a parameter (what it grants, when it first spawns),
// the collectible on the map, the level's spawner manager and the pool GameManager owns.
// TODO(collectibles): resources, spawners' placement and the collectible's own behaviour arrive
// with the collectibles feature; these hold only what levels and phases call.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "game/match/enums.h"

#include <string>
#include <vector>

namespace brakko {

struct CollectibleParameter {
    std::string name;
    std::vector<CollectibleType> resources;  // what collecting it grants
    float firstSpawnDelay = 0.0f;            // seconds after the level starts; 0: at once

    bool HasResource(CollectibleType type) const;
};

class Collectible : public engine::Component {
public:
    const CollectibleParameter* parameter = nullptr;
    // Raised when it leaves the map (taken or expired).
    engine::Event<Collectible&> OnDisappear;

    bool IsAlive() const { return alive_; }
    // Puts it on the map now, or after `delay` seconds of game time.
    void Respawn(float delay = 0.0f);
    // Leaves the map and raises OnDisappear.
    void Disappear();
    // Off the map without an event (the pool takes it back).
    void Clear();
    // One tick of the match (phases call it while it is alive).
    void OnUpdate() { ++updates_; }
    int64_t UpdateCount() const { return updates_; }

private:
    engine::Routine RespawnAfter(float delay);
    bool alive_ = false;
    int64_t updates_ = 0;
};

// A level's collectible spawners; the level takes its list once on set-up.
class CollectibleSpawnerManager : public engine::Component {
public:
    std::vector<engine::Ref<Collectible>> collectibles;
};

class CollectibleContainer {
public:
    // An idle collectible for `parameter`, made when none is idle; on the main scene, inactive.
    Collectible* GetCollectible(const CollectibleParameter& parameter);
    // Back to the idle list, switched off; a missing or idle one is ignored.
    void ReturnCollectible(Collectible* collectible);
    size_t IdleCount() const;

private:
    std::vector<engine::Ref<Collectible>> idle_;
};

}  // namespace brakko
