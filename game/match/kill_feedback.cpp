#include "game/match/kill_feedback.h"

#include "engine/content/asset_database.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "game/characters/character.h"

#include <algorithm>

namespace brakko {

void KillFeedback::OnEnable() {
    if (!subscribed_) {
        killToken_ = Character::OnKill.Subscribe(
            [this](Character& killer, Character& victim) { OnKill(killer, victim); });
        subscribed_ = true;
    }
}

void KillFeedback::OnDisable() {
    if (subscribed_) {
        Character::OnKill.Unsubscribe(killToken_);
        subscribed_ = false;
    }
    if (kickLeft_ > 0.0f) {
        if (engine::Camera* camera = GetComponent<engine::Camera>()) {
            camera->fieldOfView = baseFov_;
        }
        kickLeft_ = 0.0f;
    }
}

void KillFeedback::OnKill(Character& killer, Character& victim) {
    if (killBurst != nullptr) {
        engine::Instantiate(*killBurst, victim.transform().position() + glm::vec3(0, 1, 0),
                            glm::quat(1, 0, 0, 0), nullptr);
    }
    engine::Camera* camera = GetComponent<engine::Camera>();
    if (!killer.IsPlayer() || camera == nullptr || fovKickSeconds <= 0.0f) {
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
