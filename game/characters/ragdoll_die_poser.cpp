/*
 * Poses a dead character as a ragdoll and knocks it away from its killer. Awake records the joint
 * anchors; each Initialize puts them back, starts the timer that later freezes the limbs, then
 * gives each listed limb its blow. The two base posers differ only in how they compute that blow,
 * while the derived ones run their base first and add sound or effects. The scene references they
 * use are looked up at the moment of use and skipped when null, so a pose with none of the
 * optional ones still falls.
 */
#include "game/characters/ragdoll_die_poser.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/transform.h"
#include "game/characters/character.h"
#include "game/common/effect_pool.h"
#include "game/sound/sound_manager.h"

#include <glm/geometric.hpp>

namespace brakko {

namespace {

// Scratch lists for the searches below, reused from one death to the next (main thread only);
// each search has its own (`Use`), so one never clears a list another is walking.
template <class T, int Use>
std::vector<T*>& Scratch() {
    static std::vector<T*> list;
    list.clear();
    return list;
}

}  // namespace

// Fills three lists that share one index: entry i of both anchor lists belongs to joint i. They
// are cleared and filled together, and Restore relies on their equal length.
void RagdollJoints::Capture(engine::GameObject& root) {
    std::vector<engine::Joint*>& found = Scratch<engine::Joint, 0>();
    root.GetComponentsInChildren(found, /*includeInactive=*/true);
    joints_.clear();
    connectedAnchor_.clear();
    anchor_.clear();
    for (engine::Joint* j : found) {
        joints_.emplace_back(j);
        connectedAnchor_.push_back(j->connectedAnchor());
        anchor_.push_back(j->anchor());
        // Switched off after the anchors are read, so that the connected anchor stays the stored
        // value and is not worked out again by the engine.
        j->SetAutoConfigureConnectedAnchor(false);
    }
}

void RagdollJoints::Restore() {
    for (size_t i = 0; i < joints_.size(); ++i) {
        // Joints are held by reference, so one that has been destroyed since Capture comes back
        // null and is passed over without shifting the others.
        if (engine::Joint* j = joints_[i].Get()) {
            j->SetConnectedAnchor(connectedAnchor_[i]);
            j->SetAnchor(anchor_[i]);
        }
    }
}

void RagdollJoints::LieStill(engine::GameObject& root) {
    std::vector<engine::Joint*>& joints = Scratch<engine::Joint, 1>();
    std::vector<engine::Rigidbody*>& bodies = Scratch<engine::Rigidbody, 1>();
    std::vector<engine::Collider*>& colliders = Scratch<engine::Collider, 1>();
    root.GetComponentsInChildren(joints, /*includeInactive=*/true);
    root.GetComponentsInChildren(bodies, /*includeInactive=*/true);
    root.GetComponentsInChildren(colliders, /*includeInactive=*/true);
    // The joints go first, so no limb is still tied to another when its body is switched off.
    // Inactive children are included in all three searches.
    for (engine::Joint* j : joints) {
        j->SetEnabled(false);
    }
    for (engine::Rigidbody* b : bodies) {
        b->SetEnabled(false);
    }
    for (engine::Collider* c : colliders) {
        c->SetEnabled(false);
    }
}

namespace {

// Takes the reference by value, because the coroutine keeps its parameters across the wait. The
// pose may be gone by the time it resumes; Get then gives null and nothing is done.
engine::Routine LieStillAfter(engine::Ref<engine::GameObject> root) {
    co_await engine::WaitForSeconds{kRestSeconds};
    if (engine::GameObject* pose = root.Get()) {
        RagdollJoints::LieStill(*pose);
    }
}

}  // namespace

void RagdollDiePoser::Awake() {
    joints_.Capture(gameObject());
}

void RagdollDiePoser::Initialize(Character* killer, Character& /*decedent*/) {
    // The anchors must be back in place before the limbs are pushed, or the joints would pull from
    // wherever instancing left them.
    joints_.Restore();
    StartRoutine(brakko::LieStillAfter(engine::Ref<engine::GameObject>(&gameObject())));
    for (const RagdollHitInfo& hit : hitInfos) {
        engine::Collider* limb = hit.collider.Get();
        engine::Rigidbody* body = limb != nullptr ? limb->attachedRigidbody() : nullptr;
        if (body == nullptr) {
            continue;
        }
        // The blow comes from the killer: the physics service measures an explosion from the
        // limb's nearest point to its centre, so a centre on the limb itself would only lift it.
        const glm::vec3 from =
            killer != nullptr ? killer->transform().position() : limb->transform().position();
        body->AddExplosionForce(hit.force, from, 0.0f, hit.upwardsModifier,
                                engine::ForceMode::VelocityChange);
        // The same value goes on each axis, so a torque of 2 gives (2, 2, 2), a spin of about 3.46
        // rad/s around the diagonal.
        body->AddTorque(glm::vec3(hit.torque), engine::ForceMode::VelocityChange);
    }
}

void SlapDiePoser::Initialize(Character* killer, Character& decedent) {
    RagdollDiePoser::Initialize(killer, decedent);
    engine::AudioSource* source = audioSource.Get();
    SoundManager* sound = SoundManager::Instance();
    if (source != nullptr && sound != nullptr) {
        sound->PlaySoundBadBoy(*source);
    }
}

void LightingDiePoser::Initialize(Character* killer, Character& decedent) {
    RagdollDiePoser::Initialize(killer, decedent);
    if (engine::GameObject* fx = objFx.Get()) {
        fx->SetActive(true);
    }
}

namespace DiePosers {

void RagdollDiePoser::Awake() {
    joints_.Capture(gameObject());
}

void RagdollDiePoser::Initialize(Character* killer, Character& /*decedent*/) {
    joints_.Restore();
    StartRoutine(brakko::LieStillAfter(engine::Ref<engine::GameObject>(&gameObject())));
    // Read once and shared by the whole loop, so every limb is thrown in the same direction, from
    // the killer to the pose's root, and not from the killer to the limb itself.
    const glm::vec3 pose = transform().position();
    for (const HitCollider& hit : hitColliders) {
        engine::Collider* limb = hit.Collider();
        engine::Rigidbody* body = limb != nullptr ? limb->attachedRigidbody() : nullptr;
        if (body == nullptr) {
            continue;
        }
        // Without a killer this stays zero: only hitBend times hitForce then moves the limb,
        // applied at the limb's own position.
        glm::vec3 away(0.0f);
        glm::vec3 point = limb->transform().position();
        if (killer != nullptr) {
            const glm::vec3 from = killer->transform().position();
            point = limb->ClosestPoint(from);
            const glm::vec3 d = pose - from;
            // A squared length of 1e-8 is a distance of 0.1 mm. Closer than that there is no
            // usable direction, and normalizing a zero vector would give NaN.
            away = glm::dot(d, d) > 1e-8f ? glm::normalize(d) : glm::vec3(0.0f);
        }
        // The sum is not normalized again, so the bend also adds speed. With away (1, 0, 0),
        // hitBend (0, 0.5, 0) and hitForce 20 the push is (20, 10, 0), about 22.4 long.
        body->AddForceAtPosition((away + hit.HitBend()) * hit.HitForce(), point,
                                 engine::ForceMode::VelocityChange);
    }
}

}  // namespace DiePosers

void RagdollDieSexy::Initialize(Character* killer, Character& decedent) {
    DiePosers::RagdollDiePoser::Initialize(killer, decedent);
    engine::GameObject* at = transFx.Get();
    if (objFxSlap != nullptr && at != nullptr) {
        if (engine::GameObject* fx = EffectPool::Spawn(objFxSlap, at->transform().position(),
                                                       at->transform().rotation())) {
            const engine::GameObject* size = decedent.ScaleObject();
            // Written at every spawn, since a pooled effect can still carry the scale of its last
            // use. It is set before SetActive so the effect starts at the victim's size, or at 1
            // when there is no scale object.
            fx->transform().SetLocalScale(size != nullptr ? size->transform().localScale()
                                                          : glm::vec3(1.0f));
            fx->SetActive(true);
        }
    }
    engine::AudioSource* source = audio.Get();
    SoundManager* sound = SoundManager::Instance();
    if (source != nullptr && sound != nullptr) {
        sound->PlaySoundBadBoy(*source);
    }
}

}  // namespace brakko
