/*
 * Turns a character's pupils towards something worth looking at. Start records each pupil's rest
 * pose, and LateUpdate then chooses a point through LookPoint, converts it to limited angles with
 * PupilAngles and eases angles_ towards them. Bots watch the nearest living character in sight,
 * chosen at intervals by PickWatched; a player's eyes follow the camera's aim, and eyes without a
 * character use lookAt. When there is no point, the pupils wander slowly.
 */
#include "game/characters/eye_look.h"

#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/scene/game_object.h"
#include "game/arena/level_state.h"
#include "game/arena/run_state.h"
#include "game/characters/character.h"
#include "game/common/perspective_camera.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace brakko {
namespace {

constexpr float kHeadHeight = 1.6f;    // metres at scale 1, where a watched face is
constexpr float kAimDistance = 10.0f;  // metres ahead of the player's eye it looks at
constexpr float kSightCosine = 0.26f;  // about 75 degrees either side of the head's forward

}  // namespace

glm::vec2 PupilAngles(const glm::quat& frame, const glm::vec3& from, const glm::vec3& target,
                      glm::vec2 limit) {
    // The conjugate of a unit quaternion is its inverse, so d is the target in the frame's own
    // axes. One metre right and one ahead gives a yaw of 45 degrees, cut to 30 if limit.x is 30.
    // Upwards is positive pitch.
    const glm::vec3 d = glm::conjugate(frame) * (target - from);
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    // A target at the eye itself has no direction, so the answer is straight ahead.
    if (flat < 1e-5f && std::abs(d.y) < 1e-5f) {
        return glm::vec2(0.0f);
    }
    const float yaw = glm::degrees(std::atan2(d.x, d.z));
    const float pitch = glm::degrees(std::atan2(d.y, flat));
    return {std::clamp(yaw, -limit.x, limit.x), std::clamp(pitch, -limit.y, limit.y)};
}

Character* EyeLook::Watched() const {
    return watched_.Get();
}

void EyeLook::Start() {
    const engine::RenderSystem* render = engine::RenderSystem::Find();
    if (render == nullptr || !render->drawsFrames()) {
        SetEnabled(false);  // nothing draws a face: keep the frame free of it
        return;
    }
    character_ = gameObject().GetComponentInParent<Character>();
    rest_.clear();
    for (const engine::Ref<engine::GameObject>& p : pupils) {
        Rest r;
        if (const engine::GameObject* o = p.Get()) {
            r.position = o->transform().localPosition();
            r.rotation = o->transform().localRotation();
        }
        // A missing pupil still adds an entry, because LateUpdate pairs pupils and rest poses by
        // index.
        rest_.push_back(r);
    }
    // Spread the bots' look-ups over frames and their idle drifts over time.
    phase_ = float(gameObject().instanceId() % 997) / 997.0f;
    retargetIn_ = phase_ * kRetargetSeconds;
}

void EyeLook::PickWatched(const Character& self) {
    watched_ = nullptr;
    const RunState* run = RunState::Current();
    const LevelState* level = run != nullptr ? run->CurrentLevelState() : nullptr;
    if (level == nullptr) {
        return;
    }
    const glm::vec3 from = transform().position();
    const glm::vec3 forward = transform().forward();
    // Larger characters see further in proportion, while those below scale 1 keep the full
    // sightRange.
    const float reach = sightRange * std::max(self.ScaleRatio(), 1.0f);
    float best = reach * reach;
    for (const engine::Ref<Character>& ref : level->Characters()) {
        Character* other = ref.Get();
        if (other == nullptr || other == &self || !other->IsAlive()) {
            continue;
        }
        const glm::vec3 to = other->transform().position() - from;
        const float d2 = glm::dot(to, to);
        // Since best starts at the squared reach and shrinks with each find, one test covers both
        // range and nearest. Of two at equal distance the earlier in the list stays. Anyone within
        // a centimetre is skipped, having no usable direction.
        if (d2 >= best || d2 < 1e-4f) {
            continue;
        }
        // Scaling the cosine by the distance saves normalising: someone 10 m away must be at least
        // 2.6 m ahead along forward.
        if (glm::dot(to, forward) < kSightCosine * std::sqrt(d2)) {
            continue;
        }
        best = d2;
        watched_ = other;
    }
}

