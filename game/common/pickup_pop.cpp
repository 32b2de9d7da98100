/*
 * Plays a timed pop on a pooled object and then returns it to the pool. OnEnable restarts the age,
 * notes the spawn point and emits the puff; Update turns the age into progress from 0 to 1, from
 * which Pose works out scale, height and flash.
 */
#include "game/common/pickup_pop.h"

#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/tween/ease.h"
#include "game/common/effect_pool.h"
#include "game/common/fx_emitter.h"

#include <glm/common.hpp>

#include <algorithm>

namespace brakko {
namespace {

// The swell takes the first third of the pop; the shrink the rest.
constexpr float kSwellShare = 0.3f;

}  // namespace

void PickupPop::OnEnable() {
    // Read on the first enable only: a reused object still carries the shrunken scale of its last
    // pop, which would be taken for its real size.
    if (!haveBase_) {
        baseScale_ = transform().localScale();
        renderer_ = GetComponentInChildren<engine::MeshRenderer>();
        haveBase_ = true;
    }
    age_ = 0.0f;
    start_ = transform().position();
    if (puffCount > 0) {
        FxEmitter::Emit(FxKind::Puff, start_ + glm::vec3(0.0f, puffHeight, 0.0f),
                        glm::vec3(0.0f, 1.0f, 0.0f), puffCount);
    }
    // Posed at once, so a reused object does not keep its last pop's final pose until Update.
    Pose(0.0f);
}

void PickupPop::Update() {
    age_ += engine::Time::deltaTime();
    // The 0.01 floor avoids dividing by zero.
    const float t = std::min(age_ / std::max(seconds, 0.01f), 1.0f);
    Pose(t);
    if (t >= 1.0f) {
        EffectPool::Return(gameObject());
    }
}

void PickupPop::Pose(float t) {
    float s;
    if (t < kSwellShare) {
        s = 1.0f + (growScale - 1.0f) * engine::EaseValue(engine::Ease::OutBack, t / kSwellShare);
    } else {
        // Both branches give growScale at t = 0.3, so the scale does not jump there.
        const float k = (t - kSwellShare) / (1.0f - kSwellShare);
        s = growScale * (1.0f - engine::EaseValue(engine::Ease::InBack, k));
    }
    transform().SetLocalScale(baseScale_ * std::max(s, 0.0f));
    transform().SetPosition(
        start_ + glm::vec3(0.0f, rise * engine::EaseValue(engine::Ease::OutQuad, t), 0.0f));
    // White at the swell, back to the coin's own colour as it goes.
    const float flash = 1.0f - engine::EaseValue(engine::Ease::OutQuad, std::min(t * 2.0f, 1.0f));
    // The flash reaches zero at t = 0.5, which is 0.16 s into a 0.32 s pop.
    if (engine::MeshRenderer* r = renderer_.Get()) {
        engine::MaterialPropertyBlock block;
        block.SetColor("_EmissionColor", engine::Color(flash, flash, flash, 1.0f));
        r->SetPropertyBlock(block);
    }
}

}  // namespace brakko
