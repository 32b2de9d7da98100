// The press goes to the topmost raycast target under the pointer: later siblings over earlier
// ones, children over parents, higher canvases over lower; targets that are off, blocked,
// masked, hidden or scaled away let the pointer through.
#include "tests/engine/ui/ui_fixture.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_mask.h"

#include <string>
#include <vector>

namespace engine {
namespace {

// Two overlapping images that the tests rearrange, cover or switch off, then probe by name at
// offsets from the screen centre.
class Raycast : public UiTest {
protected:
    // Along x, a spans -100..100 and b spans -50..150 about the centre, so 20 lies in both, -90
    // only in a, and 300 in neither. Being made second puts b in front.
    Raycast() {
        canvas = MakeCanvas();
        a = Make<Image>("a", canvas, {0, 0}, {200, 200});
        b = Make<Image>("b", canvas, {50, 0}, {200, 200});  // overlaps a's right part
    }
    // Turns a miss into "none", so hits and misses compare alike and a failure prints which object
    // was found.
    std::string HitAt(glm::vec2 offset) {
        Graphic* g = ui->Raycast(AtCenter(offset));
        return g != nullptr ? g->gameObject().name() : "none";
    }
    Canvas* canvas = nullptr;
    Image* a = nullptr;
    Image* b = nullptr;
};

TEST_F(Raycast, LaterSiblingIsOnTopAndBringToFrontChangesIt) {
    EXPECT_EQ(HitAt({20, 0}), "b");
    EXPECT_EQ(HitAt({-90, 0}), "a") << "outside b";
    EXPECT_EQ(HitAt({300, 0}), "none");
    a->transform().SetAsLastSibling();
    EXPECT_EQ(HitAt({20, 0}), "a");
}

// The centre also lies inside b, so a must first come to the front, and its child comes with it.
// The child reaches only 10 from the centre, which leaves 40 to a.
TEST_F(Raycast, ChildrenAreOverTheirParent) {
    Make<Image>("child", a, {0, 0}, {20, 20});
    a->transform().SetAsLastSibling();
    EXPECT_EQ(HitAt({0, 0}), "child");
    EXPECT_EQ(HitAt({40, 0}), "a");
}

// Each setting is put back before the next is tried, so every result has a single cause.
TEST_F(Raycast, PassesThroughWhatDoesNotTakePointers) {
    b->raycastTarget = false;
    EXPECT_EQ(HitAt({20, 0}), "a");
    b->raycastTarget = true;

    b->SetEnabled(false);
    EXPECT_EQ(HitAt({20, 0}), "a");
    b->SetEnabled(true);

    b->gameObject().SetActive(false);
    EXPECT_EQ(HitAt({20, 0}), "a");
    b->gameObject().SetActive(true);

    b->transform().SetLocalScale({0, 0, 1});  // a crosshair scaled to nothing
    EXPECT_EQ(HitAt({20, 0}), "a");
    b->transform().SetLocalScale({1, 1, 1});

    b->color.w = 0.0f;  // invisible but still a target (look pads are)
    EXPECT_EQ(HitAt({20, 0}), "b");
}

// The panel has no graphic, so it is never hit itself. Disabling the group at the end brings b
// back although blocksRaycasts is still false: a disabled group has no say.
TEST_F(Raycast, CanvasGroupThatDoesNotBlockLetsTheWholeSubtreeThrough) {
    RectTransform* panel = Make("panel", canvas, {0, 0}, {1080, 1920});
    b->transform().SetParent(&panel->transform(), false);
    CanvasGroup* group = panel->gameObject().AddComponent<CanvasGroup>();
    EXPECT_EQ(HitAt({20, 0}), "b");
    group->blocksRaycasts = false;
    EXPECT_EQ(HitAt({20, 0}), "a");
    group->SetEnabled(false);
    EXPECT_EQ(HitAt({20, 0}), "b");
}

// Hidden play controls on a canvas above the lobby must not eat the lobby's presses.
TEST_F(Raycast, AGroupFadedToNothingIsNotHitOnAnyCanvas) {
    Canvas* controls = MakeCanvas(100);
    RectTransform* root = controls->GetComponent<RectTransform>();
    Make<Image>("attack", root, {20, 0}, {60, 60});
    CanvasGroup* group = root->gameObject().AddComponent<CanvasGroup>();
    EXPECT_EQ(HitAt({20, 0}), "attack");
    // A group's zero alpha removes the target, unlike zero alpha in an image's own colour, which
    // leaves it hittable.
    group->alpha = 0.0f;
    EXPECT_EQ(HitAt({20, 0}), "b") << "the hidden control lets the press through";
    group->alpha = 0.3f;
    EXPECT_EQ(HitAt({20, 0}), "attack") << "a faint one still takes it";
}

TEST_F(Raycast, MasksClipTheirChildren) {
    RectTransform* viewport = Make("viewport", canvas, {0, 0}, {100, 100});
    viewport->gameObject().AddComponent<RectMask>();
    // Spans -300..300, far past the viewport's -50..50, so only the mask can keep it from being
    // hit at 80.
    Image* big = Make<Image>("big", viewport, {0, 0}, {600, 600});
    EXPECT_EQ(HitAt({0, 0}), "big");
    EXPECT_EQ(HitAt({80, 0}), "b") << "outside the viewport the masked child is not there";
    (void)big;
}

// The popup is made before the back canvas, so creation order alone would put them the wrong way
// round.
TEST_F(Raycast, HigherSortOrderCanvasIsOnTopWhateverTheEnablingOrder) {
    Canvas* popup = MakeCanvas(5);
    Canvas* back = MakeCanvas(-1);
    Make<Image>("popup", popup, {0, 0}, {50, 50});
    Make<Image>("back", back, {0, 0}, {1000, 1000});
    EXPECT_EQ(HitAt({0, 0}), "popup");
    EXPECT_EQ(HitAt({100, 0}), "b") << "the default canvas is above the back one";
    // Takes effect on the very next raycast, with no frame in between. At -2 the popup is even
    // below the back canvas.
    popup->sortOrder = -2;
    EXPECT_EQ(HitAt({0, 0}), "b");
}

// The handler sits on a, but the event's target names the icon that was actually hit. The click
// comes from releasing the same pointer id at the same place.
TEST_F(Raycast, PressReachesTheNearestHandlerUpTheHierarchy) {
    std::vector<std::string> calls;
    PointerEvents* onA = a->gameObject().AddComponent<PointerEvents>();
    onA->onDown.Subscribe([&](const PointerEventData& e) {
        calls.push_back("down " + e.target->name() + " " + std::to_string(e.pointerId));
    });
    onA->onClick.Subscribe([&](const PointerEventData&) { calls.push_back("click"); });
    // Covers x -95..-65, left of b's edge at -50, so b cannot take the press.
    Make<Image>("icon", a, {-80, 0}, {30, 30});  // no handler of its own
    EXPECT_TRUE(Pointer(UiPointerPhase::Down, AtCenter({-80, 0}), 7));
    EXPECT_TRUE(Pointer(UiPointerPhase::Up, AtCenter({-80, 0}), 7));
    EXPECT_EQ(calls, (std::vector<std::string>{"down icon 7", "click"}));
    EXPECT_FALSE(Pointer(UiPointerPhase::Down, AtCenter({400, 0}), 8)) << "nothing there";
}

}  // namespace
}  // namespace engine
