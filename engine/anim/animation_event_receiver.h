// AnimationEventReceiver: implemented by components that take an animator's timed events.
// Every receiver on the animator's own object is called, in component order, with the event's
// function name, from inside the animation update.
#pragma once

#include <string_view>

namespace engine {

class AnimationEventReceiver {
public:
    virtual void OnAnimationEvent(std::string_view function) = 0;

protected:
    ~AnimationEventReceiver() = default;
};

}  // namespace engine
