// The tutorial's overlays (content/ui/tutorial.json) over a real match flow: the movement hint
// and the tap that hides it, the attack hint only while aiming in the countdown and play, the
// stick-tracing hand that the slightest move hides, and the swipe hint that repeats until the
// player lifts a finger.
#include "engine/input/joystick.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/characters/rotation_joystick.h"
#include "game/ui/tutorial/tut_hand.h"
#include "game/ui/tutorial/tutorial_how_to_kill.h"
#include "game/ui/tutorial/ui_tutorial.h"
#include "game/vocabulary/constants.h"
#include "tests/game/match/level_flow_fixture.h"

namespace brakko::test {
namespace {

// Runs the real tutorial template over a started level flow and reads which overlays are visible.
// Overlay() must come first in a test: it starts the flow, hangs the template under a fresh canvas
// and finds the UITutorial on it. After that the tests act from outside, moving the game state
// with Change and feeding touches and stick values through Script. The overlays are then given
// frames with RunFrames before their flags are read.
class TutorialOverlaysTest : public LevelFlowTest {
protected:
    UITutorial& Overlay() {
        Start();
        engine::GameObject* canvas = world_.CreateObject("TutorialCanvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        engine::Template* t = assets_->LoadTemplate("ui/tutorial.json");
        engine::GameObject* o =
            t != nullptr ? assets_->Instantiate(*t, &canvas->transform()) : nullptr;
        tutorial_ = o != nullptr ? o->GetComponent<UITutorial>() : nullptr;
        EXPECT_NE(tutorial_, nullptr);
        return *tutorial_;
    }
    // A null reference counts as hidden, so a false result alone does not prove that an overlay
    // exists. The tests therefore also look for a true reading of the same object.
    static bool Shown(const engine::Ref<engine::GameObject>& o) {
        return o.Get() != nullptr && o->activeSelf();
    }
    UITutorial* tutorial_ = nullptr;
};

TEST_F(TutorialOverlaysTest, ATapDuringTheCountdownHidesTheMovementHintAtOnce) {
    UITutorial& t = Overlay();
    EXPECT_FALSE(Shown(t.canvasControl)) << "nothing before the countdown";
    Change(GameState::PRE_START_GAME);
    RunFrames(2);
    EXPECT_TRUE(Shown(t.canvasControl));
    // The touch begins and is not ended, so the hint has to go on the press itself and not wait
    // for the finger to lift.
    Script().TouchBegan(7, {1500.0f, 500.0f});
    RunFrames(1);
    EXPECT_FALSE(Shown(t.canvasControl));
}

TEST_F(TutorialOverlaysTest, TheAttackHintShowsOnlyWhileAimingDuringTheCountdownAndPlay) {
    UITutorial& t = Overlay();
    // Within the countdown and play the hint follows the aiming flag. In the other three states
    // the flag is true and the hint must still be hidden, which separates the state rule from the
    // aiming rule.
    const struct {
        GameState state;
        bool aiming;
        bool shown;
    } cases[] = {
        {GameState::PRE_START_GAME, true, true}, {GameState::PRE_START_GAME, false, false},
        {GameState::IN_GAME, true, true},        {GameState::IN_GAME, false, false},
        {GameState::END_GAME, true, false},      {GameState::LOBBY, true, false},
        {GameState::SHOW_ROLE, true, false},
    };
    for (const auto& c : cases) {
        Change(c.state);
        // The flag is static and keeps its value from row to row, so each row sets it before
        // running its frame.
        RotationJoystick::isPointerDown = c.aiming;
        RunFrames(1);
        EXPECT_EQ(Shown(t.canvasAttack), c.shown) << ToString(c.state) << " aiming " << c.aiming;
    }
}

TEST_F(TutorialOverlaysTest, TheHandTracesTheStickUntilTheSlightestMoveHidesIt) {
    UITutorial& t = Overlay();
    ASSERT_NE(t.tutHand.Get(), nullptr);
    ui_->ActiveTutHand(true);
    EXPECT_TRUE(Shown(t.tutHand));
    TutHand* hand = t.tutHand->GetComponent<TutHand>();
    ASSERT_NE(hand, nullptr);
    // With fewer than two points the hand would have nowhere to travel and the distance check
    // below would mean nothing.
    ASSERT_GE(hand->Paths().size(), 2u);
    const glm::vec2 start = hand->transHands->anchoredPosition;
    RunFrames(30);
    EXPECT_GT(glm::length(hand->transHands->anchoredPosition - start), 10.0f) << "it moves";
    // A deflection of 0.02 on one axis is enough. A dead zone wider than that in the hand's check
    // would break this test.
    Script().SetStick(Constants::MAIN_JOINSTICK, engine::StickSource::Keyboard, {0.02f, 0.0f});
    RunFrames(2);
    EXPECT_FALSE(Shown(t.tutHand));
    // Hiding also puts the hand back on the first point of its path, so the next showing does not
    // start halfway along.
    EXPECT_EQ(hand->transHands->anchoredPosition, hand->Paths().front()) << "rewound";
    // The stick still reads 0.02 at this point. It is zeroed before the next frame runs, otherwise
    // that frame would hide the hand again.
    ui_->ActiveTutHand(true);
    Script().SetStick(Constants::MAIN_JOINSTICK, engine::StickSource::Keyboard, {0.0f, 0.0f});
    RunFrames(2);
    EXPECT_TRUE(Shown(t.tutHand)) << "shown again, it stays until the next move";
}

TEST_F(TutorialOverlaysTest, TheSwipeHintRepeatsThroughPlayUntilAFingerLifts) {
    Overlay();
    Tutorial_HowToKill* hint = nullptr;
    std::vector<Tutorial_HowToKill*> found;
    world_.FindObjectsOfType(found);
    // The hint is found by searching the world, so exactly one must exist for found[0] to be the
    // tutorial's own.
    ASSERT_EQ(found.size(), 1u);
    hint = found[0];
    Change(GameState::IN_GAME);
    RunFrames(2);
    EXPECT_TRUE(Shown(hint->text));
    EXPECT_TRUE(hint->Action()->IsRepeating());
    RunFrames(60 * 10);  // two swipes and more: it keeps repeating
    EXPECT_TRUE(hint->Action()->IsRepeating());
    Script().TouchBegan(3, {1500.0f, 500.0f});
    RunFrames(2);
    Script().TouchEnded(3, {1500.0f, 500.0f});
    // The lift is not acted on at once: the hint notices it at its next check, so 300 frames are
    // run before looking.
    RunFrames(60 * 5);  // past the next check
    EXPECT_FALSE(hint->Action()->IsRepeating());
    EXPECT_FALSE(Shown(hint->text));

    // No frame runs between the two changes, so the restart has to come from the state changes
    // themselves and not from a frame spent outside play.
    Change(GameState::END_GAME);
    Change(GameState::IN_GAME);  // a revive's return to play starts it afresh
    RunFrames(2);
    EXPECT_TRUE(hint->Action()->IsRepeating());
    // This time no finger lifts: leaving play must by itself stop the repeat and hide the text
    // within one frame.
    Change(GameState::END_GAME);
    RunFrames(1);
    EXPECT_FALSE(hint->Action()->IsRepeating());
    EXPECT_FALSE(Shown(hint->text));
}

}  // namespace
}  // namespace brakko::test
