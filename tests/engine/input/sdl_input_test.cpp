// SDL events built by hand and fed to the translator, read back through Input.
#include "input_test_support.h"

#include "engine/input/sdl_input.h"

#include <SDL.h>

namespace {

using inputtest::InputWorld;

// Puts a translator in front of the scripted world's Input. The window is half the screen's size,
// so mouse positions must be doubled while normalised finger positions scale by the screen alone.
// The second stick has no touch area and can be moved only by other sources.
class SdlWorld : public InputWorld {
protected:
    SdlWorld() : sdl(*input) {
        input->SetScreenSize(1920, 1080);
        sdl.SetWindowSize(960, 540);  // a scaled window
        stick = input->AddJoystick("Movement", engine::LeftHalfStick(1920, 1080));
        look = input->AddJoystick("Look", engine::JoystickDef{});  // no touch area
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, with y growing downwards.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // A non-zero repeat marks the events SDL sends while a key is held down.
    static SDL_Event Key(Uint32 type, SDL_Scancode code, int repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        e.key.repeat = Uint8(repeat);
        return e;
    }
    static SDL_Event Axis(Uint8 axis, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = axis;
        e.caxis.value = value;
        return e;
    }

    engine::SdlInput sdl;
    engine::Joystick* stick;
    engine::Joystick* look;
};

TEST_F(SdlWorld, FingersAreScaledToTheScreenWithYUp) {
    EXPECT_TRUE(sdl.Translate(Finger(SDL_FINGERDOWN, 42, 0.75f, 0.25f)));
    Frame();
    ASSERT_EQ(input->touchCount(), 1);
    // x is 0.75 × 1920 = 1440, and y is (1 - 0.25) × 1080 = 810.
    EXPECT_EQ(input->GetTouch(0).position, glm::vec2(1440, 810));
    sdl.Translate(Finger(SDL_FINGERMOTION, 42, 0.75f, 0.5f));
    Frame();
    // Moving from 0.25 to 0.5 down the window lowers y from 810 to 540, hence -270.
    EXPECT_EQ(input->GetTouch(0).deltaPosition, glm::vec2(0, -270));
    sdl.Translate(Finger(SDL_FINGERUP, 42, 0.75f, 0.5f));
    Frame();
    EXPECT_EQ(input->GetTouch(0).phase, engine::TouchPhase::Ended);
}

TEST_F(SdlWorld, LeftMouseIsAFingerButTouchMiceAreNot) {
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    // SDL can send mouse events made from touches under this id; accepting them would count one
    // finger twice.
    down.button.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(sdl.Translate(down)) << "synthesised from a touch already seen";
    down.button.which = 0;
    down.button.x = 100;
    down.button.y = 40;
    EXPECT_TRUE(sdl.Translate(down));
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 110;
    move.motion.y = 40;
    sdl.Translate(move);
    Frame();
    ASSERT_EQ(input->touchCount(), 1);
    // The press and the move fall in one frame, so the touch already stands at the later point:
    // 110 × 2 = 220 and (540 - 40) × 2 = 1000.
    EXPECT_EQ(input->GetTouch(0).position, glm::vec2(220, 1000)) << "window × 2, y flipped";
    EXPECT_TRUE(stick->isHeld()) << "the mouse drives the stick like a finger";
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    sdl.Translate(up);
    Frame();
    EXPECT_FALSE(stick->isHeld());
}

TEST_F(SdlWorld, WasdAndArrowsFeedTheMoveStickAndSpaceIsAKey) {
    struct Case {
        std::vector<SDL_Scancode> held;
        glm::vec2 axes;
    };
    // Two keys at right angles give a vector of length 1, not 1.41, and opposite keys cancel out.
    const Case cases[] = {
        {{SDL_SCANCODE_W}, {0, 1}},
        {{SDL_SCANCODE_DOWN}, {0, -1}},
        {{SDL_SCANCODE_A}, {-1, 0}},
        {{SDL_SCANCODE_RIGHT}, {1, 0}},
        {{SDL_SCANCODE_W, SDL_SCANCODE_D}, {0.70710677f, 0.70710677f}},
        {{SDL_SCANCODE_A, SDL_SCANCODE_D}, {0, 0}},
    };
    for (const Case& c : cases) {
        for (SDL_Scancode k : c.held) {
            sdl.Translate(Key(SDL_KEYDOWN, k));
        }
        Frame();
        EXPECT_NEAR(stick->Horizontal(), c.axes.x, 1e-5f) << c.held.size();
        EXPECT_NEAR(stick->Vertical(), c.axes.y, 1e-5f) << c.held.size();
        // Releasing the keys keeps one case from leaking into the next, and the check below shows
        // that the stick returns to zero.
        for (SDL_Scancode k : c.held) {
            sdl.Translate(Key(SDL_KEYUP, k));
        }
        Frame();
        EXPECT_EQ(stick->Axes(), glm::vec2(0));
    }
    sdl.Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
    Frame();
    EXPECT_TRUE(input->GetKeyDown(engine::Key::Space));
    sdl.Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE, 1));  // auto-repeat
    Frame();
    // A repeat is not a new press: the key counts as held but not as pressed in this frame.
    EXPECT_FALSE(input->GetKeyDown(engine::Key::Space));
    EXPECT_TRUE(input->GetKey(engine::Key::Space));
}

