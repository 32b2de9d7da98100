// Filled images cover the right part of their rect: bands from the chosen edge, radial pies
// swept from the middle of an edge; simple images keep the sprite's aspect when asked, and
// take its native size.
#include "tests/engine/ui/ui_fixture.h"

#include "engine/ui/image.h"

#include <glm/common.hpp>

#include <cmath>

namespace engine {
namespace {

// Totals for one whole draw list. The bounds start inside out, so the first vertex replaces both
// corners. A list with no vertices leaves them at 1e9 and -1e9, which match no rect, so bounds
// mean something only when something was drawn.
struct Geometry {
    float area = 0.0f;  // screen pixels squared
    glm::vec2 lo{1e9f}, hi{-1e9f};
    int triangles = 0;
};

// Looks at the geometry of the whole list and ignores how it is split into commands, so the image
// under test must be the only thing on screen. Overlapping triangles are counted twice, so a fill
// that covers some part two times shows up as too much area even when its bounds are right.
Geometry Measure(const UiDrawList& list) {
    Geometry g;
    // Adding to i, rather than subtracting from the unsigned size, keeps the loop from wrapping
    // round when the list is empty.
    for (size_t i = 0; i + 2 < list.indices.size(); i += 3) {
        const glm::vec2 a = list.vertices[list.indices[i]].position;
        const glm::vec2 b = list.vertices[list.indices[i + 1]].position;
        const glm::vec2 c = list.vertices[list.indices[i + 2]].position;
        // Half the cross product of two edges, with the sign dropped so that winding does not
        // matter. For (440,910), (540,910), (540,1010) it gives |100 * 100 - 100 * 0| * 0.5 =
        // 5000.
        g.area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        ++g.triangles;
    }
    // Goes over the vertices rather than the indices, so a vertex that no triangle uses would
    // still widen the bounds.
    for (const UiVertex& v : list.vertices) {
        g.lo = glm::min(g.lo, v.position);
        g.hi = glm::max(g.hi, v.position);
    }
    return g;
}

// One fill setting and the part of the rect it must cover. The amount is what the image is given
// and the area is what must come out; they differ where the amount lies outside 0..1, as 1.7 must
// cover exactly 1.0.
struct FillCase {
    const char* name;
    FillMethod method;
    FillOrigin origin;
    bool clockwise;
    float amount;
    float area;        // fraction of the rect
    // Screen y grows downwards, so the bottom edge is 1010. A fifth from the bottom is 0.2 * 100 =
    // 20 pixels high and spans 990..1010.
    glm::vec2 lo, hi;  // covered bounds in screen pixels (the rect is 440..640 x 910..1010)
};

class ImageFill : public UiTest, public ::testing::WithParamInterface<FillCase> {};

// Area and bounds are checked together because neither is enough alone: half from the left and
// half from the right have equal areas, while a thin radial slice can have the same bounds as a
// whole quarter.
TEST_P(ImageFill, CoversTheFilledPart) {
    const FillCase& c = GetParam();
    // Centred on the 1080 x 1920 screen, at (540,960), this size gives the 440..640 x 910..1010
    // rect that the expected bounds are written for.
    Image* image = Make<Image>("fill", MakeCanvas(), {0, 0}, {200, 100});
    image->type = ImageType::Filled;
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillClockwise = c.clockwise;
    image->fillAmount = c.amount;
    ui->BuildDrawList();
    const Geometry g = Measure(ui->drawList());
    EXPECT_NEAR(g.area, c.area * 200 * 100, 1.0f);
    // An empty fill has no bounds to compare, so it must instead produce no triangles at all, not
    // even ones without area.
    if (c.area > 0) {
        EXPECT_NEAR(g.lo.x, c.lo.x, 0.01f);
        EXPECT_NEAR(g.lo.y, c.lo.y, 0.01f);
        EXPECT_NEAR(g.hi.x, c.hi.x, 0.01f);
        EXPECT_NEAR(g.hi.y, c.hi.y, 0.01f);
    } else {
        EXPECT_EQ(g.triangles, 0);
    }
}

// Radial cases turn about the rect's centre (540,960). A quarter clockwise from the bottom runs
// from (540,1010) to (440,960). The sweep is stretched with the rect: an eighth from the right
// ends in the corner (640,1010), giving a triangle of 100 * 50 / 2 = 2500, which is 0.125 of
// 20000. A true 45 degree ray would cover 3750. The case names become test names, so they must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageFill,
    ::testing::Values(FillCase{"HorizontalHalfFromLeft",
                               FillMethod::Horizontal,
                               FillOrigin::Left,
                               true,
                               0.5f,
                               0.5f,
                               {440, 910},
                               {540, 1010}},
                      FillCase{"HorizontalQuarterFromRight",
                               FillMethod::Horizontal,
                               FillOrigin::Right,
                               true,
                               0.25f,
                               0.25f,
                               {590, 910},
                               {640, 1010}},
                      FillCase{"VerticalFifthFromBottom",
                               FillMethod::Vertical,
                               FillOrigin::Bottom,
                               true,
                               0.2f,
                               0.2f,
                               {440, 990},
                               {640, 1010}},
                      FillCase{"VerticalHalfFromTop",
                               FillMethod::Vertical,
                               FillOrigin::Top,
                               true,
                               0.5f,
                               0.5f,
                               {440, 910},
                               {640, 960}},
                      // Clockwise from the bottom sweeps over the lower-left quarter first.
                      FillCase{"RadialQuarterClockwiseFromBottom",
                               FillMethod::Radial360,
                               FillOrigin::Bottom,
                               true,
                               0.25f,
                               0.25f,
                               {440, 960},
                               {540, 1010}},
                      FillCase{"RadialQuarterCounterClockwiseFromBottom",
                               FillMethod::Radial360,
                               FillOrigin::Bottom,
                               false,
                               0.25f,
                               0.25f,
                               {540, 960},
                               {640, 1010}},
                      FillCase{"RadialHalfFromTop",
                               FillMethod::Radial360,
                               FillOrigin::Top,
                               true,
                               0.5f,
                               0.5f,
                               {540, 910},
                               {640, 1010}},
                      FillCase{"RadialEighthFromRight",
                               FillMethod::Radial360,
                               FillOrigin::Right,
                               true,
                               0.125f,
                               0.125f,
                               {540, 960},
                               {640, 1010}},
                      FillCase{"RadialFull",
                               FillMethod::Radial360,
                               FillOrigin::Left,
                               true,
                               1.0f,
                               1.0f,
                               {440, 910},
                               {640, 1010}},
                      FillCase{"RadialEmpty",
                               FillMethod::Radial360,
                               FillOrigin::Bottom,
                               true,
                               0.0f,
                               0.0f,
                               {0, 0},
                               {0, 0}},
                      FillCase{"OverfullClamps",
                               FillMethod::Horizontal,
                               FillOrigin::Left,
                               true,
                               1.7f,
                               1.0f,
                               {440, 910},
                               {640, 1010}}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

using ImageShape = UiTest;

// The sprite spans u 0.5..1.0 of its texture, so half a fill must stop at 0.5 + 0.5 * 0.5 = 0.75.
// Reaching 1.0 would mean the whole sprite was squeezed into the filled half.
TEST_F(ImageShape, HorizontalFillCutsTheSpriteUvsToo) {
    Image* image = Make<Image>("fill", MakeCanvas(), {0, 0}, {200, 100});
    image->sprite = SpriteRef{"bar", 7, {0.5f, 0.0f}, {1.0f, 0.5f}, {64, 32}};
    image->type = ImageType::Filled;
    image->fillMethod = FillMethod::Horizontal;
    // The origin is left at its default, and the expected 0.75 holds only if that is the left
    // edge; a fill from the right would keep the u = 1.0 side.
    image->fillAmount = 0.5f;
    ui->BuildDrawList();
    const UiDrawList& list = ui->drawList();
    // Stops the test here on a wrong count, so the index below cannot run past the end.
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].texture, 7u);
    float maxU = 0;
    for (const UiVertex& v : list.vertices) {
        maxU = std::max(maxU, v.uv.x);
    }
    EXPECT_FLOAT_EQ(maxU, 0.75f);
}

// The 50 x 50 sprite fits the 200 x 100 rect at the smaller scale, min(4, 2) = 2, so it draws 100
// x 100. Centred on x = 540 that is 490..590, with equal gaps on both sides.
TEST_F(ImageShape, PreserveAspectFitsTheSpriteAboutThePivotAndNativeSizeTakesItsPixels) {
    Image* image = Make<Image>("icon", MakeCanvas(), {0, 0}, {200, 100});
    image->sprite = SpriteRef{"icon", 3, {0, 0}, {1, 1}, {50, 50}};
    image->preserveAspect = true;
    ui->BuildDrawList();
    Geometry g = Measure(ui->drawList());
    EXPECT_NEAR(g.lo.x, 490, 0.01f);
    EXPECT_NEAR(g.hi.x, 590, 0.01f);
    EXPECT_NEAR(g.area, 100 * 100, 0.5f);

    // From here the rect itself is 50 x 50. The aspect option is still on but has nothing left to
    // trim, as rect and sprite are both square.
    image->SetNativeSize();
    // No frame runs in this test, so the list has to be built again by hand before it shows the
    // new size.
    ui->BuildDrawList();
    g = Measure(ui->drawList());
    EXPECT_NEAR(g.hi.x - g.lo.x, 50, 0.01f);
    EXPECT_NEAR(g.hi.y - g.lo.y, 50, 0.01f);
}

}  // namespace
}  // namespace engine
