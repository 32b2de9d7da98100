// Ease: the shape of a tween's progress over time. EaseValue maps a linear fraction t in
// [0, 1] to the eased fraction; every curve gives 0 at 0 and 1 at 1, and Back and Elastic
// leave [0, 1] on the way (they overshoot). Outside [0, 1] t is clamped.
#pragma once

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
};

float EaseValue(Ease ease, float t);
// "OutQuad" and the like (tests, logs).
const char* EaseName(Ease ease);

}  // namespace engine
