// PhysicsSystem: the World's physics step. It owns the PhysicsWorld and, each fixed step,
// pushes the poses of colliders and bodies whose Transforms moved, steps the world, writes the
// dynamic bodies' poses back into their Transforms and sends the step's trigger enter/exit to
// every component of both objects. A collider leaving the world (disabled, deactivated,
// destroyed) sends its exits at once. Handlers may enable, disable or destroy anything: events
// whose colliders are gone are skipped. Nothing is allocated per step in steady state.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/physics/physics_world.h"
#include "engine/scene/world.h"

namespace engine {

class Collider;
class Rigidbody;
class Joint;

// Project-wide physics settings (the main scene's settings feed them).
struct PhysicsSettings {
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    // Empty names are unnamed layers.
    std::array<std::string, physics::kLayerCount> layerNames{
        "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
    // Row a, bit b: layers a and b collide. Kept symmetric when applied.
    std::array<uint32_t, physics::kLayerCount> collisionMatrix = AllCollide();
    bool queriesHitTriggers = true;

    static std::array<uint32_t, physics::kLayerCount> AllCollide() {
        std::array<uint32_t, physics::kLayerCount> m;
        m.fill(physics::kAllLayers);
        return m;
    }
};

class PhysicsSystem : public FrameSystem {
public:
    explicit PhysicsSystem(const PhysicsSettings& settings = {});
    ~PhysicsSystem() override;

    // The system of the current World, or null when there is none.
    static PhysicsSystem* Current();

    physics::PhysicsWorld& world() { return world_; }
    const physics::PhysicsWorld& world() const { return world_; }
    // Layer names and the collision matrix; gravity is fixed at construction.
    void ApplySettings(const PhysicsSettings& settings);
    std::string_view LayerName(int layer) const;  // empty for unnamed or out of 0..31
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }

    void FixedStep(float dt) override;

    // The component behind a world collider; null for a stale handle or a collider made
    // directly on the world.
    Collider* ColliderFromId(physics::ColliderId id) const;
    // Scratch handles for the query front: at least n, reused between calls.
    std::span<physics::ColliderId> QueryScratch(size_t n);

    // --- For the physics components only ---------------------------------------------------
    void Register(Collider& c);
    void Unregister(Collider& c);
    void Register(Rigidbody& b);
    void Unregister(Rigidbody& b);
    void Register(Joint& j);
    void Unregister(Joint& j);
    // Call before the world collider `id` of `self` goes: queues the exits of its overlaps.
    void QueueExits(physics::ColliderId id, Collider& self);
    // Sends queued trigger events unless a delivery is already running.
    void FlushTriggerEvents();
    // Registered colliders, for bodies re-attaching theirs.
    std::span<Collider* const> colliders() const { return colliders_; }

private:
    struct Delivery {
        physics::TriggerEventType type;
        Ref<Collider> trigger;
        Ref<Collider> other;
        physics::ColliderId triggerId;
        physics::ColliderId otherId;
        bool cancelled = false;
    };
    void Deliver(const Delivery& d);

    physics::PhysicsWorld world_;
    bool queriesHitTriggers_ = true;
    std::array<std::string, physics::kLayerCount> layerNames_;
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Joint*> joints_;
    std::vector<Delivery> deliveries_;
    size_t deliveryCursor_ = 0;
    bool delivering_ = false;
    std::vector<physics::ColliderId> scratch_;
};

}  // namespace engine
