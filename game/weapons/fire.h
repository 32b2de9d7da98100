// Fire: one fire spot of a burnable object. It catches fire at random checks, burns until it is
// sprayed for timeToExtinguish seconds in all (sprays add up), then goes out for good and drops
// its coins once. A spot never checks on its own before its object's first explicit check (at
// the start of play); one put out by an explosion drops nothing.
#pragma once

#include "engine/scene/component.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <limits>

namespace engine {
class AudioSource;
class ParticleSystem;
}  // namespace engine

namespace brakko {

class CollectibleParameter;

class Fire : public engine::Component {
public:
    static constexpr float kDropDistance = 5.0f;       // metres from the spot
    static constexpr float kDropSnapDistance = 15.0f;  // metres to the navigation mesh
    static constexpr float kDropJumpHeight = 10.0f;    // metres
    static constexpr float kDropJumpSeconds = 1.0f;

    // --- Scene values ---
    float chanceToBurstIntoFlames = 0.3f;           // 0..1, per check
    float timeBetweenCheck = 2.0f;                  // seconds between ignition checks
    float timeToExtinguish = 1.0f;                  // seconds of spraying still needed; counts down
    CollectibleParameter* goldParameter = nullptr;  // [opt] the coin dropped when put out
    int32_t goldAmount = 0;                         // coins dropped when put out
    engine::Ref<engine::ParticleSystem> particleSystem;  // [opt] the flames
    engine::Ref<engine::AudioSource> audioSource;        // [opt] plays the extinguished sound

    // Game seconds it caught fire; -1 while it never did.
    float StartTime() const { return startTime_; }
    bool IsExtinguished() const { return isExtinguished_; }
    bool IsBurning() const;
    bool CanBurstIntoFlames() const;
    bool IsBeingExtinguished() const { return isBeingExtinguished_ && !isExtinguished_; }
    // A spot with no spraying time left can never be flagged as sprayed.
    void SetIsBeingExtinguished(bool value) {
        isBeingExtinguished_ = value && timeToExtinguish > 0.0f;
    }

    // One ignition check: with chanceToBurstIntoFlames it catches fire now.
    void TryBurstIntoFlames();
    // One frame of spraying on a burning spot; out when no time is left, then its coins.
    void ExtinguishFire();
    // Out for good: the hiss, the flames stop.
    void StopFire();
    // goldAmount coins in an even ring 5 m out starting behind the spot, each on the mesh.
    void SpawnCollectibles();
    void SpawnCollectible(const CollectibleParameter* parameter, const glm::vec3& position);

    // Fires sprayed out and coins they dropped since start-up (the headless summary reports them).
    static int64_t SprayedOut() { return sprayedOut_; }
    static int64_t CoinsDropped() { return coinsDropped_; }

    void Awake() override;
    void Update() override;

private:
    float startTime_ = -1.0f;
    bool isBeingExtinguished_ = false;
    bool isExtinguished_ = false;
    float lastCheckTime_ = std::numeric_limits<float>::max();
    static int64_t sprayedOut_;
    static int64_t coinsDropped_;
};

}  // namespace brakko
