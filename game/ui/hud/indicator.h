// Indicator: a world-space marker that pops in ("appear": a scale pop) when it becomes active,
// keeps facing the camera, and switches itself off `duration` seconds later. ShowFor replays
// the pop three times, 1.167 s apart, and then switches it off.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/tween/tween.h"

namespace engine {
class Camera;
}

namespace brakko {

class Indicator : public engine::Component {
public:
    static constexpr float kAppearSeconds = 0.3f;
    static constexpr float kReplaySeconds = 1.167f;

    float duration = 2.0f;  // seconds
    // Empty: GameManager's main camera.
    engine::Ref<engine::Camera> mainCamera;
    float timeStart = -1.0f;  // game time of the last start; < 0: no time-out

    // `time` is not used: the replays set the length.
    void ShowFor(float time);
    void PlayAppear();

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    engine::TweenHandle appear_;
    engine::Sequence replays_;
};

}  // namespace brakko
