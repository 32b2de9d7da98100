// Anchors, pivots and canvas scaling give the expected rects in screen pixels, and the layout
// follows changes of its fields, its parent and the screen.
#include "tests/engine/ui/ui_fixture.h"

#include "engine/scene/transform.h"

#include <string>

namespace engine {
namespace {

// A failure names the component that is off, but gtest reports it at these lines and not at the
// caller's. The checks let the test go on.
void ExpectRect(const UiRect& actual, const UiRect& expected, float eps = 0.01f) {
    EXPECT_NEAR(actual.min.x, expected.min.x, eps);
    EXPECT_NEAR(actual.min.y, expected.min.y, eps);
    EXPECT_NEAR(actual.size.x, expected.size.x, eps);
    EXPECT_NEAR(actual.size.y, expected.size.y, eps);
}

// The cases fill this by position, and the five vec2 fields are neighbours, so a changed order
// still compiles and gives wrong layouts. The inputs are canvas units with y up, while `expected`
// has y down.
struct LayoutCase {
    const char* name;
    glm::ivec2 screen;
    // Weight between the width ratio (0) and the height ratio (1) of screen to reference. A 1080 x
    // 2400 screen against 1080 x 1920 has the ratios 1 and 1.25, which are the scales at the two
    // ends.
    float match;
    float parentInset;  // < 0: the element sits directly on the canvas
    glm::vec2 anchorMin, anchorMax, pivot, position, size;
    UiRect expected;  // screen pixels, top-left origin
};

// UiTest is already a gtest fixture, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class RectLayout : public UiTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectLayout, GivesScreenRect) {
    const LayoutCase& c = GetParam();
    ui->SetScreenSize(c.screen);
    Canvas* canvas = MakeCanvas(0, c.match);
    Component* parent = canvas;
    // Zero still makes a panel, one that fills the canvas. An inset of 100 on 1080 x 1920 puts the
    // panel's lower edge at y 1820 on screen, so a 50 unit child in its lower-left corner starts
    // at 1770.
    if (c.parentInset >= 0) {
        RectTransform* panel = Make("panel", canvas);
        panel->Stretch(c.parentInset);
        parent = panel;
    }
    RectTransform* rt = Make("e", parent);
    // sizeDelta is added to the span between the anchors, so -40 across the full 1080 gives a
    // width of 1040. The pivot lands on the matching point of that span plus anchoredPosition: all
    // at (1, 1) with (-10, -20) puts the upper-right corner at x 1070, 20 below the top, and a
    // width of 100 then starts at 970.
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->pivot = c.pivot;
    rt->anchoredPosition = c.position;
    rt->sizeDelta = c.size;
    ExpectRect(rt->screenRect(), c.expected);
}

const float kHalfSqrt5 = 1.1180340f;  // sqrt(1.25): halfway, on a log scale, from 1 to 1.25

// The lambda at the end makes each case's name part of the test name, which gtest wants unique and
// free of spaces and punctuation. TallScreenMatchHeight shows the scaling: at 1.25 the 200 x 100
// box becomes 250 x 125, the offset of 100 from the top becomes 125, and centring on x 540 gives
// 540 - 125 = 415.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectLayout,
    ::testing::Values(LayoutCase{"Centred",
                                 {1080, 1920},
                                 0.5f,
                                 -1,
                                 {.5f, .5f},
                                 {.5f, .5f},
                                 {.5f, .5f},
                                 {0, 0},
                                 {100, 50},
                                 {{490, 935}, {100, 50}}},
                      LayoutCase{"BottomLeftPivotCorner",
                                 {1080, 1920},
                                 0.5f,
                                 -1,
                                 {0, 0},
                                 {0, 0},
                                 {0, 0},
                                 {10, 20},
                                 {100, 50},
                                 {{10, 1850}, {100, 50}}},
                      LayoutCase{"TopRightInset",
                                 {1080, 1920},
                                 0.5f,
                                 -1,
                                 {1, 1},
                                 {1, 1},
                                 {1, 1},
                                 {-10, -20},
                                 {100, 50},
                                 {{970, 20}, {100, 50}}},
                      LayoutCase{"StretchedWithMargins",
                                 {1080, 1920},
                                 0.5f,
                                 -1,
                                 {0, 0},
                                 {1, 1},
                                 {.5f, .5f},
                                 {0, 0},
                                 {-40, -40},
                                 {{20, 20}, {1040, 1880}}},
                      LayoutCase{"TopBarStretchedAcross",
                                 {1080, 1920},
                                 0.5f,
                                 -1,
                                 {0, 1},
                                 {1, 1},
                                 {.5f, 1},
                                 {0, 0},
                                 {0, 120},
                                 {{0, 0}, {1080, 120}}},
                      LayoutCase{"StretchedAndMoved",
                                 {1080, 1920},
                                 0.5f,
                                 -1,
                                 {0, 0},
                                 {1, .5f},
                                 {.5f, .5f},
                                 {30, 0},
                                 {0, 0},
                                 {{30, 960}, {1080, 960}}},
                      LayoutCase{"InsideInsetParent",
                                 {1080, 1920},
                                 0.5f,
                                 100,
                                 {0, 0},
                                 {0, 0},
                                 {0, 0},
                                 {0, 0},
                                 {50, 50},
                                 {{100, 1770}, {50, 50}}},
                      LayoutCase{"HalfSizeScreen",
                                 {540, 960},
                                 0.5f,
                                 -1,
                                 {.5f, .5f},
                                 {.5f, .5f},
                                 {.5f, .5f},
                                 {0, 0},
                                 {100, 50},
                                 {{245, 467.5f}, {50, 25}}},
                      LayoutCase{"TallScreenMatchWidth",
                                 {1080, 2400},
                                 0.0f,
                                 -1,
                                 {.5f, 1},
                                 {.5f, 1},
                                 {.5f, 1},
                                 {0, -100},
                                 {200, 100},
                                 {{440, 100}, {200, 100}}},
                      LayoutCase{"TallScreenMatchHeight",
                                 {1080, 2400},
                                 1.0f,
                                 -1,
                                 {.5f, 1},
                                 {.5f, 1},
                                 {.5f, 1},
                                 {0, -100},
                                 {200, 100},
                                 {{415, 125}, {250, 125}}},
                      LayoutCase{"TallScreenMatchHalfway",
                                 {1080, 2400},
                                 0.5f,
                                 -1,
                                 {.5f, .5f},
                                 {.5f, .5f},
                                 {.5f, .5f},
                                 {0, 0},
                                 {100, 100},
                                 {{540 - 50 * kHalfSqrt5, 1200 - 50 * kHalfSqrt5},
                                  {100 * kHalfSqrt5, 100 * kHalfSqrt5}}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

// A landscape layout made for 1920 x 1080 fits whole at every aspect from 4:3 to 21:9: the
// scale follows the shorter side when the screen is 16:9 or wider, the width when narrower, and
// a panel held 40 units in from the corners keeps that margin inside the screen.
using CanvasFit = UiTest;

TEST_F(CanvasFit, TheReferenceFitsWholeFromFourThreeToTwentyOneNineAndFollowsEveryResize) {
    Canvas* canvas = MakeCanvas();
    canvas->scaleMode = CanvasScaleMode::FitReference;
    canvas->referenceResolution = {1920, 1080};
    RectTransform* corner = Make("corner", canvas, {0, 0}, {100, 100});
    corner->SetAnchors({1, 1}, {1, 1});
    corner->pivot = {1, 1};
    corner->anchoredPosition = {-40, -40};
    struct Case {
        glm::ivec2 screen;
        float scale;
    };
    // The expected scale is the smaller of width / 1920 and height / 1080, so 1440 x 1080 gives
    // 0.75. One canvas goes through all the sizes, so a stale layout would show: from 2340 to 2520
    // wide the scale stays 1, yet the corner has to move.
    for (const Case c : {Case{{1440, 1080}, 0.75f}, Case{{1920, 1080}, 1.0f},
                         Case{{1280, 720}, 2.0f / 3.0f}, Case{{2340, 1080}, 1.0f},
                         Case{{2520, 1080}, 1.0f}, Case{{3840, 2160}, 2.0f},
                         Case{{2560, 1440}, 4.0f / 3.0f}}) {
        ui->SetScreenSize(c.screen);
        const std::string at = std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y);
        EXPECT_NEAR(canvas->scale(), c.scale, 1e-4f) << at;
        // The canvas measures screen / scale, so the smaller ratio leaves extra room on the other
        // axis: 1440 x 1080 at 0.75 is 1920 x 1440 units. The 0.01 allows for rounding with scales
        // such as 2/3.
        EXPECT_GE(canvas->size().x, 1920.0f - 0.01f) << at;
        EXPECT_GE(canvas->size().y, 1080.0f - 0.01f) << at;
        const UiRect r = corner->screenRect();
        // At scale 0.75 the 40 units are 30 pixels, so on 1440 x 1080 the right edge is at 1410
        // and the top at 30.
        EXPECT_NEAR(r.max().x, float(c.screen.x) - 40.0f * c.scale, 0.01f) << at;
        EXPECT_NEAR(r.min.y, 40.0f * c.scale, 0.01f) << at << ": the margin stays on screen";
    }
}

using RectLayoutUpdates = UiTest;

TEST_F(RectLayoutUpdates, FollowFieldsParentScreenAndReparenting) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = Make("panel", canvas, {0, 0}, {400, 400});
    RectTransform* child = Make("child", panel);
    // The panel is centred on (540, 960) and starts at (340, 760); 10 units off each side leave
    // 380 of its 400.
    child->Stretch(10);
    ExpectRect(child->screenRect(), {{350, 770}, {380, 380}});

    panel->sizeDelta = {200, 400};  // the child is stretched, so it follows
    ExpectRect(child->screenRect(), {{450, 770}, {180, 380}});

    panel->anchoredPosition = {100, 0};  // a move keeps the child's size
    ExpectRect(child->screenRect(), {{550, 770}, {180, 380}});

    ui->SetScreenSize({540, 960});  // the whole canvas halves
    ExpectRect(child->screenRect(), {{275, 385}, {90, 190}});
    ui->SetScreenSize({1080, 1920});

    RectTransform* other = Make("other", canvas, {0, 0}, {100, 100});
    // With false the child keeps its anchors and insets, not its place on screen. `other` starts
    // at (490, 910) and is 100 wide, so 80 remain between the insets.
    child->transform().SetParent(&other->transform(), false);
    ExpectRect(child->screenRect(), {{500, 920}, {80, 80}});
}

TEST_F(RectLayoutUpdates, TransformOffsetScaleAndRotationApplyAboutThePivot) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = Make("e", canvas, {0, 0}, {100, 50});
    rt->pivot = {0, 0};  // lower-left corner at the canvas centre
    // The pivot stays at (540, 960) on screen, so the doubled box grows to the right and up, and
    // its top goes to 960 - 100 = 860.
    rt->transform().SetLocalScale({2, 2, 1});
    ExpectRect(rt->screenRect(), {{540, 860}, {200, 100}});
    // The local position adds to the anchored place with y up, which takes the pivot to (550,
    // 940).
    rt->transform().SetLocalPosition({10, 20, 0});
    ExpectRect(rt->screenRect(), {{550, 840}, {200, 100}});
    rt->transform().SetLocalScale({1, 1, 1});
    rt->transform().SetLocalEulerAngles({0, 0, 90});  // turns counter-clockwise (y up)
    // The result is the box around the turned rect: the 100 unit edge now points up from the pivot
    // and the 50 unit edge left, so x runs from 500 to 550.
    ExpectRect(rt->screenRect(), {{500, 840}, {50, 100}});

    glm::vec2 local;
    // The turn is undone for the point: (-20, 60) from the pivot, rotated back by 90 degrees, is
    // (60, 20). The assert ends the test on false, before the uninitialised `local` is read.
    ASSERT_TRUE(rt->ScreenToLocal({530, 880}, local));  // 20 left of, 60 above the pivot
    EXPECT_NEAR(local.x, 60, 1e-3f);
    EXPECT_NEAR(local.y, 20, 1e-3f);
}

}  // namespace
}  // namespace engine
