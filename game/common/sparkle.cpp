/*
 * OnEnable seeds a private xorshift generator and draws the first wait; Update counts that wait
 * down in game time and, once it runs out, draws the next one before emitting at a random point.
 */
#include "game/common/sparkle.h"

#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "game/common/fx_emitter.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace brakko {

float Sparkle::Rand01() {
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    // The top 24 bits over 2^24 give a value in [0, 1): a float holds it exactly, so it never
    // rounds up to 1.
    return float((rng_ * 0x2545F4914F6CDD1Dull) >> 40) / float(1u << 24);
}

void Sparkle::OnEnable() {
    if (rng_ == 0) {
        // Each object glints on its own rhythm.
        rng_ = (gameObject().instanceId() + 1) * 0x9E3779B97F4A7C15ull;
    }
    untilNext_ = Rand01() / std::max(glintsPerSecond, 0.01f);
}

void Sparkle::Update() {
    if (glintsPerSecond <= 0.0f) {
        return;
    }
    untilNext_ -= engine::Time::deltaTime();
    if (untilNext_ > 0.0f) {
        return;
    }
    // Gaps drawn around the mean, so glints neither march nor clump.
    untilNext_ = (0.4f + 1.2f * Rand01()) / glintsPerSecond;
    const float a = glm::two_pi<float>() * Rand01();
    // The square root spreads points evenly over the disc; a plain factor would put half of them
    // within half the radius.
    const float r = radius * std::sqrt(Rand01());
    const glm::vec3 local =
        center + glm::vec3(r * std::cos(a), (Rand01() - 0.5f) * radius, r * std::sin(a));
    const glm::vec3 at = transform().TransformPoint(local);
    FxEmitter::Emit(FxKind::Sparkle, at, glm::vec3(0.0f, 1.0f, 0.0f), Rand01() < 0.3f ? 2 : 1);
}

}  // namespace brakko
