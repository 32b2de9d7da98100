/*
 * Runs a fire spot from unlit to burning to extinguished, with no way back from the last. The
 * start time and the extinguished flag hold that state, and each frame takes at most one step: an
 * ignition check or some spraying. When spraying uses up the remaining time, the spot is marked
 * out first and then throws its coins onto the navigation mesh around it.
 */
#include "game/weapons/fire.h"

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/nav/nav_system.h"
#include "engine/nav/nav_world.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween.h"
#include "game/arena/level_state.h"
#include "game/arena/run_state.h"
#include "game/collectibles/collectible.h"
#include "game/collectibles/collectible_container.h"
#include "game/collectibles/collectible_parameter.h"
#include "game/sound/sound_manager.h"

#include <glm/trigonometric.hpp>

#include <cmath>

namespace brakko {

int64_t Fire::sprayedOut_ = 0;
int64_t Fire::coinsDropped_ = 0;

void Fire::Awake() {
    if (engine::ParticleSystem* flames = particleSystem.Get()) {
        flames->Stop(true);
    }
}

bool Fire::IsBurning() const {
    // A start time of -1 means never lit, compared with a small tolerance because it is a float.
    return std::abs(startTime_ - -1.0f) > 1e-6f && !isExtinguished_;
}

bool Fire::CanBurstIntoFlames() const {
    // lastCheckTime_ starts at the largest float: no check of its own before the first one.
    return !IsBurning() && !isExtinguished_ &&
           engine::Time::time() - lastCheckTime_ >= timeBetweenCheck;
}

void Fire::Update() {
    // A burning spot fails this test, so spraying gets its turn; an unlit one under spray may
    // reach ExtinguishFire, which returns at once.
    if (CanBurstIntoFlames()) {
        TryBurstIntoFlames();
    } else if (IsBeingExtinguished()) {
        ExtinguishFire();
    }
}

void Fire::TryBurstIntoFlames() {
    const float r = engine::Random::Value();
    // Stored whatever the outcome, so a failed check also waits timeBetweenCheck: with 2 seconds,
    // a miss at 10 is retried from 12 on.
    lastCheckTime_ = engine::Time::time();
    if (r <= chanceToBurstIntoFlames) {
        startTime_ = engine::Time::time();
        if (engine::ParticleSystem* flames = particleSystem.Get()) {
            flames->Play();
        }
    }
}

void Fire::ExtinguishFire() {
    if (!IsBurning()) {
        return;
    }
    // The field itself is the time left, so pauses lose nothing: with 1 second needed, 0.6 now
    // leaves about 0.4 for later.
    timeToExtinguish -= engine::Time::deltaTime();
    if (timeToExtinguish <= 0.0f) {
        // Sets the extinguished flag, after which IsBurning is false and a later call returns
        // early, so the count and the coins come once.
        StopFire();
        ++sprayedOut_;
        SpawnCollectibles();
    }
}

void Fire::StopFire() {
    SoundManager* sound = SoundManager::Instance();
    if (engine::AudioSource* source = audioSource.Get(); source != nullptr && sound != nullptr) {
        sound->PlayFxSound(SoundManager::Other::FireExtinguished, *source);
    }
    if (engine::ParticleSystem* flames = particleSystem.Get()) {
        flames->Stop();
    }
    isExtinguished_ = true;
}

void Fire::SpawnCollectibles() {
    // Also keeps the division for the step away from zero.
    if (goldAmount <= 0) {
        return;
    }
    const glm::vec3 back = -transform().forward();
    // Facing +z, back is (0, 0, -1) and the angle -90 degrees; four coins then step by 90 and land
    // at -90, 0, 90 and 180.
    float angle = glm::degrees(std::atan2(back.z, back.x));
    const float step = 360.0f / float(goldAmount);
    engine::NavWorld* nav = engine::NavSystem::Get().navWorld();
    for (int32_t i = 0; i < goldAmount; ++i, angle += step) {
        const float a = glm::radians(angle);
        const glm::vec3 candidate =
            transform().position() + glm::vec3(std::cos(a), 0.0f, std::sin(a)) * kDropDistance;
        glm::vec3 ground;
        // A coin with no mesh within reach of its place is skipped, so fewer than goldAmount may
        // drop.
        if (nav != nullptr && nav->SamplePosition(candidate, kDropSnapDistance, &ground)) {
            SpawnCollectible(goldParameter, ground);
        }
    }
}

void Fire::SpawnCollectible(const CollectibleParameter* parameter, const glm::vec3& position) {
    RunState* gm = RunState::Current();
    if (parameter == nullptr || gm == nullptr || gm->IsLevelLoading()) {
        return;
    }
    // Once the level's key has been collected, no further key is dropped.
    if (parameter->IsKeyCollectible() && gm->GetDataLevel().isKeyCollected) {
        return;
    }
    Collectible* c = gm->CollectiblePool().GetCollectible(*parameter, true);
    if (c == nullptr) {
        return;  // no template of that kind; the pool logged it
    }
    // Placed at the fire first, so that the jump starts there and ends at the sampled ground.
    c->transform().SetPosition(transform().position());
    engine::Tween::Jump(c->transform(), position, kDropJumpHeight, 1, kDropJumpSeconds)
        .SetEase(engine::Ease::InQuad);
    c->Respawn();
    // Counts coins really taken from the pool, not those skipped above.
    ++coinsDropped_;
    if (LevelState* level = gm->CurrentLevelState()) {
        level->collectibles.emplace_back(c);
    }
}

}  // namespace brakko
