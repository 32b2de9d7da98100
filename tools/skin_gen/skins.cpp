/*
 * Draws skin textures from a table of designs and turns the results into PNG bytes and a JSON
 * catalogue. Each design pairs a name and a main colour with a function that fills shapes in order
 * through Painter, so a later fill covers an earlier one and the order of the calls is part of the
 * picture. Coordinates run from 0 to 1, with y growing downwards. DrawSkins runs the table and
 * returns the images in table order; EncodePng and CatalogueJson then work from those images alone
 * and keep no state between calls.
 */
#include "tools/skin_gen/skins.h"

#include "tools/icon_gen/raster.h"

#include <stb_image_write.h>

#include <cmath>
#include <cstdio>
#include <functional>

namespace skin_gen {
namespace {

using icon_gen::Circle;
using icon_gen::IconPainter;
using icon_gen::Polygon;
using icon_gen::Rgba;
using icon_gen::RoundRect;
using icon_gen::Segment;
using icon_gen::Shape;
using icon_gen::Vec2;

// The front of the body (u 0.25) and the back (u 0.75).
constexpr float kFront = 0.25f;
// Shapes placed about either centre reach at most 0.17 to a side (a circle 0.12 away with radius
// 0.05), so they stay clear of the seam at u 0 and 1 and of the side line at u 0.5.
constexpr float kBack = 0.75f;

// Splits 0xRRGGBB into an opaque colour. The narrowing to uint8_t keeps the low eight bits, so no
// mask is needed: 0xD9302C gives 0xD9, 0x30, 0x2C.
Rgba Hex(uint32_t rgb) {
    return Rgba{uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 255};
}

// Scales the three channels by f, which must not be negative, and drops the fraction. 0xD9302C at
// 1.18 gives 256.06, 56.64 and 51.92, which become 255, 56 and 51.
Rgba Shade(uint32_t rgb, float f) {
    auto c = [&](int shift) {
        // The mask is needed here because the channel becomes a float before it is narrowed.
        const float v = float((rgb >> shift) & 0xFF) * f;
        // The cap comes before the cast, since converting a float above 255 to uint8_t is
        // undefined.
        return uint8_t(v > 255.0f ? 255.0f : v);
    };
    return Rgba{c(16), c(8), c(0), 255};
}

// A full-width stripe with both edges included, so two bands that meet at one y share that line
// and the later fill takes it. The bounds are captured by value because the shape outlives this
// call.
Shape Band(float top, float bottom) {
    return [=](Vec2 p) { return p.y >= top && p.y <= bottom; };
}

// A full-height stripe that does not wrap: one that crosses the seam has to be given as two
// columns, one at each edge of the texture.
Shape Column(float left, float right) {
    return [=](Vec2 p) { return p.x >= left && p.x <= right; };
}

// The base coat. A new image is all zeros, alpha included, so each design starts with this fill to
// make the whole texture opaque.
Shape Everything() {
    return [](Vec2) { return true; };
}

// A shape repeated round the body every `period` (u wraps).
Shape Repeat(std::function<Shape(float)> at, float period) {
    // The shapes are built once here, not again for each point tested.
    std::vector<Shape> copies;
    // Runs past 1 so that a copy reaching back over the right edge is included too. A period of
    // 0.12 gives ten copies, at 0 to 1.08. The period must be above zero or the loop never ends.
    for (float x = 0.0f; x < 1.0f + period; x += period) {
        copies.push_back(at(x));
    }
    // The closure holds its own copy of the list. The copies count as one shape, so a point
    // covered by two of them is still simply inside.
    return [copies](Vec2 p) {
        for (const Shape& s : copies) {
            if (s(p)) {
                return true;
            }
        }
        return false;
    };
}

// A five-pointed star as a polygon of ten corners that alternate between the outer and inner
// radius.
Shape Star(Vec2 c, float outer, float inner) {
    std::vector<Vec2> corners;
    for (int i = 0; i < 10; ++i) {
        // Starts at -90 degrees and steps by 36. As y grows downwards, corner 0 is the top point:
        // centre (0.25, 0.285) with outer radius 0.11 puts it at (0.25, 0.175).
        const float a = -1.5707963f + float(i) * 0.6283185f;
        const float r = i % 2 == 0 ? outer : inner;
        corners.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return Polygon(corners);
}

// Lets a design be written as a list of p(shape, colour) calls, painted in the order they stand.
struct Painter {
    IconPainter paint;
    void operator()(const Shape& s, Rgba c) { paint.Fill(s, c); }
};

// The plain colours: a lighter yoke, the colour, a darker base where the legs start.
void Plain(Painter& p, uint32_t c) {
    p(Everything(), Hex(c));
    p(Band(0.0f, 0.12f), Shade(c, 1.18f));
    p(Band(0.82f, 1.0f), Shade(c, 0.72f));
    // The bands run all the way round, so this panel is the one thing that tells the back from the
    // front.
    p(RoundRect({kBack - 0.1f, 0.3f}, {kBack + 0.1f, 0.7f}, 0.04f), Shade(c, 0.82f));
}

// One table row. The colour is passed to draw, which lets rows share one function, and is also
// copied into the image for the catalogue.
struct Design {
    const char* name;
    uint32_t colour;
    std::function<void(Painter&, uint32_t)> draw;
};

// The order of the rows is the order of the images and of both catalogue lists, so a row moved
// here moves there too.
std::vector<Design> Designs() {
    auto plain = [](Painter& p, uint32_t c) { Plain(p, c); };
    return {
        {"COLOR_RED", 0xD9302C, plain},
        {"COLOR_BROWN", 0x7A4B2A, plain},
        {"COLOR_CYAN", 0x38E0E8, plain},
        {"COLOR_GREEN", 0x1E8A3A, plain},
        {"COLOR_GRAY", 0x8C8F96, plain},
        {"COLOR_LIME", 0x7BE04A, plain},
        {"COLOR_ORANGE", 0xF08A24, plain},
        {"COLOR_PINK", 0xF27BB5, plain},
        {"COLOR_PURPLE", 0x7A3DC0, plain},
        {"COLOR_BLUE", 0x2E4FD8, plain},
        {"COLOR_WHITE", 0xEDEFF2, plain},
        {"COLOR_YELLOW", 0xF5D033, plain},
        {"SKIN_BIG_6", 0xF7F7F7,
         [](Painter& p, uint32_t c) {
             p(Everything(), Hex(c));
             p(Circle({kFront - 0.07f, 0.22f}, 0.035f), Hex(0x111111));
             p(Circle({kFront + 0.07f, 0.22f}, 0.035f), Hex(0x111111));
             // Joins the centres of the two circles; all three share one colour and read as a
             // single mark.
             p(Segment({kFront - 0.07f, 0.22f}, {kFront + 0.07f, 0.22f}, 0.008f), Hex(0x111111));
             p(Circle({kFront + 0.06f, 0.45f}, 0.04f), Hex(0xD9D9D9));
         }},
        {"SKIN_DORA", 0xF27BB5,
         [](Painter& p, uint32_t c) {
             p(Everything(), Hex(c));
             p(Band(0.55f, 1.0f), Hex(0xF08A24));
             // Overlaps the band below by 0.05 (it ends at 0.6, the band starts at 0.55), so it
             // has to be painted after it.
             p(RoundRect({kBack - 0.13f, 0.15f}, {kBack + 0.13f, 0.6f}, 0.05f), Hex(0x8A45C9));
             p(Circle({kBack, 0.35f}, 0.05f), Hex(0xF5D033));
         }},
        {"SKIN_JASON", 0x2F4A2A,
         [](Painter& p, uint32_t c) {
             p(Everything(), Hex(c));
             p(RoundRect({kFront - 0.12f, 0.05f}, {kFront + 0.12f, 0.42f}, 0.1f), Hex(0xECE8DA));
             // Three small holes at u 0.19, 0.25 and 0.31, on top of the pale plate.
             for (float x : {-0.06f, 0.0f, 0.06f}) {
                 p(Circle({kFront + x, 0.32f}, 0.012f), Hex(0x222222));
             }
             p(Circle({kFront - 0.05f, 0.17f}, 0.025f), Hex(0x111111));
             p(Circle({kFront + 0.05f, 0.17f}, 0.025f), Hex(0x111111));
             p(Segment({kFront - 0.1f, 0.1f}, {kFront - 0.02f, 0.12f}, 0.01f), Hex(0xC0302C));
         }},
        {"SKIN_MINION", 0xF5D033,
         [](Painter& p, uint32_t c) {
             p(Everything(), Hex(c));
             p(Band(0.58f, 1.0f), Hex(0x2F5FB0));
             // Same blue as the band and starting higher, at 0.5 against 0.58, so the two merge
             // into one area with a raised part at the front.
             p(RoundRect({kFront - 0.1f, 0.5f}, {kFront + 0.1f, 0.7f}, 0.02f), Hex(0x2F5FB0));
             p(Band(0.17f, 0.25f), Hex(0x333333));
             // Three circles on one centre, largest first; in another order the big one would hide
             // the rest.
             p(Circle({kFront, 0.21f}, 0.08f), Hex(0x9A9A9A));
             p(Circle({kFront, 0.21f}, 0.055f), Hex(0xFFFFFF));
             p(Circle({kFront, 0.21f}, 0.025f), Hex(0x6B3F1F));
         }},
        {"SKIN_NINJA", 0x1E1E24,
         [](Painter& p, uint32_t c) {
             p(Everything(), Hex(c));
             p(Band(0.08f, 0.14f), Hex(0xD9302C));
             p(RoundRect({kFront - 0.12f, 0.18f}, {kFront + 0.12f, 0.26f}, 0.03f), Hex(0xF2C29B));
             p(Band(0.6f, 0.65f), Hex(0x555555));
         }},
        {"SKIN_SPIDA", 0xD62828,
         [](Painter& p, uint32_t c) {
             p(Everything(), Hex(c));
             p(Band(0.55f, 1.0f), Hex(0x1F4FC0));
             // Same blue as the band, so the lower body and the back become one area.
             p(Column(kBack - 0.12f, kBack + 0.12f), Hex(0x1F4FC0));
             // Painted after the colour areas so the lines cross all of them. The period is close
             // to 1/12, so the copy near 0.9996 meets the one at 0 across the seam.
             p(Repeat(
                   [](float x) {
                       return Segment({x, 0.0f}, {x, 1.0f}, 0.004f);
                   },
                   0.0833f),
               Hex(0x111111));
             // Repeat only hands out offsets; the function given to it picks the axis, here y,
             // which makes these lines horizontal.
             p(Repeat(
                   [](float y) {
                       return Segment({0.0f, y}, {1.0f, y}, 0.004f);
                   },
                   0.1f),
               Hex(0x111111));
             p(Polygon({{kFront, 0.32f},
                        {kFront - 0.05f, 0.4f},
                        {kFront, 0.48f},
                        {kFront + 0.05f, 0.4f}}),
               Hex(0x111111));
         }},
        {"SKIN_PI_KA_CHU", 0xF9D71C,
         [](Painter& p, uint32_t c) {
             p(Everything(), Hex(c));
             p(Circle({kFront - 0.12f, 0.25f}, 0.05f), Hex(0xE8322C));
             p(Circle({kFront + 0.12f, 0.25f}, 0.05f), Hex(0xE8322C));
             p(Band(0.3f, 0.36f), Hex(0x7A4B2A));
             // Wipes the brown band off the back by repainting u 0.55 to 0.95 in the base colour,
             // which leaves clear ground for the zigzag below. It must stay between the two.
             p(Column(0.55f, 0.95f), Hex(c));
             p(Polygon({{0.6f, 0.45f},
                        {0.75f, 0.4f},
                        {0.7f, 0.55f},
                        {0.9f, 0.5f},
                        {0.8f, 0.7f},
                        {0.7f, 0.6f}}),
               Hex(0x7A4B2A));
         }},
        {"SKIN_VELOM", 0x121218,
         [](Painter& p, uint32_t c) {
             p(Everything(), Hex(c));
             // The corners mirror each other about kFront; change them in pairs to keep the figure
             // even.
             p(Polygon({{kFront, 0.3f},
                        {kFront - 0.12f, 0.2f},
                        {kFront - 0.05f, 0.38f},
                        {kFront - 0.1f, 0.62f},
                        {kFront, 0.45f},
                        {kFront + 0.1f, 0.62f},
                        {kFront + 0.05f, 0.38f},
                        {kFront + 0.12f, 0.2f}}),
               Hex(0xF4F4F4));
             p(Segment({0.55f, 0.2f}, {0.68f, 0.7f}, 0.006f), Hex(0x4A4A6A));
             p(Segment({0.85f, 0.25f}, {0.78f, 0.75f}, 0.006f), Hex(0x4A4A6A));
         }},
        {"SKIN_MUM_MY", 0xE8DDBF,
         [](Painter& p, uint32_t c) {
             p(Everything(), Hex(c));
             // Each line drifts 0.4 in u from top to bottom, and the next set leans the other way.
             // The unequal periods, 0.12 and 0.17, keep the crossings irregular.
             p(Repeat(
                   [](float x) {
                       return Segment({x, 0.0f}, {x + 0.4f, 1.0f}, 0.012f);
                   },
                   0.12f),
               Hex(0xBFB08A));
             p(Repeat(
                   [](float x) {
                       return Segment({x + 0.4f, 0.0f}, {x, 1.0f}, 0.008f);
                   },
                   0.17f),
               Hex(0xF7F1E0));
         }},
        {"SKIN_SUPAMON", 0x1F4FC0,
         [](Painter& p, uint32_t c) {
             p(Everything(), Hex(c));
             p(Band(0.62f, 0.72f), Hex(0xD9302C));
             p(Band(0.6f, 0.62f), Hex(0xF5D033));
             p(Polygon({{kFront - 0.1f, 0.2f},
                        {kFront + 0.1f, 0.2f},
                        {kFront + 0.13f, 0.26f},
                        {kFront, 0.45f},
                        {kFront - 0.13f, 0.26f}}),
               Hex(0xF5D033));
             // The same outline, smaller, over the yellow one: what stays visible is a border 0.03
             // deep at the top edge and 0.05 at the bottom tip.
             p(Polygon({{kFront - 0.07f, 0.23f},
                        {kFront + 0.07f, 0.23f},
                        {kFront + 0.09f, 0.27f},
                        {kFront, 0.4f},
                        {kFront - 0.09f, 0.27f}}),
               Hex(0xD9302C));
             // Runs the full height and comes last, so it hides both belt bands between u 0.6 and
             // 0.9.
             p(Column(kBack - 0.15f, kBack + 0.15f), Hex(0xD9302C));
         }},
        {"SKIN_BADMON", 0x3A3D44,
         [](Painter& p, uint32_t c) {
             p(Everything(), Hex(c));
             p(Band(0.6f, 0.66f), Hex(0xE8B923));
             p(Circle({kFront, 0.32f}, 0.12f), Hex(0xF5D033));
             // Reaches 0.1 to each side, inside the disc's radius of 0.12, so yellow shows all
             // round it.
             p(Polygon({{kFront - 0.1f, 0.32f},
                        {kFront - 0.04f, 0.28f},
                        {kFront, 0.31f},
                        {kFront + 0.04f, 0.28f},
                        {kFront + 0.1f, 0.32f},
                        {kFront + 0.04f, 0.37f},
                        {kFront, 0.34f},
                        {kFront - 0.04f, 0.37f}}),
               Hex(0x111111));
         }},
        {"SKIN_SUNGUKO", 0xF07A1A,
         [](Painter& p, uint32_t c) {
             p(Everything(), Hex(c));
             p(Band(0.55f, 0.62f), Hex(0x1F3FA0));
             p(Polygon({{kFront - 0.14f, 0.0f}, {kFront, 0.3f}, {kFront + 0.14f, 0.0f}}),
               Hex(0x1F3FA0));
             p(Circle({kFront + 0.12f, 0.35f}, 0.05f), Hex(0xFFFFFF));
             p(Circle({kBack, 0.35f}, 0.1f), Hex(0xFFFFFF));
             // A smaller disc in the base colour turns the white one into a ring 0.03 wide.
             p(Circle({kBack, 0.35f}, 0.07f), Hex(0xF07A1A));
         }},
        {"SKIN_CAPTAIN", 0x1F3F9F,
         [](Painter& p, uint32_t c) {
             p(Everything(), Hex(c));
             p(Repeat([](float y) { return Band(y, y + 0.05f); }, 0.1f), Hex(0xD9302C));
             // The stripes above cover the whole height; repainting the top half in the base
             // colour leaves them on the lower half only.
             p(Band(0.0f, 0.5f), Hex(c));
             p(Circle({kFront, 0.28f}, 0.13f), Hex(0xFFFFFF));
             // Centred 0.005 below the disc because a star reaches 0.11 up but only about 0.089
             // down (0.11 times cos 36 degrees), so it would otherwise look too high.
             p(Star({kFront, 0.285f}, 0.11f, 0.045f), Hex(c));
         }},
        {"SKIN_IRON", 0xB3202A,
         [](Painter& p, uint32_t c) {
             p(Everything(), Hex(c));
             p(RoundRect({kFront - 0.14f, 0.05f}, {kFront + 0.14f, 0.3f}, 0.06f), Hex(0xE8B923));
             p(RoundRect({kFront - 0.1f, 0.13f}, {kFront + 0.1f, 0.17f}, 0.02f), Hex(0x8FF3FF));
             p(Circle({kFront, 0.42f}, 0.05f), Hex(0x8FF3FF));
             p(Band(0.7f, 0.75f), Hex(0xE8B923));
         }},
        {"SKIN_MAJUBIN", 0xF4A0C8,
         [](Painter& p, uint32_t c) {
             p(Everything(), Hex(c));
             p(Band(0.25f, 0.6f), Hex(0x2A2A2A));
             // Cuts the dark band open at the front with a strip of the base colour 0.12 wide. The
             // belt comes after it and so stays whole.
             p(Column(kFront - 0.06f, kFront + 0.06f), Hex(c));
             p(Band(0.55f, 0.62f), Hex(0xF5D033));
             p(Band(0.62f, 1.0f), Hex(0xFFFFFF));
         }},
        {"SKIN_DEAD_PULL", 0xB51C1C,
         [](Painter& p, uint32_t c) {
             p(Everything(), Hex(c));
             p(Circle({kFront - 0.07f, 0.22f}, 0.06f), Hex(0x111111));
             p(Circle({kFront + 0.07f, 0.22f}, 0.06f), Hex(0x111111));
             p(Circle({kFront - 0.07f, 0.22f}, 0.025f), Hex(0xFFFFFF));
             p(Circle({kFront + 0.07f, 0.22f}, 0.025f), Hex(0xFFFFFF));
             p(Segment({0.0f, 0.5f}, {1.0f, 0.5f}, 0.03f), Hex(0x222222));
         }},
        {"SKIN_FIREFIGHTER", 0xC9A66B,
         [](Painter& p, uint32_t c) {
             p(Everything(), Hex(c));
             p(Band(0.35f, 0.41f), Hex(0xF5F05A));
             p(Band(0.75f, 0.81f), Hex(0xF5F05A));
             // Covers the two bright bands at the back, while the grey band, painted next, runs
             // across it.
             p(Column(kBack - 0.08f, kBack + 0.08f), Hex(0xB8935A));
             p(Band(0.41f, 0.44f), Hex(0xB0B0B0));
         }},
        {"SKIN_POLICE", 0x1D2A5A,
         [](Painter& p, uint32_t c) {
             p(Everything(), Hex(c));
             p(Band(0.0f, 0.55f), Hex(0x6C8FD8));
             p(Polygon({{kFront - 0.05f, 0.0f}, {kFront, 0.12f}, {kFront + 0.05f, 0.0f}}),
               Hex(0x1D2A5A));
             p(Star({kFront + 0.1f, 0.25f}, 0.05f, 0.025f), Hex(0xE8B923));
             p(Band(0.55f, 0.6f), Hex(0x111111));
         }},
        {"SKIN_THIEF", 0xF4F4F4,
         [](Painter& p, uint32_t c) {
             p(Everything(), Hex(c));
             // Stripes 0.06 high every 0.12, so dark and light are equally tall. The mask must
             // follow, as it lies across them.
             p(Repeat([](float y) { return Band(y, y + 0.06f); }, 0.12f), Hex(0x1A1A1A));
             p(Band(0.16f, 0.26f), Hex(0x111111));
             p(Circle({kFront - 0.06f, 0.21f}, 0.025f), Hex(0xFFFFFF));
             p(Circle({kFront + 0.06f, 0.21f}, 0.025f), Hex(0xFFFFFF));
         }},
        {"SKIN_LOKI", 0x1E6B34,
         [](Painter& p, uint32_t c) {
             p(Everything(), Hex(c));
             // Six corners: the outer V goes down to 0.4 and the inner one back up from 0.26,
             // which leaves a V-shaped strip and not a filled triangle.
             p(Polygon({{kFront - 0.16f, 0.0f},
                        {kFront, 0.4f},
                        {kFront + 0.16f, 0.0f},
                        {kFront + 0.1f, 0.0f},
                        {kFront, 0.26f},
                        {kFront - 0.1f, 0.0f}}),
               Hex(0xE8B923));
             p(Band(0.58f, 0.64f), Hex(0xE8B923));
             // Painted after the belt, so the belt stops at the edges of this panel.
             p(Column(kBack - 0.12f, kBack + 0.12f), Hex(0x14401F));
         }},
        {"SKIN_POPS", 0xFFFFFF,
         [](Painter& p, uint32_t c) {
             p(Everything(), Hex(c));
             const uint32_t dots[] = {0xD9302C, 0x2E5BD8, 0xF5D033, 0x3FA34D, 0x8A45C9};
             int i = 0;
             for (float y = 0.08f; y < 1.0f; y += 0.16f) {
                 for (float x = (i % 2) * 0.06f; x < 1.0f; x += 0.12f) {
                     // The counter i runs on from row to row, so the colours do not restart: the
                     // first row's nine dots use i 0 to 8 and the second row opens with dots[4].
                     p(Circle({x, y}, 0.035f), Hex(dots[i++ % 5]));
                 }
             }
         }},
        {"SKIN_FNF", 0x35B7E8,
         [](Painter& p, uint32_t c) {
             // The base is white here; the skin's own colour fills just the top band, yet it is
             // still the one the catalogue lists.
             p(Everything(), Hex(0xFFFFFF));
             p(Band(0.0f, 0.14f), Hex(c));
             p(Band(0.3f, 0.36f), Hex(0xD9302C));
             p(Band(0.6f, 1.0f), Hex(0x2A3A8A));
             p(Circle({kFront, 0.46f}, 0.05f), Hex(0xD9302C));
         }},
        {"SKIN_SQUID_DOLL", 0xF08A24,
         [](Painter& p, uint32_t c) {
             p(Everything(), Hex(c));
             p(Band(0.0f, 0.35f), Hex(0xF5D033));
             // Hangs from the lower edge of the band, at 0.35, in the same yellow, so the two read
             // as one collar.
             p(Polygon({{kFront - 0.12f, 0.35f}, {kFront, 0.45f}, {kFront + 0.12f, 0.35f}}),
               Hex(0xF5D033));
             p(Band(0.82f, 1.0f), Hex(0xD06A10));
             p(Circle({kFront - 0.05f, 0.15f}, 0.025f), Hex(0x111111));
             p(Circle({kFront + 0.05f, 0.15f}, 0.025f), Hex(0x111111));
         }},
        {"SKIN_SQUID_PLAYER", 0x1E8A80,
         [](Painter& p, uint32_t c) {
             p(Everything(), Hex(c));
             // The first and third columns are the two halves of one side stripe that meets across
             // the seam, 0.024 wide in all; the second is the stripe on the opposite side.
             p(Column(0.0f, 0.012f), Hex(0xFFFFFF));
             p(Column(0.49f, 0.51f), Hex(0xFFFFFF));
             p(Column(0.988f, 1.0f), Hex(0xFFFFFF));
             p(RoundRect({kFront - 0.1f, 0.22f}, {kFront + 0.1f, 0.34f}, 0.01f), Hex(0xFFFFFF));
             // Blocks 0.04 wide at steps of 0.06, which leaves gaps of 0.02 inside the white
             // plate.
             for (float x : {-0.06f, 0.0f, 0.06f}) {
                 p(RoundRect({kFront + x - 0.02f, 0.245f}, {kFront + x + 0.02f, 0.315f}, 0.01f),
                   Hex(0x111111));
             }
         }},
        {"SKIN_SQUID_CIRCLE", 0xE0306A,
         [](Painter& p, uint32_t c) {
             p(Everything(), Hex(c));
             p(RoundRect({kFront - 0.13f, 0.04f}, {kFront + 0.13f, 0.34f}, 0.08f), Hex(0x111111));
             // Centred at 0.19, midway between the plate's edges at 0.04 and 0.34.
             p(icon_gen::Ring({kFront, 0.19f}, 0.06f, 0.09f), Hex(0xFFFFFF));
             p(Band(0.6f, 0.64f), Hex(0x111111));
         }},
        {"SKIN_SQUID_SQUARE", 0xE0306A,
         [](Painter& p, uint32_t c) {
             p(Everything(), Hex(c));
             p(RoundRect({kFront - 0.13f, 0.04f}, {kFront + 0.13f, 0.34f}, 0.08f), Hex(0x111111));
             // Taking the smaller rectangle out of the larger leaves a frame 0.03 thick on each
             // side, through which the dark plate shows.
             p(icon_gen::Difference(
                   RoundRect({kFront - 0.08f, 0.11f}, {kFront + 0.08f, 0.27f}, 0.0f),
                   RoundRect({kFront - 0.05f, 0.14f}, {kFront + 0.05f, 0.24f}, 0.0f)),
               Hex(0xFFFFFF));
             p(Band(0.6f, 0.64f), Hex(0x111111));
         }},
        {"SKIN_SQUID_TRIANGLE", 0xE0306A,
         [](Painter& p, uint32_t c) {
             p(Everything(), Hex(c));
             p(RoundRect({kFront - 0.13f, 0.04f}, {kFront + 0.13f, 0.34f}, 0.08f), Hex(0x111111));
             // The gap is 0.03 at the base but 0.06 at the tip, because the slanted sides need
             // more height there to look equally thick.
             p(icon_gen::Difference(
                   Polygon({{kFront, 0.09f}, {kFront + 0.1f, 0.28f}, {kFront - 0.1f, 0.28f}}),
                   Polygon({{kFront, 0.15f}, {kFront + 0.055f, 0.25f}, {kFront - 0.055f, 0.25f}})),
               Hex(0xFFFFFF));
             p(Band(0.6f, 0.64f), Hex(0x111111));
         }},
        {"SKIN_SANTA", 0xC8102E,
         [](Painter& p, uint32_t c) {
             p(Everything(), Hex(c));
             p(Band(0.0f, 0.08f), Hex(0xFFFFFF));
             p(Column(kFront - 0.03f, kFront + 0.03f), Hex(0xFFFFFF));
             p(Band(0.52f, 0.6f), Hex(0x111111));
             // Stands 0.02 above and below the belt, so it must be painted after it.
             p(RoundRect({kFront - 0.05f, 0.5f}, {kFront + 0.05f, 0.62f}, 0.01f), Hex(0xE8B923));
             p(Band(0.88f, 1.0f), Hex(0xFFFFFF));
         }},
    };
}

// Receives encoded bytes from stb_image_write. It appends because the output may come in several
// pieces; context is the vector that EncodePng passes in.
void AppendPng(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

// Gives each design a fresh image. The size must be positive; the shapes use fractions of it, so a
// design needs no change for another size.
std::vector<SkinImage> DrawSkins(int size) {
    std::vector<SkinImage> out;
    for (const Design& d : Designs()) {
        SkinImage image;
        image.name = d.name;
        image.colour = d.colour;
        image.size = size;
        // Widened to size_t before multiplying so a large size cannot overflow int. Size 128 takes
        // 65,536 bytes.
        image.rgba.assign(size_t(size) * size_t(size) * 4, 0);
        // The buffer has its full size before the painter gets it, and the image is moved away
        // only after drawing ends.
        Painter painter{IconPainter(image.rgba, size, 0, 0, size)};
        d.draw(painter, d.colour);
        out.push_back(std::move(image));
    }
    return out;
}

std::vector<uint8_t> EncodePng(const SkinImage& image) {
    std::vector<uint8_t> png;
    // The last argument is the bytes per row: four per pixel, with no padding. A result of 0 means
    // failure.
    if (stbi_write_png_to_func(AppendPng, &png, image.size, image.size, 4, image.rgba.data(),
                               image.size * 4) == 0) {
        // Drops whatever was appended before the failure, so an empty result is the one sign
        // callers need to check.
        png.clear();
    }
    return png;
}

// Builds both lists in one pass, so they keep the same order. Names go in unescaped and must hold
// no quotes or backslashes. With no skins the result is still valid JSON with two empty lists.
std::string CatalogueJson(const std::vector<SkinImage>& skins) {
    std::string colours;
    std::string textures;
    for (size_t i = 0; i < skins.size(); ++i) {
        const SkinImage& s = skins[i];
        // Exactly enough for '#', six digits and the terminator; the mask below keeps the number
        // to six digits.
        char hex[8];
        std::snprintf(hex, sizeof hex, "#%06X", s.colour & 0xFFFFFF);
        // JSON allows no comma after the last entry.
        const char* comma = i + 1 < skins.size() ? "," : "";
        colours +=
            "      {\"skin\": \"" + s.name + "\", \"color\": \"" + hex + "\"}" + comma + "\n";
        // This path must match the one the generator writes its PNG files to.
        textures += "      {\"skin\": \"" + s.name + "\", \"texture\": \"textures/skins/" + s.name +
                    ".png\"}" + comma + "\n";
    }
    return "{\n  \"type\": \"DataTextureSkin\",\n  \"fields\": {\n"
           "    \"baseMaterial\": \"materials/characters/skin_base.json\",\n"
           "    \"dictColorSkin\": [\n" +
           colours + "    ],\n    \"dictTextureSkin\": [\n" + textures +
           "    ],\n    \"bodyOutlineMaterials\": [\"materials/characters/shield.json\"],\n"
           "    \"hatOutlineMaterials\": [\"materials/characters/shield.json\"]\n  }\n}\n";
}

}  // namespace skin_gen
