// ForceBar: the win screen's multiplier bar. A handle sweeps back and forth over five equal
// segments paying 2, 4, 6, 4, 2 times the gold; stopping it fixes the multiplier under it.
// The handle's anchored x is measured from the bar's left end (0 .. MaxPosition-MinPosition).
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/tween/tween.h"

#include <array>
#include <cstdint>

namespace engine {
class RectTransform;
}

namespace brakko {

class ForceBar : public engine::Component {
public:
    engine::Ref<engine::RectTransform> handle;
    float MaxPosition = 800.0f;  // bar units
    float MinPosition = 0.0f;
    float sweepSeconds = 1.2f;  // one pass from end to end, > 0
    std::array<int32_t, 5> values{2, 4, 6, 4, 2};

    // Starts the sweep from the left end (again, if it ran).
    void StartRunning();
    void StopRunning();
    // Carries on from where StopRunning left the handle.
    void ResumeRunning() { sweep_.Play(); }
    bool IsRunning() const { return sweep_.IsPlaying(); }
    // The multiplier of the segment under the handle.
    int32_t GetValue() const;

    void OnDisable() override { sweep_.Pause(); }  // a hidden bar does not sweep
    void OnDestroy() override { sweep_.Kill(); }

private:
    engine::TweenHandle sweep_;
};

}  // namespace brakko
