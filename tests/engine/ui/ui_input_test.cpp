// Input feeding the UI: a finger that lands on a widget is the UI's (the widget clicks, no
// stick or look pad moves); a finger anywhere else reaches the stick or the pad as before.
// Input speaks pixels from the bottom-left with y up, the UI from the top-left with y down.
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/touch_controls.h"
#include "engine/ui/ui_input_layer.h"
#include "engine/ui/ui_system.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine {
namespace {

// Drives fingers and keys through a ScriptedInput into Input and checks who ends up owning them: a
// widget, the stick or the look pad. Each test queues touches, runs a frame so that the systems in
// the world see them, and then reads the state of both sides. UiInputLayer joins Input,
// EventSystem and UiSystem, so it needs all three to exist first. Counters captured by the
// callbacks record clicks, looks and attacks.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

class UiInput : public ::testing::Test {
protected:
    // The members below are already built when this body runs, so the three systems can be passed
    // on. Both screen sizes must agree, because a touch in Input's pixels is matched against
    // widgets laid out on the UI's screen.
    UiInput() {
        world.AddSystem(std::make_unique<UiInputLayer>(*input, *events, *ui));
        ui->SetScreenSize({kWidth, kHeight});
        input->SetScreenSize(kWidth, kHeight);
    }

    // A canvas whose units are pixels from the bottom-left: Input's own coordinates.
    RectTransform* PixelCanvas() {
        GameObject* o = world.CreateObject("canvas");
        auto* rt = o->AddComponent<RectTransform>();
        auto* c = o->AddComponent<Canvas>();
        c->scaleMode = CanvasScaleMode::ConstantPixelSize;
        return rt;
    }

    // Clicks are counted through a reference, so `clicks` must outlive the last frame of the test.
    Button* MakeButton(RectTransform& canvas, glm::vec2 center, int& clicks) {
        GameObject* o = world.CreateObject("button");
        o->transform().SetParent(&canvas.transform(), false);
        auto* rt = o->AddComponent<RectTransform>();
        // Both anchors sit on the canvas's bottom-left corner, so `center` is measured from there.
        // A centre of {300, 300} makes the button cover 200 to 400 on both axes.
        rt->SetAnchors({0, 0}, {0, 0});
        rt->anchoredPosition = center;
        rt->sizeDelta = {200, 200};
        o->AddComponent<Image>();
        auto* b = o->AddComponent<Button>();
        tokens.push_back(b->onClick.Subscribe([&clicks] { ++clicks; }));
        return b;
    }

    void Frame() { world.Frame(1.0f / 60.0f); }

