// UITutorialHand: a hand picture that pulses while it is shown: it fades in over 0.3 s, holds
// 0.5 s, then fades out over 1 s while growing to 1.5 times its size, and starts again. It runs
// on real time, so a slowed or paused game does not slow it; hidden, it stops.
#pragma once

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace engine {
class Image;
}

namespace brakko {

class UITutorialHand : public engine::Component {
public:
    static constexpr float kFadeInSeconds = 0.3f;
    static constexpr float kHoldSeconds = 0.5f;
    static constexpr float kFadeOutSeconds = 1.0f;
    static constexpr float kGrownScale = 1.5f;

    engine::Ref<engine::Image> imgHand;

    void OnEnable() override;
    void OnDisable() override;

private:
    void SetAlpha(float alpha);
    void SetScale(float scale);

    engine::Sequence sequence;
};

}  // namespace brakko
