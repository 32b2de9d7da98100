// Physics: the static front, mapping world handles to components.
#include "engine/physics/physics.h"

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

// Answers game-code queries by asking the current World's PhysicsSystem and turning the handles it
// returns into Collider components. Each Physics call fetches the system afresh through System,
// whose static flag limits the warning to one per process, and has its own fallback for null.
// Casts build a filter, ask the world for the nearest hit, then pass it through Resolve. Overlap
// calls borrow the system's scratch handles and compact them into the caller's span with
// ToColliders.
PhysicsSystem* System() {
    PhysicsSystem* system = PhysicsSystem::Current();
    static bool warned = false;
    if (system == nullptr && !warned) {
        warned = true;
        EngineLogWarning("Physics: the World has no PhysicsSystem; queries find nothing");
    }
    return system;
}

// Folds the three-way trigger choice into the world's two-way one. Only UseGlobal reads the
// system's flag; Ignore gives Ignore even when that flag is true.
physics::QueryFilter Filter(const PhysicsSystem& system, LayerMask mask,
                            QueryTriggerInteraction triggers) {
    const bool hit =
        triggers == QueryTriggerInteraction::Collide ||
        (triggers == QueryTriggerInteraction::UseGlobal && system.queriesHitTriggers());
    return {mask, hit ? physics::TriggerQuery::Collide : physics::TriggerQuery::Ignore};
}

// Returns false when the handle has no component, leaving *out as it was. A null out still gets
// the true or false answer.
bool Resolve(const PhysicsSystem& system, const physics::RayHit& in, RaycastHit* out) {
    Collider* collider = system.ColliderFromId(in.collider);
    if (collider == nullptr) {
        return false;
    }
    if (out != nullptr) {
        *out = {in.point, in.normal, in.distance, collider};
    }
    return true;
}

// Packs the found components at the front and returns their count. With handles for A, a
// componentless collider and B, results begins A, B and the count is 2; later entries keep their
// old contents. results must be at least as long as ids.
int ToColliders(const PhysicsSystem& system, std::span<const physics::ColliderId> ids,
                std::span<Collider*> results) {
    int count = 0;
    for (physics::ColliderId id : ids) {
        if (Collider* c = system.ColliderFromId(id)) {
            results[static_cast<size_t>(count++)] = c;
        }
    }
    return count;
}

}  // namespace

Rigidbody* RaycastHit::rigidbody() const {
    // A default-constructed hit has a null collider, so both accessors answer null for it.
    return collider != nullptr ? collider->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
    return collider != nullptr ? &collider->transform() : nullptr;
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit* hit,
                      float maxDistance, LayerMask layerMask, QueryTriggerInteraction triggers) {
    PhysicsSystem* system = System();
    physics::RayHit found;
    // The order matters: the null test guards both uses of system, and Resolve reads found only
    // after the world reports a hit. On a miss the caller's hit is not written.
    return system != nullptr &&
           system->world().Raycast(origin, direction, maxDistance, &found,
                                   Filter(*system, layerMask, triggers)) &&
           Resolve(*system, found, hit);
}

bool Physics::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                         RaycastHit* hit, float maxDistance, LayerMask layerMask,
                         QueryTriggerInteraction triggers) {
    PhysicsSystem* system = System();
    physics::RayHit found;
    return system != nullptr &&
           system->world().SphereCast(origin, radius, direction, maxDistance, &found,
                                      Filter(*system, layerMask, triggers)) &&
           Resolve(*system, found, hit);
}

int Physics::OverlapSphereNonAlloc(const glm::vec3& position, float radius,
                                   std::span<Collider*> results, LayerMask layerMask,
                                   QueryTriggerInteraction triggers) {
    PhysicsSystem* system = System();
    if (system == nullptr || results.empty()) {
        return 0;
    }
    // Scratch is asked for at exactly the caller's size, so the world cannot return more handles
    // than results can hold.
    std::span<physics::ColliderId> ids = system->QueryScratch(results.size());
    const int n =
        system->world().OverlapSphere(position, radius, ids, Filter(*system, layerMask, triggers));
    return ToColliders(*system, ids.first(static_cast<size_t>(n)), results);
}

int Physics::OverlapBoxNonAlloc(const glm::vec3& center, const glm::vec3& halfExtents,
                                std::span<Collider*> results, const glm::quat& orientation,
                                LayerMask layerMask, QueryTriggerInteraction triggers) {
    PhysicsSystem* system = System();
    if (system == nullptr || results.empty()) {
        return 0;
    }
    std::span<physics::ColliderId> ids = system->QueryScratch(results.size());
    const int n = system->world().OverlapBox(center, halfExtents, orientation, ids,
                                             Filter(*system, layerMask, triggers));
    return ToColliders(*system, ids.first(static_cast<size_t>(n)), results);
}

int Physics::NameToLayer(std::string_view name) {
    PhysicsSystem* system = System();
    return system != nullptr ? system->world().NameToLayer(name) : -1;
}

std::string_view Physics::LayerToName(int layer) {
    PhysicsSystem* system = System();
    // The view points into the system's own string, so it must not be kept past a change of
    // settings or the system's end.
    return system != nullptr ? system->LayerName(layer) : std::string_view{};
}

LayerMask Physics::GetMask(std::initializer_list<std::string_view> layerNames) {
    PhysicsSystem* system = System();
    LayerMask mask = 0;
    if (system != nullptr) {
        for (std::string_view name : layerNames) {
            // With the default names, "Water" (layer 4) and "UI" (layer 5) give 16 | 32 = 48.
            mask |= system->world().LayerMaskOf(name);
        }
    }
    return mask;
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (PhysicsSystem* system = System()) {
        // The world stores whether layers collide, the opposite of ignore. A later ApplySettings
        // overwrites this choice with its own matrix.
        system->world().SetLayerCollision(layerA, layerB, !ignore);
    }
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    PhysicsSystem* system = System();
    // Without a system no pair counts as ignored.
    return system != nullptr && !system->world().LayersCollide(layerA, layerB);
}

glm::vec3 Physics::gravity() {
    PhysicsSystem* system = System();
    // The fallback equals the default gravity in PhysicsSettings.
    return system != nullptr ? system->world().Gravity() : glm::vec3(0.0f, -9.81f, 0.0f);
}

bool Physics::queriesHitTriggers() {
    PhysicsSystem* system = System();
    return system == nullptr || system->queriesHitTriggers();
}

void Physics::SetQueriesHitTriggers(bool hit) {
    if (PhysicsSystem* system = System()) {
        // Without a system the value is dropped, not remembered for a later one.
        system->SetQueriesHitTriggers(hit);
    }
}

}  // namespace engine
