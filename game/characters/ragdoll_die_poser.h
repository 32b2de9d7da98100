// Ragdoll death poses: limbs of rigid bodies tied by joints, thrown away from the killer. Both
// forms capture every joint's anchors once when created (instancing may move them) and restore
// them at each Initialize; RagdollDiePoser blows its hit colliders with explosions and torque,
// DiePosers::RagdollDiePoser pushes them along the killer's direction bent by hitBend. The
// derived poses add a slap sound, a lightning effect or a pooled slap effect. A ragdoll lies
// still kRestSeconds after its blow: its bodies, joints and colliders leave the physics world and
// the limbs stay where they came to rest, so lying poses cost the simulation nothing.
#pragma once

#include "game/characters/die_poser.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class AudioSource;
class Collider;
class Joint;
}  // namespace engine

namespace brakko {

struct RagdollHitInfo {
    engine::Ref<engine::Collider> collider;  // a limb collider under a rigid body
    float force = 0.0f;                      // m/s, an instant velocity change
    float torque = 0.0f;                     // rad/s on all three axes
    float upwardsModifier = 1.0f;            // metres the blow's centre is lowered
};

inline constexpr float kRestSeconds = 4.0f;

// The joints below a pose and their anchors as found at creation.
class RagdollJoints {
public:
    void Capture(engine::GameObject& root);
    void Restore();
    // Switches off every joint, rigid body and collider below `root`.
    static void LieStill(engine::GameObject& root);
    size_t size() const { return joints_.size(); }

private:
    std::vector<engine::Ref<engine::Joint>> joints_;
    std::vector<glm::vec3> connectedAnchor_;
    std::vector<glm::vec3> anchor_;
};

class RagdollDiePoser : public DiePoser {
public:
    std::vector<RagdollHitInfo> hitInfos;

    const RagdollJoints& Joints() const { return joints_; }
    void Awake() override;
    void Initialize(Character* killer, Character& decedent) override;

private:
    RagdollJoints joints_;
};

class SlapDiePoser : public RagdollDiePoser {
public:
    engine::Ref<engine::AudioSource> audioSource;  // [opt] plays the BadBoy's slap
    void Initialize(Character* killer, Character& decedent) override;
};

class LightingDiePoser : public RagdollDiePoser {
public:
    engine::Ref<engine::GameObject> objFx;         // [opt] shown by Initialize
    engine::Ref<engine::AudioSource> audioSource;  // [opt]
    void Initialize(Character* killer, Character& decedent) override;
};

namespace DiePosers {

struct HitCollider {
    engine::Ref<engine::Collider> collider;
    float hitForce = 20.0f;   // m/s along the blow
    glm::vec3 hitBend{0.0f};  // added to the unit blow direction
    engine::Collider* Collider() const { return collider.Get(); }
    float HitForce() const { return hitForce; }
    const glm::vec3& HitBend() const { return hitBend; }
};

class RagdollDiePoser : public brakko::DiePoser {
public:
    std::vector<HitCollider> hitColliders;

    const RagdollJoints& Joints() const { return joints_; }
    void Awake() override;
    void Initialize(Character* killer, Character& decedent) override;

private:
    RagdollJoints joints_;
};

}  // namespace DiePosers

class RagdollDieSexy : public DiePosers::RagdollDiePoser {
public:
    engine::Template* objFxSlap = nullptr;    // [opt] pooled slap effect
    engine::Ref<engine::GameObject> transFx;  // [opt] where the effect shows
    engine::Ref<engine::AudioSource> audio;   // [opt]
    void Initialize(Character* killer, Character& decedent) override;
};

}  // namespace brakko
