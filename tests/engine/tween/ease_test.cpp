/*
 * Checks easing curves by value: a table pairs each listed curve with its known result at t = 0.5,
 * and both tests walk that table through EaseValue. The first test pins the two ends and the
 * middle; the second pins the clamping outside 0..1 and the point symmetry of the in-out curves.
 * EaseName labels a failure with its curve, since the loops share their assertions.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct EaseCase {
    Ease ease;
    float half;  // the value at t = 0.5, worked out by hand from the curve's formula
};

// Results outside 0..1 are legal: InBack gives 2.70158 * 0.125 - 1.70158 * 0.25 = -0.0876975, and
// OutBack mirrors it as 1 + 0.0876975.
const EaseCase kCases[] = {
    {Ease::Linear, 0.5f},       {Ease::InSine, 0.2928932f},    {Ease::OutSine, 0.7071068f},
    {Ease::InOutSine, 0.5f},    {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
    {Ease::InOutQuad, 0.5f},    {Ease::InCubic, 0.125f},       {Ease::OutCubic, 0.875f},
    {Ease::InOutCubic, 0.5f},   {Ease::InQuart, 0.0625f},      {Ease::OutQuart, 0.9375f},
    {Ease::InOutQuart, 0.5f},   {Ease::InQuint, 0.03125f},     {Ease::OutQuint, 0.96875f},
    {Ease::InOutQuint, 0.5f},   {Ease::InExpo, 0.03125f},      {Ease::OutExpo, 0.96875f},
    {Ease::InOutExpo, 0.5f},    {Ease::InCirc, 0.1339746f},    {Ease::OutCirc, 0.8660254f},
    {Ease::InOutCirc, 0.5f},    {Ease::InBack, -0.0876975f},   {Ease::OutBack, 1.0876975f},
    {Ease::InOutBack, 0.5f},    {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
    {Ease::InOutElastic, 0.5f},
};

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndPassesItsHalfwayValue) {
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(EaseName(c.ease));
        EXPECT_NEAR(EaseValue(c.ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.half, 1e-5f);
        EXPECT_NEAR(EaseValue(c.ease, 1.0f), 1.0f, 1e-6f);
    }
}

TEST(Ease, InOutCurvesAreSymmetricAndInputIsClamped) {
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(EaseName(c.ease));
        EXPECT_FLOAT_EQ(EaseValue(c.ease, -3.0f), EaseValue(c.ease, 0.0f));
        EXPECT_FLOAT_EQ(EaseValue(c.ease, 7.0f), EaseValue(c.ease, 1.0f));
    }
    for (Ease e :
         {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutQuint,
          Ease::InOutExpo, Ease::InOutCirc, Ease::InOutBack, Ease::InOutElastic}) {
        SCOPED_TRACE(EaseName(e));
        // 0.2 and 0.8 lie equally far from the middle, so their values must add up to 1: for
        // InOutQuad 0.08 + 0.92.
        EXPECT_NEAR(EaseValue(e, 0.2f) + EaseValue(e, 0.8f), 1.0f, 1e-5f);
    }
}

}  // namespace
}  // namespace engine