TEST_F(SdlWorld, BindingsRemapKeysButArrowsAndEscapeStayAndACaptureTakesTheNextKey) {
    // Scancodes are bound to actions, and the attack action reaches the game as Key::Space
    // whichever physical key raises it.
    input->bindings().BindKey(engine::Action::Attack, SDL_SCANCODE_F);
    input->bindings().BindKey(engine::Action::MoveUp, SDL_SCANCODE_I);
    EXPECT_EQ(input->bindings().Key(engine::Action::Attack), SDL_SCANCODE_F);
    sdl.Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
    Frame();
    EXPECT_FALSE(input->GetKeyDown(engine::Key::Space)) << "Space is no longer the attack";
    sdl.Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_F));
    sdl.Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_I));
    Frame();
    EXPECT_TRUE(input->GetKeyDown(engine::Key::Space));
    EXPECT_NEAR(stick->Vertical(), 1.0f, 1e-5f);
    sdl.Translate(Key(SDL_KEYUP, SDL_SCANCODE_I));
    sdl.Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_W));  // unbound now
    Frame();
    EXPECT_EQ(stick->Axes(), glm::vec2(0));
    sdl.Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_UP));
    sdl.Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK));
    Frame();
    EXPECT_NEAR(stick->Vertical(), 1.0f, 1e-5f) << "the arrows always move";
    EXPECT_TRUE(input->GetKeyDown(engine::Key::Escape)) << "the back key always pauses";
    sdl.Translate(Key(SDL_KEYUP, SDL_SCANCODE_UP));

    // Binding a key elsewhere takes it from its old action.
    input->bindings().BindKey(engine::Action::MoveLeft, SDL_SCANCODE_F);
    // A scancode serves one action at a time, so Attack is left with no key rather than sharing F.
    EXPECT_EQ(input->bindings().Key(engine::Action::Attack), engine::KeyBindings::kNone);

    // During a capture the next key press is stored as the result, and taking it ends the capture.
    input->BeginCapture();
    sdl.Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_G));
    Frame();
    EXPECT_FALSE(input->capturing());
    const auto captured = input->TakeCaptured();
    ASSERT_TRUE(captured.has_value());
    EXPECT_EQ(captured->code, SDL_SCANCODE_G);
    // The flag tells a keyboard scancode from a controller button, as both are plain numbers in
    // the same field.
    EXPECT_FALSE(captured->pad);
    input->BeginCapture();
    sdl.Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE));
    Frame();
    EXPECT_FALSE(input->GetKeyDown(engine::Key::Escape)) << "a capture's Escape only cancels";
    // A cancelled capture still yields a result, one holding kNone, so the caller can tell it from
    // a capture that is still waiting.
    EXPECT_EQ(input->TakeCaptured()->code, engine::KeyBindings::kNone);
    EXPECT_EQ(engine::KeyBindings::KeyName(SDL_SCANCODE_SPACE), "Space");
    EXPECT_EQ(engine::KeyBindings::PadName(SDL_CONTROLLER_BUTTON_DPAD_UP), "D-pad up");
}

TEST_F(SdlWorld, ControllerSticksMoveAndLookWithADeadZoneAndUnplugCentres) {
    sdl.Translate(Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767));
    sdl.Translate(Axis(SDL_CONTROLLER_AXIS_RIGHTY, -32767));
    Frame();
    EXPECT_NEAR(stick->Horizontal(), 1.0f, 1e-5f);
    EXPECT_NEAR(look->Vertical(), 1.0f, 1e-5f) << "SDL's y runs down; ours up";
    // 4000 / 32767 is about 0.12 of full travel.
    sdl.Translate(Axis(SDL_CONTROLLER_AXIS_LEFTX, 4000));  // inside the dead zone
    Frame();
    EXPECT_EQ(stick->Axes(), glm::vec2(0));

    SDL_Event button{};
    button.type = SDL_CONTROLLERBUTTONDOWN;
    button.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    sdl.Translate(button);
    Frame();
    // Button A raises the same key as the attack on the keyboard, so the game reads one signal for
    // both.
    EXPECT_TRUE(input->GetKeyDown(engine::Key::Space));

    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    // No controller was ever opened here, yet a removal event still centres the sticks. The look
    // stick was at 1 and got no further axis event, so its zero comes from the removal.
    removed.cdevice.which = 99;
    sdl.Translate(removed);
    Frame();
    EXPECT_EQ(look->Axes(), glm::vec2(0));

    SDL_Event added{};
    added.type = SDL_CONTROLLERDEVICEADDED;
    added.cdevice.which = 5;  // no such device here: opening fails quietly
    // The return value says that the event was recognised, not that a controller was opened; the
    // count below shows that none was.
    EXPECT_TRUE(sdl.Translate(added));
    EXPECT_EQ(sdl.openControllerCount(), 0);
}

TEST_F(SdlWorld, GoingToTheBackgroundCancelsTouches) {
    // 0.1 × 1920 = 192 lies in the left half, so the finger takes the stick.
    sdl.Translate(Finger(SDL_FINGERDOWN, 1, 0.1f, 0.5f));
    Frame();
    EXPECT_TRUE(stick->isHeld());
    SDL_Event bg{};
    bg.type = SDL_APP_WILLENTERBACKGROUND;
    sdl.Translate(bg);
    Frame();
    // The cancelled touch stays listed for this frame, so the game can see how it ended.
    EXPECT_EQ(input->GetTouch(0).phase, engine::TouchPhase::Canceled);
    EXPECT_FALSE(stick->isHeld());
}

}  // namespace
