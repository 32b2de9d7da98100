/*
 * Advances the registered animators in the order they joined; a removal during the pass only
 * blanks its entry, so the running index stays right until the list is compacted.
 */
#include "engine/anim/animation_system.h"

#include "engine/anim/animator.h"
#include "engine/core/time.h"

#include <algorithm>

namespace engine {

AnimationSystem* AnimationSystem::Current() {
    return World::HasCurrent() ? World::Current().GetSystem<AnimationSystem>() : nullptr;
}

void AnimationSystem::Register(Animator& animator) {
    animators_.push_back(&animator);
}

void AnimationSystem::Unregister(Animator& animator) {
    const auto it = std::find(animators_.begin(), animators_.end(), &animator);
    if (it == animators_.end()) {
        return;
    }
    // Erasing here would shift the later entries under the loop in Update, and the next animator
    // would miss this frame.
    if (updating_) {
        *it = nullptr;  // compacted after the update
        ++holes_;
    } else {
        animators_.erase(it);
    }
}

void AnimationSystem::Update() {
    const float dt = Time::deltaTime();
    updating_ = true;
    for (size_t i = 0; i < animators_.size(); ++i) {  // ones enabled meanwhile run this frame too
        if (Animator* a = animators_[i]) {
            a->Advance(dt);
        }
    }
    updating_ = false;
    if (holes_ > 0) {
        std::erase(animators_, nullptr);
        holes_ = 0;
    }
}

}  // namespace engine
