#include "game/common/camera_shake.h"

#include "engine/core/time.h"
#include "engine/render/camera.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace brakko {

float CameraShake::Rand01() {
    // Its own xorshift: the game's seeded generator never sees a shake.
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    return float((rng_ * 0x2545F4914F6CDD1Dull) >> 40) / float(1u << 24);
}

void CameraShake::Shake(float strength) {
    if (!(strength > 0.0f)) {
        return;
    }
    if (trauma_ <= 0.0f) {
        // A fresh shake starts from new phases, so two shakes never look alike.
        phase_ = glm::vec3(Rand01(), Rand01(), Rand01()) * glm::two_pi<float>();
        time_ = 0.0f;
    }
    trauma_ = std::min(1.0f, trauma_ + strength);
}

void CameraShake::LateUpdate() {
    if (trauma_ <= 0.0f) {
        return;
    }
    const float dt = engine::Time::unscaledDeltaTime();
    time_ += dt;
    trauma_ = std::max(0.0f, trauma_ - recoverPerSecond * dt);
    if (trauma_ <= 0.0f) {
        Apply(glm::vec3(0.0f), glm::vec3(0.0f));
        return;
    }
    // Squared: a small shake barely moves, a big one jolts.
    const float a = trauma_ * trauma_;
    const float w = glm::two_pi<float>() * frequency * time_;
    // Two sines of unrelated rates per axis read as noise, not as a buzz.
    const auto wobble = [w](float phase, float rate) {
        return 0.6f * std::sin(w * rate + phase) + 0.4f * std::sin(w * rate * 2.37f + 1.7f * phase);
    };
    const glm::vec3 offset(wobble(phase_.x, 1.0f), wobble(phase_.y, 0.83f), 0.0f);
    const glm::vec3 degrees(wobble(phase_.z, 0.91f), wobble(phase_.x + 2.0f, 0.77f),
                            wobble(phase_.y + 4.0f, 0.69f));
    Apply(offset * (maxOffset * a), degrees * (maxDegrees * a));
}

void CameraShake::OnDisable() {
    trauma_ = 0.0f;
    Apply(glm::vec3(0.0f), glm::vec3(0.0f));
}

void CameraShake::Apply(const glm::vec3& offset, const glm::vec3& degrees) {
    if (engine::Camera* camera = GetComponent<engine::Camera>()) {
        camera->viewJoltOffset = offset;
        camera->viewJoltDegrees = degrees;
    }
}

}  // namespace brakko