// Returns false, leaving out untouched, when there is nothing to look at.
bool EyeLook::LookPoint(glm::vec3& out) {
    Character* self = character_.Get();
    if (self == nullptr) {
        if (const engine::GameObject* target = lookAt.Get()) {
            out = target->transform().position();
            return true;
        }
        return false;
    }
    if (self->IsPlayer()) {
        if (const PerspectiveCamera* eye = self->GetPerspectiveCamera()) {
            const engine::Transform& t = eye->GetCameraTransform();
            out = t.position() + t.forward() * kAimDistance;
            return true;
        }
        return false;
    }
    retargetIn_ -= engine::Time::deltaTime();
    if (retargetIn_ <= 0.0f) {
        // Adding the interval instead of resetting it carries the overshoot of a late frame into
        // the next one, which keeps the average pace.
        retargetIn_ += kRetargetSeconds;
        PickWatched(*self);
    }
    const Character* other = watched_.Get();
    // The choice is kept between look-ups, so death is tested on each call rather than only at the
    // next pick.
    if (other == nullptr || !other->IsAlive()) {
        return false;
    }
    out = other->transform().position() + glm::vec3(0.0f, kHeadHeight * other->ScaleRatio(), 0.0f);
    return true;
}

void EyeLook::FollowBody() {
    const engine::MeshRenderer* b = body.Get();
    if (b == nullptr) {
        return;
    }
    // An empty material list is taken to mean that the body is not drawn, and the listed parts
    // follow it. Renderers are touched only when that state changes.
    const bool drawn = !b->sharedMaterials.empty();
    if (drawn == partsDrawn_) {
        return;
    }
    partsDrawn_ = drawn;
    for (const engine::Ref<engine::MeshRenderer>& part : drawnWithBody) {
        if (engine::MeshRenderer* r = part.Get()) {
            r->SetEnabled(drawn);
        }
    }
}

void EyeLook::LateUpdate() {
    // Runs ahead of the early returns, so the parts also follow the body on characters too far
    // away for their pupils to move.
    FollowBody();
    if (rest_.size() != pupils.size()) {
        return;
    }
    const glm::vec3 from = transform().position();
    const engine::Camera* camera = engine::Camera::main();
    if (camera != nullptr && character_.Get() != nullptr) {  // the shop's preview has its own
        const glm::vec3 gap = camera->transform().position() - from;
        if (glm::dot(gap, gap) > kFarMetres * kFarMetres) {
            return;
        }
    }
    glm::vec3 point;
    glm::vec2 wanted;
    if (LookPoint(point)) {
        wanted = PupilAngles(transform().rotation(), from, point, {maxYaw, maxPitch});
    } else {  // nobody to watch: a slow wander about straight ahead
        const float t = engine::Time::time() + phase_ * 40.0f;
        // The drift stays within 35% of the yaw limit and 20% of the pitch limit. Its periods,
        // about 9 and 14.6 seconds, differ so that the path does not visibly repeat.
        wanted = {0.35f * maxYaw * std::sin(0.7f * t), 0.2f * maxPitch * std::sin(0.43f * t)};
    }
    // The exponential makes the easing independent of frame rate: two short frames cover the same
    // share of the gap as one of their combined length.
    const float step = 1.0f - std::exp(-kTurnRate * engine::Time::deltaTime());
    angles_ += (wanted - angles_) * step;
    const glm::quat turn = glm::angleAxis(glm::radians(angles_.x), glm::vec3(0, 1, 0)) *
                           glm::angleAxis(glm::radians(-angles_.y), glm::vec3(1, 0, 0));
    for (size_t i = 0; i < pupils.size(); ++i) {
        if (engine::GameObject* p = pupils[i].Get()) {
            // Starts from the rest pose each time, so turns do not accumulate. Rotating the
            // position as well swings the pupil around its parent's origin.
            p->transform().SetLocalPosition(turn * rest_[i].position);
            p->transform().SetLocalRotation(turn * rest_[i].rotation);
        }
    }
}

}  // namespace brakko
