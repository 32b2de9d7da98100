/*
 * Follows touches, keys and screen regions through Input one frame at a time. Scripted events are
 * queued and take effect in the next Frame, which turns them into a list of touches with phases
 * and calls the region handlers. A finished touch stays in the list for one frame and is then
 * removed, so several tests step an extra frame before counting.
 */
#include "input_test_support.h"

#include "tests/support/alloc_counter.h"

#include <vector>

namespace {

using engine::TouchPhase;
using inputtest::InputWorld;

TEST_F(InputWorld, TouchGoesThroughItsPhasesWithPerFrameDeltas) {
    script.TouchBegan(7, {100, 100});
    Frame(0.02f);
    ASSERT_EQ(input->touchCount(), 1);
    EXPECT_EQ(input->GetTouch(0).phase, TouchPhase::Began);
    // The source's id 7 is not passed on; the first touch gets finger id 0.
    EXPECT_EQ(input->GetTouch(0).fingerId, 0);
    EXPECT_TRUE(input->anyTouchBegan());

    script.TouchMoved(7, {110, 104});
    script.TouchMoved(7, {130, 110});  // two moves in one frame add up
    Frame(0.025f);
    EXPECT_EQ(input->GetTouch(0).phase, TouchPhase::Moved);
    // From (100, 100) through (110, 104) to (130, 110) in one frame gives (30, 10), measured from
    // the last frame's position.
    EXPECT_EQ(input->GetTouch(0).deltaPosition, glm::vec2(30, 10));
    EXPECT_NEAR(input->GetTouch(0).deltaTime, 0.025f, 1e-5f);
    EXPECT_FALSE(input->anyTouchBegan());

    // With no event for the finger, the touch stays listed but its delta goes back to zero.
    Frame(0.02f);
    EXPECT_EQ(input->GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(input->GetTouch(0).deltaPosition, glm::vec2(0));

    script.TouchEnded(7, {130, 110});
    Frame();
    EXPECT_EQ(input->GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(input->anyTouchEnded());
    Frame();
    EXPECT_EQ(input->touchCount(), 0);
}

TEST_F(InputWorld, TapBetweenTwoFramesBeginsThenEnds) {
    script.TouchBegan(1, {10, 10});
    script.TouchEnded(1, {12, 10});
    // Both events are already queued, but a touch shows one phase per frame. The end is held back
    // to the next frame, so code that looks for Began does not miss a quick tap.
    Frame();
    ASSERT_EQ(input->touchCount(), 1);
    EXPECT_EQ(input->GetTouch(0).phase, TouchPhase::Began);
    Frame();
    ASSERT_EQ(input->touchCount(), 1);
    EXPECT_EQ(input->GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input->GetTouch(0).position, glm::vec2(12, 10));
    Frame();
    EXPECT_EQ(input->touchCount(), 0);
}

TEST_F(InputWorld, FingerIdsAreTheLowestFreeAndTouchesKeepTheirOrder) {
    script.TouchBegan(100, {1, 1});
    script.TouchBegan(200, {2, 2});
    script.TouchBegan(300, {3, 3});
    Frame();
    script.TouchEnded(100, {1, 1});
    // The first frame reports finger 100 as Ended and the second drops it, which frees id 0.
    Frame();
    Frame();
    ASSERT_EQ(input->touchCount(), 2);
    EXPECT_EQ(input->GetTouch(0).fingerId, 1);
    EXPECT_EQ(input->GetTouch(1).fingerId, 2);
    script.TouchBegan(400, {4, 4});
    Frame();
    ASSERT_EQ(input->touchCount(), 3);
    // The new touch takes the lowest free id but goes to the end of the list, so a touch's index
    // and its finger id are different things.
    EXPECT_EQ(input->GetTouch(2).fingerId, 0) << "the freed id is handed out again";
    script.TouchBegan(400, {5, 5});  // already down: ignored
    Frame();
    EXPECT_EQ(input->touchCount(), 3);
}

TEST_F(InputWorld, CancelAllCancelsTouchesAndReleasesKeys) {
    script.TouchBegan(1, {10, 10});
    script.KeyDown(engine::Key::Space);
    Frame();
    EXPECT_TRUE(input->GetKeyDown(engine::Key::Space));
    EXPECT_TRUE(input->GetKey(engine::Key::Space));
    Frame();
    EXPECT_FALSE(input->GetKeyDown(engine::Key::Space));
    EXPECT_TRUE(input->GetKey(engine::Key::Space));
    script.CancelAll();
    Frame();
    // Cancelled is a phase of its own, apart from Ended, while a held key simply reports a normal
    // release.
    EXPECT_EQ(input->GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_TRUE(input->GetKeyUp(engine::Key::Space));
    EXPECT_FALSE(input->GetKey(engine::Key::Space));
}

TEST_F(InputWorld, TopmostRegionTakesThePressAndGetsItsReleaseAnywhere) {
    std::vector<std::string> calls;
    const auto region = [&](const char* name, engine::ScreenRect rect, int order) {
        engine::RegionDef def;
        def.rect = rect;
        def.order = order;
        // The name is captured by value because the parameter is gone once the helper returns; the
        // call list is shared by reference.
        def.onDown = [&calls, name](const engine::PointerEvent& e) {
            calls.push_back(std::string(name) + " down " + std::to_string(e.pointerId));
        };
        def.onUp = [&calls, name](const engine::PointerEvent& e) {
            calls.push_back(std::string(name) + " up " + std::to_string(e.pointerId));
        };
        return input->AddRegion(std::move(def));
    };
    engine::RegionHandle pad = region("pad", {{960, 0}, {1920, 1080}}, 0);
    engine::RegionHandle button = region("button", {{1700, 100}, {1800, 200}}, 1);
    // The handle is dropped but the region stays registered, as the second half of the test shows.
    region("under", {{1700, 100}, {1800, 200}}, -1);

    script.TouchBegan(5, {1750, 150});  // on the button, which lies over the pad
    script.TouchBegan(6, {1000, 500});  // on the pad only
    Frame();
    // The region that took a press also gets its release, wherever the finger is by then.
    script.TouchEnded(5, {100, 100});  // lifted far from the button
    script.TouchEnded(6, {1000, 500});
    Frame();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"button down 0", "pad down 1", "button up 0", "pad up 1"}));

    calls.clear();
    // With the button inactive and the pad removed, the press at (1750, 150) falls to the lowest
    // region, and the one at (1000, 500) hits nothing.
    input->SetRegionActive(button, false);
    input->RemoveRegion(pad);
    // Removing a region also clears the caller's handle.
    EXPECT_FALSE(pad);
    script.TouchBegan(5, {1750, 150});
    script.TouchBegan(6, {1000, 500});
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"under down 0"}));
}

TEST_F(InputWorld, FramesWithTouchesAndRegionsAllocateNothing) {
    int presses = 0;
    engine::RegionDef def;
    def.rect = {{0, 0}, {1920, 1080}};
    def.onDown = [&](const engine::PointerEvent&) { ++presses; };
    input->AddRegion(std::move(def));
    // One frame runs before counting starts, so the first frame's setup is not counted.
    Frame();

    testsupport::AllocationScope scope;
    for (int i = 0; i < 100; ++i) {
        script.TouchBegan(1, {float(i), 10});
        script.TouchMoved(1, {float(i) + 5, 20});
        script.KeyDown(engine::Key::W);
        Frame();
        script.TouchEnded(1, {float(i) + 5, 20});
        script.KeyUp(engine::Key::W);
        Frame();
    }
    EXPECT_EQ(scope.Count(), 0);
    // One press per round proves that the region handler really ran while allocations were
    // counted.
    EXPECT_EQ(presses, 100);
}

}  // namespace
