#include "game/match/kill_feedback.h"

#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"
#include "game/characters/character.h"
#include "game/common/camera_shake.h"
#include "game/common/effect_pool.h"
#include "game/common/fx_emitter.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace brakko {
namespace {

// Where on a body a strike meets it: chest height, on the striker's side (metres at scale 1).
constexpr float kSparkHeight = 1.0f;
constexpr float kSparkReach = 0.35f;

}  // namespace

void KillFeedback::OnEnable() {
    if (!subscribed_) {
        killToken_ = Character::OnKill.Subscribe(
            [this](Character& killer, Character& victim) { OnKill(killer, victim); });
        dieToken_ = Character::OnDie.Subscribe([this](Character& victim) { OnDie(victim); });
        subscribed_ = true;
    }
}

void KillFeedback::OnDisable() {
    if (subscribed_) {
        Character::OnKill.Unsubscribe(killToken_);
        Character::OnDie.Unsubscribe(dieToken_);
        subscribed_ = false;
    }
    if (kickLeft_ > 0.0f) {
        if (engine::Camera* camera = GetComponent<engine::Camera>()) {
            camera->fieldOfView = baseFov_;
        }
        kickLeft_ = 0.0f;
    }
}

void KillFeedback::OnDie(Character& victim) {
    if (killBurst == nullptr) {
        return;
    }
    engine::GameObject* burst = EffectPool::Spawn(
        killBurst, victim.transform().position() + glm::vec3(0, 1, 0), glm::quat(1, 0, 0, 0));
    // A reused burst plays again from its start.
    if (auto* particles =
            burst != nullptr ? burst->GetComponentInChildren<engine::ParticleSystem>() : nullptr) {
        particles->Stop(/*clear=*/true);
        particles->Play();
    }
}

void KillFeedback::Spark(const Character& killer, const Character& victim) const {
    if (sparkCount <= 0) {
        return;
    }
    const float scale = std::max(victim.ScaleRatio(), 0.1f);
    const glm::vec3 at = victim.transform().position();
    glm::vec3 back = killer.transform().position() - at;
    back.y = 0.0f;
    const float length = glm::length(back);
    back = length > 1e-4f ? back / length : victim.transform().forward();
    const glm::vec3 impact =
        at + glm::vec3(0.0f, kSparkHeight * scale, 0.0f) + back * (kSparkReach * scale);
    // Up and out of the body on the striker's side: a first-person striker sees them burst
    // around the blow rather than fly into its eye.
    FxEmitter::Emit(FxKind::HitSparks, impact, back * 0.6f + glm::vec3(0.0f, 1.0f, 0.0f),
                    sparkCount);
}

void KillFeedback::Shake(float strength) {
    if (CameraShake* shake = GetComponent<CameraShake>()) {
        shake->Shake(strength);
    }
}

void KillFeedback::OnKill(Character& killer, Character& victim) {
    Spark(killer, victim);
    if (victim.IsPlayer()) {
        Shake(hitShake);
    }
    engine::Camera* camera = GetComponent<engine::Camera>();
    if (!killer.IsPlayer()) {
        return;
    }
    Shake(killShake);
    if (camera == nullptr || fovKickSeconds <= 0.0f) {
        return;
    }
    if (kickLeft_ <= 0.0f) {
        baseFov_ = camera->fieldOfView;
    }
    kickLeft_ = fovKickSeconds;
}

void KillFeedback::LateUpdate() {
    if (kickLeft_ <= 0.0f) {
        return;
    }
    engine::Camera* camera = GetComponent<engine::Camera>();
    kickLeft_ = std::max(0.0f, kickLeft_ - engine::Time::unscaledDeltaTime());
    if (camera == nullptr) {
        return;
    }
    // Out at once, back with an ease: the kick reads as a punch, not a zoom.
    const float k = kickLeft_ / fovKickSeconds;
    camera->fieldOfView = baseFov_ + fovKickDegrees * k * k;
}

}  // namespace brakko
