// Physics: the static query front for game code, over the current World's PhysicsSystem.
// Queries write into the caller's buffers and allocate nothing; they answer "no hit" (and log
// once) when the World has no PhysicsSystem. Hits on colliders made directly on the
// PhysicsWorld, without a component, are not reported.
#pragma once

#include <initializer_list>
#include <limits>
#include <span>
#include <string_view>

#include "engine/physics/physics_types.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

using physics::LayerMask;

// Whether a query reports triggers; UseGlobal follows Physics::queriesHitTriggers.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;  // metres from the origin along the ray or sweep
    Collider* collider = nullptr;
    Rigidbody* rigidbody() const;
    Transform* transform() const;
};

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static constexpr LayerMask kAllLayers = physics::kAllLayers;
    // Every layer but "Ignore Raycast" (layer 2).
    static constexpr LayerMask kDefaultRaycastLayers = ~physics::LayerBit(2);

    // Nearest hit along the ray (direction need not be unit length). hit is [opt].
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction,
                        RaycastHit* hit = nullptr, float maxDistance = kInfinity,
                        LayerMask layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Nearest hit of a sphere of radius metres swept along direction; colliders it overlaps at
    // the start are not reported (use OverlapSphereNonAlloc).
    static bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                           RaycastHit* hit = nullptr, float maxDistance = kInfinity,
                           LayerMask layerMask = kDefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Writes up to results.size() colliders touching the volume; returns how many.
    static int OverlapSphereNonAlloc(
        const glm::vec3& position, float radius, std::span<Collider*> results,
        LayerMask layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int OverlapBoxNonAlloc(
        const glm::vec3& center, const glm::vec3& halfExtents, std::span<Collider*> results,
        const glm::quat& orientation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
        LayerMask layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Layers: -1 / empty for unknown names and layers.
    static int NameToLayer(std::string_view name);
    static std::string_view LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static LayerMask GetMask(std::initializer_list<std::string_view> layerNames);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    static glm::vec3 gravity();
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
};

}  // namespace engine
