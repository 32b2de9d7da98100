/*
 * Plays the tongue lash as one reusable tween sequence. Awake hides the tongue by scaling its root
 * to zero, Build lays out the timeline, and Stretch aims the root and restarts the sequence. Build
 * must run before the first restart, and again if the sequence is no longer active.
 */
#include "game/weapons/tongue_stretcher.h"

#include "engine/scene/transform.h"
#include "game/characters/character.h"

#include <algorithm>

namespace brakko {
namespace {

constexpr float kRootLocalZ = -0.2f;  // metres, the root sits just inside the mouth
constexpr float kRootYaw = -90.0f;  // degrees: turns the tongue's +x to point ahead of the body

}  // namespace

void TongueStretcher::Awake() {
    if (engine::GameObject* root = rootTransform.Get()) {
        root->transform().SetLocalScale(glm::vec3(0.0f));
    }
}

void TongueStretcher::Build(const std::function<void()>& OnMax,
                            const std::function<void()>& OnFinished) {
    sequence = engine::Tween::NewSequence();
    engine::GameObject* root = rootTransform.Get();
    engine::GameObject* leaf = leafTransform.Get();
    // Each phase lasts as long as its slower tween, so neither callback comes before both root and
    // tip have arrived.
    const float outTime = std::max(rootScaleUpTime, leafScaleUpTime);
    const float backTime = std::max(rootScaleDownTime, leafScaleDownTime);
    // Without a model the timing still plays, so the attack still ends.
    sequence.AppendInterval(outTime);
    if (root != nullptr) {
        // Insert places a tween at an absolute time, so root and tip move together inside the
        // interval instead of one after the other.
        sequence.Insert(0.0f, engine::Tween::Scale(root->transform(), rootScale, rootScaleUpTime)
                                  .SetEase(engine::Ease::InQuad));
    }
    if (leaf != nullptr) {
        sequence.Insert(
            0.0f, engine::Tween::LocalMoveAxis(leaf->transform(), 0, leafScale, leafScaleUpTime)
                      .SetEase(engine::Ease::InQuad));
    }
    sequence.AppendCallback(OnMax);
    sequence.AppendInterval(maxScaleIdleTime);
    // With the default times the hit comes at 0.5 s, the pull back starts at 0.5 + 0.4 = 0.9 s and
    // the end callback comes at 1.1 s.
    const float backAt = outTime + maxScaleIdleTime;
    sequence.AppendInterval(backTime);
    if (root != nullptr) {
        sequence.Insert(backAt, engine::Tween::Scale(root->transform(), 0.0f, rootScaleDownTime)
                                    .SetEase(engine::Ease::InQuad));
    }
    if (leaf != nullptr) {
        sequence.Insert(backAt,
                        engine::Tween::LocalMoveAxis(leaf->transform(), 0, 0.0f, leafScaleDownTime)
                            .SetEase(engine::Ease::InQuad));
    }
    sequence.AppendCallback(OnFinished);
    // Keeps the finished sequence alive so that Stretch can restart it; the link below ties its
    // life to this game object.
    sequence.SetAutoKill(false);
    sequence.SetLink(&gameObject());
    sequence.Pause();
    built_ = true;
}

void TongueStretcher::Stretch(const std::function<void()>& OnMax,
                              const std::function<void()>& OnFinished) {
    if (!built_ || !sequence.IsActive()) {
        Build(OnMax, OnFinished);
    } else if (sequence.IsPlaying()) {
        // Returning here also leaves the aim of the running lash untouched.
        return;
    }
    if (engine::GameObject* root = rootTransform.Get()) {
        engine::Transform& t = root->transform();
        glm::vec3 p = t.localPosition();
        p.z = kRootLocalZ;
        t.SetLocalPosition(p);
        if (Character* c = GetComponentInParent<Character>()) {
            // World rotation, taken from the body at the start of the lash: a yaw of -90 degrees
            // carries +x onto the body's +z.
            t.SetRotation(c->transform().rotation() *
                          glm::angleAxis(glm::radians(kRootYaw), glm::vec3(0, 1, 0)));
        }
    }
    sequence.Restart();
    sequence.Play();
}

}  // namespace brakko
