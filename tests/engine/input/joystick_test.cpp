/*
 * Drives an on-screen joystick with scripted touches, keyboard and gamepad values, then reads its
 * axes after stepping the world. Touches take effect when a frame runs, so each test queues input,
 * calls Frame and only then checks. The fixture's stick covers the left half of a 1920 by 1080
 * screen.
 */
#include "input_test_support.h"

#include "engine/input/joystick.h"

namespace {

using engine::Joystick;
using engine::JoystickDef;
using engine::StickSource;
using inputtest::InputWorld;

class StickWorld : public InputWorld {
protected:
    StickWorld() {
        // With a range of 100 and a dead zone of 0.2, a finger must move at least about 20 units
        // from the centre before the stick reads anything.
        JoystickDef def = engine::LeftHalfStick(1920, 1080);
        def.handleRange = 100.0f;
        def.deadZone = 0.2f;
        stick = input->AddJoystick("Movement", def);
    }
    Joystick* stick;
};

TEST_F(StickWorld, FloatingStickReadsTheFingerFromWhereItLanded) {
    EXPECT_EQ(input->FindJoystick("Movement"), stick);
    EXPECT_EQ(input->FindJoystick("Look"), nullptr);
    script.TouchBegan(1, {400, 300});
    Frame();
    EXPECT_TRUE(stick->isHeld());
    EXPECT_EQ(stick->center(), glm::vec2(400, 300));
    EXPECT_EQ(stick->Axes(), glm::vec2(0));

    struct Case {
        glm::vec2 finger;
        glm::vec2 axes;
    };
    // Offsets are taken from the landing point (400, 300) and divided by 100: 450 gives 50 / 100 =
    // 0.5, not rescaled for the dead zone. (410, 305) is about 11 units away, or 0.11, and reads
    // zero. (500, 400) is 141 units away, so it is clamped to length 1 and keeps its direction.
    const Case cases[] = {
        {{450, 300}, {0.5f, 0}},   // half right
        {{400, 240}, {0, -0.6f}},  // down
        {{410, 305}, {0, 0}},      // inside the dead zone
        {{700, 300}, {1.0f, 0}},   // past the range: clamped
        {{500, 400}, {0.70710677f, 0.70710677f}},
    };
    for (const Case& c : cases) {
        script.TouchMoved(1, c.finger);
        Frame();
        EXPECT_NEAR(stick->Horizontal(), c.axes.x, 1e-5f) << c.finger.x << "," << c.finger.y;
        EXPECT_NEAR(stick->Vertical(), c.axes.y, 1e-5f) << c.finger.x << "," << c.finger.y;
    }
    script.TouchEnded(1, {500, 400});
    Frame();
    EXPECT_FALSE(stick->isHeld());
    EXPECT_EQ(stick->Axes(), glm::vec2(0));
    EXPECT_EQ(stick->center(), stick->def().restCenter) << "release recentres";
}

TEST_F(StickWorld, TouchesOutsideItsAreaOrOnceHeldDoNotMoveIt) {
    script.TouchBegan(1, {1500, 300});  // right half
    Frame();
    EXPECT_FALSE(stick->isHeld());
    script.TouchBegan(2, {300, 300});
    script.TouchBegan(3, {200, 300});  // a second finger on the held stick
    Frame();
    // This finger is 200 units left of the centre and would read -1 if it steered.
    script.TouchMoved(3, {100, 300});
    Frame();
    EXPECT_EQ(stick->Axes(), glm::vec2(0)) << "only the first finger steers";
}

TEST_F(StickWorld, DisabledStickReadsZeroAndLetsGo) {
    script.TouchBegan(1, {300, 300});
    script.TouchMoved(1, {300, 400});
    Frame();
    Frame();
    script.TouchMoved(1, {300, 400});
    Frame();
    // The keyboard value is set while the stick is still enabled; disabling hides it without
    // erasing it.
    script.SetStick("Movement", StickSource::Keyboard, {1, 0});
    stick->Disable();
    Frame();
    EXPECT_EQ(stick->Axes(), glm::vec2(0));
    EXPECT_FALSE(stick->isHeld());
    script.TouchBegan(2, {300, 300});
    Frame();
    EXPECT_FALSE(stick->isHeld()) << "a disabled stick takes no finger";
    stick->Enable();
    // No frame runs after Enable, so the stored keyboard value is back at once, and the finger
    // that landed meanwhile was not picked up.
    EXPECT_EQ(stick->Axes(), glm::vec2(1, 0)) << "the keyboard again";
}

TEST_F(StickWorld, FingerBeatsKeyboardWhichBeatsGamepad) {
    script.SetStick("Movement", StickSource::Gamepad, {0, -1});
    Frame();
    EXPECT_EQ(stick->Axes(), glm::vec2(0, -1));
    script.SetStick("Movement", StickSource::Keyboard, {-1, 0});
    Frame();
    EXPECT_EQ(stick->Axes(), glm::vec2(-1, 0));
    script.TouchBegan(1, {300, 300});
    script.TouchMoved(1, {300, 350});
    Frame();
    script.TouchMoved(1, {300, 350});
    Frame();
    EXPECT_NEAR(stick->Vertical(), 0.5f, 1e-5f);
    // Sources are not mixed: the keyboard's -1 is still set but does not show while the finger
    // steers.
    EXPECT_EQ(stick->Horizontal(), 0.0f);
    // A centred keyboard counts as no input, so the gamepad's value, set at the start, shows
    // again.
    script.SetStick("Movement", StickSource::Keyboard, {0, 0});
    script.TouchEnded(1, {300, 350});
    Frame();
    EXPECT_EQ(stick->Axes(), glm::vec2(0, -1));
}

TEST_F(StickWorld, StickOverARegionTakesThePressFirstWhenOnTop) {
    int regionPresses = 0;
    engine::RegionDef def;
    def.rect = {{0, 0}, {1920, 1080}};
    // The region spans the whole screen but lies below the stick, so it gets only the press at x =
    // 1500, outside the stick's area.
    def.order = -1;
    def.onDown = [&](const engine::PointerEvent&) { ++regionPresses; };
    input->AddRegion(std::move(def));
    script.TouchBegan(1, {300, 300});
    script.TouchBegan(2, {1500, 300});
    Frame();
    EXPECT_TRUE(stick->isHeld());
    EXPECT_EQ(regionPresses, 1);
}

}  // namespace
