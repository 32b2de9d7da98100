// Touch targets keep a physical size: 48 dp and 9 mm at least on every screen density, the
// laid-out touch controls included, with 160 dpi for a display that reports none.
#include "engine/ui/touch_metrics.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/touch_controls.h"
#include "engine/ui/ui_system.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine {
namespace {

struct DpiCase {
    float reported;
    float usedDpi;
    float minTarget;  // pixels: 9 mm, which is more than 48 dp
};

constexpr DpiCase kCases[] = {
    {0.0f, 160.0f, 56.693f},     // no answer from the display
    {-1.0f, 160.0f, 56.693f},    // an error
    {5000.0f, 160.0f, 56.693f},  // nonsense
    {96.0f, 96.0f, 34.016f},     // desktop monitor
    {160.0f, 160.0f, 56.693f},   // mdpi
    {240.0f, 240.0f, 85.039f},   // hdpi
    {320.0f, 320.0f, 113.386f},  // xhdpi
    {480.0f, 480.0f, 170.079f},  // xxhdpi
    {640.0f, 640.0f, 226.772f},  // xxxhdpi
};

float ToMm(float pixels, float dpi) {
    return pixels / dpi * 25.4f;
}
float ToDp(float pixels, float dpi) {
    return pixels / dpi * 160.0f;
}

TEST(TouchMetrics, MinimumTargetIsNineMillimetresAndFortyEightDpOnEveryDensity) {
    for (const DpiCase& c : kCases) {
        SCOPED_TRACE(c.reported);
        EXPECT_EQ(ResolveDpi(c.reported), c.usedDpi);
        const float px = MinTouchTargetPixels(c.reported);
        EXPECT_NEAR(px, c.minTarget, 0.01f);
        EXPECT_GE(ToMm(px, c.usedDpi), 9.0f - 1e-3f);
        EXPECT_GE(ToDp(px, c.usedDpi), 48.0f);
        EXPECT_EQ(TouchTargetPixels(10.0f, c.reported), px) << "small sizes are raised";
        EXPECT_NEAR(TouchTargetPixels(100.0f, c.reported), 100.0f * c.usedDpi / 160.0f, 1e-3f);
    }
}

TEST(TouchMetrics, TouchControlsLayOutAtLeastTheMinimumTargetAtEveryDensity) {
    World world;
    UiSystem* ui = world.AddSystem(std::make_unique<UiSystem>());
    Input* input = world.AddSystem(std::make_unique<Input>());
    ui->SetScreenSize({2400, 1080});
    input->SetScreenSize(2400, 1080);
    auto* controls = world.CreateObject("controls")->AddComponent<TouchControls>();
    // A designer's too-small sizes are raised, never kept.
    controls->handleSizeDp = 20.0f;
    for (const DpiCase& c : kCases) {
        SCOPED_TRACE(c.reported);
        ui->SetScreenDpi(c.reported);
        world.Frame(1.0f / 60.0f);
        EXPECT_NEAR(controls->touchTargetPixels(), c.minTarget, 0.01f);
        for (float size : {controls->attackButtonPixels(), controls->handlePixels()}) {
            EXPECT_GE(size, c.minTarget - 1e-3f);
            EXPECT_GE(ToMm(size, c.usedDpi), 9.0f - 1e-3f);
        }
        // The button really is that big on screen.
        RectTransform* button = nullptr;
        for (int i = 0; i < controls->transform().childCount(); ++i) {
            GameObject& child = controls->transform().GetChild(i)->gameObject();
            if (child.name() == "AttackButton") {
                button = child.GetComponent<RectTransform>();
            }
        }
        ASSERT_NE(button, nullptr);
        EXPECT_NEAR(button->screenRect().size.x, controls->attackButtonPixels(), 0.5f);
        EXPECT_NEAR(controls->stick()->def().handleRange,
                    TouchTargetPixels(controls->stickRadiusDp, c.reported), 1e-3f);
    }
}

}  // namespace
}  // namespace engine
