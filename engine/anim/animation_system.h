// AnimationSystem: the frame system that advances every enabled Animator once per frame by the
// frame's game time, after the components' Update and before their LateUpdate. Animators join
// and leave it as they are enabled and disabled, also from inside another animator's callbacks.
#pragma once

#include "engine/scene/world.h"

#include <vector>

namespace engine {

class Animator;

class AnimationSystem : public FrameSystem {
public:
    // The system of the current World, or null when it has none.
    static AnimationSystem* Current();

    void Register(Animator& animator);
    void Unregister(Animator& animator);
    size_t animatorCount() const { return animators_.size() - holes_; }

    void Update() override;

private:
    std::vector<Animator*> animators_;
    size_t holes_ = 0;
    bool updating_ = false;
};

}  // namespace engine
