/*
 * Places collectibles at random points of a disc or a rectangle, or at one point, and gathers them
 * in one list. The manager finds the spawners in Awake and later asks them for their collectibles;
 * the first request makes a spawner place them. Placement finds a world point, snaps it to the
 * navigation mesh, then takes an object from the pool and moves it there. A point that fails
 * leaves a null in the result, which callers must expect.
 */
#include "game/collectibles/collectible_spawners.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/nav/nav_system.h"
#include "game/arena/run_state.h"
#include "game/collectibles/collectible.h"
#include "game/collectibles/collectible_container.h"

#include <cmath>
#include <glm/trigonometric.hpp>
#include <limits>
#include <string>

namespace brakko::CollectibleSpawner {
namespace {

std::string PointText(const glm::vec3& p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) +
           ")";
}

Collectible* TakeFromPool(const CollectibleParameter* kind) {
    RunState* gm = RunState::Current();
    if (gm == nullptr || kind == nullptr) {
        engine::LogError(
            "CollectibleSpawner: no game manager or no collectibleParameter; nothing placed");
        return nullptr;
    }
    return gm->CollectiblePool().GetCollectible(*kind, true);
}

// Empties the slot even when its object is gone or no run is current; in those cases nothing
// reaches the pool.
void ReturnToPool(engine::Ref<Collectible>& slot) {
    if (Collectible* c = slot.Get(); c != nullptr && RunState::Current() != nullptr) {
        RunState::Current()->CollectiblePool().ReturnCollectible(*c);
    }
    slot = nullptr;
}

// Fills `slots` from candidate points given in the spawner's local frame.
template <class LocalPoint, class OnFail>
void PlaceSlots(engine::Component& spawner, const CollectibleParameter* kind, int32_t amount,
                std::vector<engine::Ref<Collectible>>& slots, LocalPoint localPoint,
                OnFail onFail) {
    // Slots start null, and a negative amount gives none. A failure doesn't shift the others: with
    // amount 3 and a failed second point, the result is object 0, null, object 2.
    slots.assign(size_t(std::max(0, amount)), engine::Ref<Collectible>());
    for (int32_t i = 0; i < amount; ++i) {
        const glm::vec3 candidate = spawner.transform().TransformPoint(localPoint());
        glm::vec3 snapped;
        if (!SnapToNavMesh(candidate, snapped)) {
            onFail(candidate);
            continue;
        }
        // Taken after the snap, so a failed point uses up no pooled object.
        Collectible* c = TakeFromPool(kind);
        if (c == nullptr) {
            continue;
        }
        c->transform().SetPosition(snapped);
        c->gameObject().SetName(spawner.gameObject().name() + " " + std::to_string(i));
        slots[size_t(i)] = c;
    }
}

std::vector<Collectible*> Resolve(const std::vector<engine::Ref<Collectible>>& slots) {
    std::vector<Collectible*> out;
    out.reserve(slots.size());
    for (const engine::Ref<Collectible>& r : slots) {
        out.push_back(r.Get());
    }
    return out;
}

}  // namespace

bool SnapToNavMesh(const glm::vec3& candidate, glm::vec3& snapped) {
    engine::NavWorld* nav = engine::NavSystem::Get().navWorld();
    return nav != nullptr &&
           nav->SamplePosition(candidate, std::numeric_limits<float>::infinity(), &snapped);
}

void CircleSpawner::Spawn() {
    // Old objects go back before new ones are taken, so the pool can hand the same ones out again.
    for (size_t i = 0; i < collectibles.size() && i < size_t(std::max(0, amount)); ++i) {
        ReturnToPool(collectibles[i]);
    }
    // Set whatever the outcome, so GetCollectible doesn't place again after failed points; a
    // direct call of Spawn does.
    placed_ = true;
    PlaceSlots(
        *this, collectibleParameter, amount, collectibles,
        [this] {
            // The distance is drawn evenly, not by area, so points gather toward the centre: about
            // half fall within radius / 2, which is a quarter of the disc.
            const float r = engine::Random::Range(0.0f, radius);
            const float a = glm::radians(engine::Random::Range(0.0f, 360.0f));
            return glm::vec3(std::cos(a) * r, 0.0f, std::sin(a) * r);
        },
        [this](const glm::vec3& candidate) {
            engine::LogWarning(gameObject().name() + " " + PointText(candidate));
        });
}

std::vector<Collectible*> CircleSpawner::GetCollectible() {
    if (!placed_) {
        Spawn();
    }
    return Resolve(collectibles);
}

void RectangleSpawner::Spawn() {
    for (size_t i = 0; i < collectibles.size() && i < size_t(std::max(0, amount)); ++i) {
        ReturnToPool(collectibles[i]);
    }
    placed_ = true;
    PlaceSlots(
        *this, collectibleParameter, amount, collectibles,
        [this] {
            // The area is centred on the spawner: a size.x of 10 gives x from -5 to 5.
            return glm::vec3(engine::Random::Range(-size.x / 2.0f, size.x / 2.0f), 0.0f,
                             engine::Random::Range(-size.z / 2.0f, size.z / 2.0f));
        },
        [this](const glm::vec3&) {
            engine::LogWarning(gameObject().name() + " " + PointText(transform().position()));
        });
}

std::vector<Collectible*> RectangleSpawner::GetCollectible() {
    if (!placed_) {
        Spawn();
    }
    return Resolve(collectibles);
}

void DirectSpawner::Spawn() {
    ReturnToPool(collectible);
    glm::vec3 snapped;
    if (!SnapToNavMesh(transform().position(), snapped)) {
        return;
    }
    if (Collectible* c = TakeFromPool(collectibleParameter)) {
        collectible = c;
        c->transform().SetPosition(snapped);
        c->gameObject().SetName(gameObject().name());
    }
}

std::vector<Collectible*> DirectSpawner::GetCollectible() {
    // No flag here: the reference itself tells whether something is placed. After a failed snap,
    // or once the object is destroyed, the next request tries again.
    if (collectible.Get() == nullptr) {
        Spawn();
    }
    return {collectible.Get()};
}

void CollectibleSpawnerManager::Awake() {
    // Keeps a second Awake from listing a spawner twice.
    collectibleSpawners.clear();
    std::vector<engine::Component*> components;
    gameObject().GetComponentsInChildren<engine::Component>(components);
    for (engine::Component* c : components) {
        // The interface isn't a component type, so the search takes components of any type and
        // casts them. A spawner disabled at this moment stays out, even if it is enabled later,
        // until Awake runs again.
        if (auto* s = dynamic_cast<ICollectibleSpawner*>(c); s != nullptr && c->enabled()) {
            collectibleSpawners.push_back(s);
        }
    }
}

std::vector<Collectible*> CollectibleSpawnerManager::GetCollectibles() {
    std::vector<Collectible*> out;
    for (ICollectibleSpawner* s : collectibleSpawners) {
        const std::vector<Collectible*> placed = s->GetCollectible();
        out.insert(out.end(), placed.begin(), placed.end());
    }
    return out;
}

}  // namespace brakko::CollectibleSpawner
