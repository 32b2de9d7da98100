/*
 * Turns a linear fraction into an eased one. EaseValue clamps t and picks a curve; the In
 * functions hold the formulas, and Out and InOut mirror them, so changing an In curve also changes
 * the curves derived from it. The in-out forms of Back and Elastic have constants of their own.
 * Mirroring relies on the In curves giving 0 at 0 and 1 at 1.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
// Overshoot of the Back curves (about 10 %), the value every tween library settled on.
constexpr float kBack = 1.70158f;
// InOut halves the dip of the curve it runs, so this pull is stronger: InBackInOut dips to about
// -0.2, which halves to the -0.1 that InBack reaches.
constexpr float kBackInOut = kBack * 1.525f;
// Applied to 10 * t, this gives the sine one full swing per 0.3 of t; kElasticInOut, applied to 20
// * t, gives one per 0.225.
constexpr float kElastic = 2.0f * kPi / 3.0f;
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;

// The in-out curves run the in curve on the first half and its mirror on the second.
float InOut(float (*in)(float), float t) {
    // With InQuad, 0.25 gives in(0.5) * 0.5 = 0.125 and 0.75 gives 1 - 0.125 = 0.875. The halves
    // meet at 0.5 because in(1) is 1.
    return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f;
}

float InSine(float t) {
    return 1.0f - std::cos(t * kPi * 0.5f);
}
float InQuad(float t) {
    return t * t;
}
float InCubic(float t) {
    return t * t * t;
}
float InQuart(float t) {
    return t * t * t * t;
}
float InQuint(float t) {
    return t * t * t * t * t;
}
float InExpo(float t) {
    // The power alone would give 2^-10, about 0.001, at t = 0, so the start is forced to 0.
    return t <= 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f);
}
float InCirc(float t) {
    // The floor at 0 keeps sqrt from returning NaN. At t = 0.6 the result is 1 - 0.8 = 0.2.
    return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
}
float InBack(float t) {
    return (kBack + 1.0f) * t * t * t - kBack * t * t;
}
float InBackInOut(float t) {
    return (kBackInOut + 1.0f) * t * t * t - kBackInOut * t * t;
}
// A sine under a growing exponential: the swings widen as t nears 1, reaching about -0.354 at t =
// 0.85. The ends are returned directly because the formula leaves a small remainder at 0.
float InElastic(float t) {
    if (t <= 0.0f || t >= 1.0f) {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    return -std::exp2(10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * kElastic);
}
// Plays the in curve backwards and upside down: OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375.
float Out(float (*in)(float), float t) {
    return 1.0f - in(1.0f - t);
}

// Written out instead of built with InOut, as its sine has a different period from InElastic's.
// Both halves give 0.5 at t = 0.5, where s is -1.
float InOutElastic(float t) {
    if (t <= 0.0f || t >= 1.0f) {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    const float s = std::sin((20.0f * t - 11.125f) * kElasticInOut);
    return t < 0.5f ? -std::exp2(20.0f * t - 10.0f) * s * 0.5f
                    : std::exp2(-20.0f * t + 10.0f) * s * 0.5f + 1.0f;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return InSine(t);
        case Ease::OutSine:
            return Out(InSine, t);
        case Ease::InOutSine:
            return InOut(InSine, t);
        case Ease::InQuad:
            return InQuad(t);
        case Ease::OutQuad:
            return Out(InQuad, t);
        case Ease::InOutQuad:
            return InOut(InQuad, t);
        case Ease::InCubic:
            return InCubic(t);
        case Ease::OutCubic:
            return Out(InCubic, t);
        case Ease::InOutCubic:
            return InOut(InCubic, t);
        case Ease::InQuart:
            return InQuart(t);
        case Ease::OutQuart:
            return Out(InQuart, t);
        case Ease::InOutQuart:
            return InOut(InQuart, t);
        case Ease::InQuint:
            return InQuint(t);
        case Ease::OutQuint:
            return Out(InQuint, t);
        case Ease::InOutQuint:
            return InOut(InQuint, t);
        case Ease::InExpo:
            return InExpo(t);
        case Ease::OutExpo:
            return t >= 1.0f ? 1.0f : Out(InExpo, t);
        case Ease::InOutExpo:
            return t <= 0.0f || t >= 1.0f ? t : InOut(InExpo, t);
        case Ease::InCirc:
            return InCirc(t);
        case Ease::OutCirc:
            return Out(InCirc, t);
        case Ease::InOutCirc:
            return InOut(InCirc, t);
        case Ease::InBack:
            return InBack(t);
        case Ease::OutBack:
            return Out(InBack, t);
        case Ease::InOutBack:
            return InOut(InBackInOut, t);
        case Ease::InElastic:
            return InElastic(t);
        case Ease::OutElastic:
            return Out(InElastic, t);
        case Ease::InOutElastic:
            return InOutElastic(t);
    }
    return t;
}

// The returned literals live as long as the program and must not be freed. A new enumerator needs
// a case here and in EaseValue, or it reads as "?" and eases linearly.
const char* EaseName(Ease ease) {
    switch (ease) {
        case Ease::Linear:
            return "Linear";
        case Ease::InSine:
            return "InSine";
        case Ease::OutSine:
            return "OutSine";
        case Ease::InOutSine:
            return "InOutSine";
        case Ease::InQuad:
            return "InQuad";
        case Ease::OutQuad:
            return "OutQuad";
        case Ease::InOutQuad:
            return "InOutQuad";
        case Ease::InCubic:
            return "InCubic";
        case Ease::OutCubic:
            return "OutCubic";
        case Ease::InOutCubic:
            return "InOutCubic";
        case Ease::InQuart:
            return "InQuart";
        case Ease::OutQuart:
            return "OutQuart";
        case Ease::InOutQuart:
            return "InOutQuart";
        case Ease::InQuint:
            return "InQuint";
        case Ease::OutQuint:
            return "OutQuint";
        case Ease::InOutQuint:
            return "InOutQuint";
        case Ease::InExpo:
            return "InExpo";
        case Ease::OutExpo:
            return "OutExpo";
        case Ease::InOutExpo:
            return "InOutExpo";
        case Ease::InCirc:
            return "InCirc";
        case Ease::OutCirc:
            return "OutCirc";
        case Ease::InOutCirc:
            return "InOutCirc";
        case Ease::InBack:
            return "InBack";
        case Ease::OutBack:
            return "OutBack";
        case Ease::InOutBack:
            return "InOutBack";
        case Ease::InElastic:
            return "InElastic";
        case Ease::OutElastic:
            return "OutElastic";
        case Ease::InOutElastic:
            return "InOutElastic";
    }
    return "?";
}

}  // namespace engine