    // The order of these members matters: each initializer uses the ones above it. The world must
    // exist before it can take systems, EventSystem needs `ui`, and `script` needs `input`.
    World world;
    UiSystem* ui = world.AddSystem(std::make_unique<UiSystem>());
    Input* input = world.AddSystem(std::make_unique<Input>());
    EventSystem* events = world.AddSystem(std::make_unique<EventSystem>(*ui));
    ScriptedInput script{*input};
    std::vector<EventToken> tokens;
};

TEST_F(UiInput, AFingerOnAWidgetIsTheUisAndOneElsewhereReachesTheStickOrPad) {
    RectTransform* canvas = PixelCanvas();
    int leftClicks = 0;
    int rightClicks = 0;
    MakeButton(*canvas, {300, 300}, leftClicks);    // inside the stick's area
    MakeButton(*canvas, {1600, 300}, rightClicks);  // inside the look pad
    Joystick* stick = input->AddJoystick("Movement", LeftHalfStick(kWidth, kHeight));
    int lookDowns = 0;
    int lookUps = 0;
    RegionDef pad;
    // The pad begins at x = 1920 * 0.5 = 960, so the cases at 1600 and 1500 fall on it and those
    // at 300 and 600 do not.
    pad.rect = ScreenRect{{kWidth * 0.5f, 0.0f}, {float(kWidth), float(kHeight)}};
    pad.onDown = [&](const PointerEvent&) { ++lookDowns; };
    pad.onUp = [&](const PointerEvent&) { ++lookUps; };
    input->AddRegion(pad);

    struct Case {
        const char* name;
        glm::vec2 at;  // Input pixels, y up
        int leftClicks, rightClicks;
        bool stickHeld;
        int lookDowns;
    };
    const Case cases[] = {
        {"button over the stick", {300, 300}, 1, 0, false, 0},
        {"button over the look pad", {1600, 300}, 0, 1, false, 0},
        {"bare stick area", {600, 700}, 0, 0, true, 0},
        {"bare look pad", {1500, 800}, 0, 0, false, 1},
        // y-up 300 is y-down 780: a flipped conversion would land on a button here.
        {"above the left button", {300, 780}, 0, 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The buttons, stick and pad live on from case to case, so only the counters start again.
        // The finger id is reused too, which is why each case has to end with nothing held.
        leftClicks = rightClicks = lookDowns = lookUps = 0;
        script.TouchBegan(7, c.at);
        Frame();
        ASSERT_EQ(input->touchCount(), 1);
        // A touch counts as the UI's in just those cases that expect a click.
        EXPECT_EQ(input->GetTouch(0).onUi, c.leftClicks + c.rightClicks > 0);
        EXPECT_EQ(stick->isHeld(), c.stickHeld);
        EXPECT_EQ(lookDowns, c.lookDowns);
        // The finger moves 80 pixels, less than the button's half size of 100. From 300 it reaches
        // 380, still short of the edge at 400, so the release still counts as a click.
        script.TouchMoved(7, c.at + glm::vec2(80, 0));
        Frame();
        EXPECT_EQ(stick->Horizontal() > 0.5f, c.stickHeld) << "the stick follows only its finger";
        script.TouchEnded(7, c.at + glm::vec2(80, 0));
        Frame();
        Frame();
        EXPECT_EQ(leftClicks, c.leftClicks);
        EXPECT_EQ(rightClicks, c.rightClicks);
        // Each look that began must end once, and a finger taken by a button must give the pad
        // neither a down nor an up.
        EXPECT_EQ(lookUps, c.lookDowns);
        EXPECT_FALSE(stick->isHeld());
        EXPECT_EQ(events->pressedPointerCount(), 0);
    }
}

TEST_F(UiInput, CanceledTouchesReleaseWidgetsWithoutAClick) {
    RectTransform* canvas = PixelCanvas();
    int clicks = 0;
    Button* button = MakeButton(*canvas, {300, 300}, clicks);
    script.TouchBegan(1, {300, 300});
    Frame();
    EXPECT_TRUE(button->isPressed());
    // The finger is still over the button here, where a normal lift would click. Only the cancel
    // makes the difference.
    script.CancelAll();
    Frame();
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(events->pressedPointerCount(), 0);
}

TEST_F(UiInput, TouchControlsAttackButtonTakesItsFingerFromTheLookPad) {
    GameObject* o = world.CreateObject("controls");
    auto* controls = o->AddComponent<TouchControls>();
    int attacks = 0;
    int lookReleases = 0;
    tokens.push_back(controls->onAttack.Subscribe([&] { ++attacks; }));
    tokens.push_back(controls->onLookReleased.Subscribe([&] { ++lookReleases; }));
    Frame();
    Joystick* stick = controls->stick();
    // The stick is dereferenced further down, so a null one has to end the test here.
    ASSERT_NE(stick, nullptr);
    const ScreenRect& look = controls->lookArea();
    // If the button lay outside the pad, its finger would miss the pad anyway and the checks below
    // would prove nothing.
    ASSERT_TRUE(look.Contains(controls->attackButtonCenter())) << "the button lies on the pad";

    script.TouchBegan(1, controls->attackButtonCenter());
    Frame();
    EXPECT_TRUE(controls->isAttackHeld());
    EXPECT_FALSE(controls->isLookHeld());
    script.TouchEnded(1, controls->attackButtonCenter());
    Frame();
    Frame();
    EXPECT_EQ(attacks, 1);
    EXPECT_EQ(lookReleases, 0);

    // Two fingers land in the same frame with different ids, and each must find its own control.
    script.TouchBegan(2, {1400, 700});
    script.TouchBegan(3, {400, 500});
    Frame();
    EXPECT_TRUE(controls->isLookHeld());
    EXPECT_TRUE(stick->isHeld());
    EXPECT_EQ(stick->center(), glm::vec2(400, 500)) << "the stick floats to its finger";
    script.TouchEnded(2, {1400, 700});
    script.TouchEnded(3, {400, 500});
    Frame();
    Frame();
    // Only finger 2 was on the pad, so lifting finger 3 from the stick adds no look release.
    EXPECT_EQ(lookReleases, 1);
    EXPECT_EQ(attacks, 1);

    // Not interactable: nothing takes fingers, and the stick reads zero.
    controls->SetInteractable(false);
    // These are points that worked a moment ago, so only the switch can explain why nothing is
    // held now.
    script.TouchBegan(4, controls->attackButtonCenter());
    script.TouchBegan(5, {400, 500});
    Frame();
    EXPECT_FALSE(controls->isAttackHeld());
    EXPECT_FALSE(controls->isLookHeld());
    EXPECT_FALSE(stick->isHeld());
}

TEST_F(UiInput, SpacePressesTheAttackButtonWhileTheControlsShow) {
    auto* controls = world.CreateObject("controls")->AddComponent<TouchControls>();
    int attacks = 0;
    tokens.push_back(controls->onAttack.Subscribe([&] { ++attacks; }));
    Frame();
    script.KeyDown(Key::Space);
    Frame();
    script.KeyUp(Key::Space);
    Frame();
    // The count is read after both the press and the release, so a second attack on key up would
    // show here.
    EXPECT_EQ(attacks, 1) << "one press, one attack";
    controls->SetVisible(false);
    script.KeyDown(Key::Space);
    Frame();
    EXPECT_EQ(attacks, 1) << "hidden controls ignore the key";
}

}  // namespace
}  // namespace engine
