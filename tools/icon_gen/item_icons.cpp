/*
 * Draws the icons for hats, skins, pets, skills and a few shop glyphs, and appends them to a list
 * as pairs of a name and a drawing function. Nothing is painted while the list is built; each
 * function runs later, when it is handed a painter for its cell. Coordinates are fractions of the
 * cell with y growing downwards, and the order of fills matters throughout, since later shapes
 * hide the edges of earlier ones. Skins share one body with a costume drawn over it, pets share a
 * head where it fits, and hats and skills are plain functions listed in tables.
 */
#include "tools/icon_gen/item_icons.h"

#include <cmath>
#include <iterator>
#include <numbers>

namespace icon_gen {
namespace {

// Builds an opaque colour unless an alpha is given. Being constexpr, it can also fill the constant
// colours and the pet table.
constexpr Rgba C(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return Rgba{r, g, b, a};
}

constexpr Rgba kWhite = C(255, 255, 255);
constexpr Rgba kInk = C(40, 44, 56);
constexpr Rgba kGold = C(245, 184, 0);
constexpr Rgba kGoldDark = C(200, 130, 0);
constexpr Rgba kRed = C(220, 50, 50);
constexpr Rgba kVisor = C(150, 215, 240);
constexpr Rgba kVisorLight = C(225, 245, 255);
constexpr Rgba kSilver = C(190, 198, 210);
constexpr Rgba kBrown = C(140, 90, 50);

constexpr float kPi = std::numbers::pi_v<float>;

// Approximates the curve by 40 corners, 9 degrees apart. The corners lie on the true ellipse, so
// the straight edges run slightly inside it: at radius 0.42 the gap is about 0.0013 of a cell, or
// a sixth of a pixel in a 128-pixel cell.
Shape Ellipse(Vec2 c, float rx, float ry) {
    std::vector<Vec2> corners;
    for (int i = 0; i < 40; ++i) {
        const float a = 2.0f * kPi * float(i) / 40.0f;
        corners.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
    }
    return Polygon(std::move(corners));
}

// The part of `s` above (smaller y than) `y`.
Shape Above(Shape s, float y) {
    // The clipping rectangle reaches from -1 to 2, well beyond the cell, so only its edge at y
    // cuts the shape. With limits of 0 and 1 it would also trim parts that stick out of the cell.
    return Intersection(std::move(s), Polygon({{-1, -1}, {2, -1}, {2, y}, {-1, y}}));
}

// The counterpart of Above: keeps the part with larger y, which is lower on screen. Cutting one
// ellipse with both at the same y gives two halves that meet exactly.
Shape Below(Shape s, float y) {
    return Intersection(std::move(s), Polygon({{-1, y}, {2, y}, {2, 2}, {-1, 2}}));
}

// Takes 70 percent of each channel and drops the fraction, so 215 becomes 150. Alpha is passed on
// unchanged, so a shaded part is as opaque as its base colour.
Rgba Darker(Rgba c) {
    return C(uint8_t(c.r * 0.7f), uint8_t(c.g * 0.7f), uint8_t(c.b * 0.7f), c.a);
}

// Moves each channel 35 percent of the way to 255. That cannot overflow: 100 becomes 154 and 255
// stays 255. Simply multiplying would wrap bright channels round in the 8-bit type.
Rgba Lighter(Rgba c) {
    const auto up = [](uint8_t v) { return uint8_t(v + (255 - v) * 0.35f); };
    return C(up(c.r), up(c.g), up(c.b), c.a);
}

// --- Skins: a crewmate in the skin's colour; costumes are drawn over it ---

const Shape& CrewBody() {
    // Built once and handed out by reference, because Crew and BodyPart ask for it again and
    // again. The legs start at y 0.66, inside the torso that ends at 0.80, so the union has no
    // seam; below the torso a gap from x 0.47 to 0.55 keeps them apart.
    static const Shape body = Union(RoundRect({0.28f, 0.16f}, {0.74f, 0.80f}, 0.20f),
                                    Union(RoundRect({0.30f, 0.66f}, {0.47f, 0.92f}, 0.06f),
                                          RoundRect({0.55f, 0.66f}, {0.72f, 0.92f}, 0.06f)));
    return body;
}

void Crew(IconPainter& p, Rgba body) {
    p.Fill(RoundRect({0.16f, 0.36f}, {0.32f, 0.70f}, 0.06f), Darker(body));  // backpack
    p.Fill(CrewBody(), body);
}

void Visor(IconPainter& p, Rgba visor = kVisor) {
    p.Fill(RoundRect({0.46f, 0.28f}, {0.86f, 0.48f}, 0.10f), Darker(visor));
    p.Fill(RoundRect({0.48f, 0.29f}, {0.84f, 0.45f}, 0.09f), visor);
    p.Fill(RoundRect({0.60f, 0.31f}, {0.78f, 0.36f}, 0.025f), kVisorLight);
}

using Costume = std::function<void(IconPainter&)>;

// What sets one skin apart from another. The body colour is painted by Crew, with a darker shade
// of it on the backpack, before the costume runs, so a costume need only add to the figure.
struct SkinLook {
    const char* name;
    Rgba body;
    Costume costume;  // drawn after the body; draws its own visor when it needs to
};

// The costume of the skins that differ in colour alone: the default visor and nothing else.
Costume Plain() {
    return [](IconPainter& p) { Visor(p); };
}

// Clips a shape to the body's outline, so stripes and trousers follow the rounded shoulders and
// leave the gap between the legs empty. The backpack is not part of that outline and keeps its own
// colour.
Shape BodyPart(Shape s) {
    return Intersection(CrewBody(), std::move(s));
}

// A stripe across the whole width of the cell. It is meant to be clipped, by BodyPart or by an
// Intersection with a hat's shape; filled directly it would paint the background too.
Shape Band(float y0, float y1) {
    return Polygon({{0, y0}, {1, y0}, {1, y1}, {0, y1}});
}

// Builds a fresh list on each call. The order here becomes the order of the skins in the atlas. A
// costume that leaves out Visor has to draw a face of its own, or the figure shows bare body
// colour there.
std::vector<SkinLook> SkinLooks() {
    return {
        {"skin_color_red", C(215, 30, 34), Plain()},
        {"skin_color_brown", C(113, 73, 30), Plain()},
        {"skin_color_cyan", C(56, 254, 220), Plain()},
        {"skin_color_green", C(19, 128, 45), Plain()},
        {"skin_color_gray", C(131, 148, 150), Plain()},
        {"skin_color_lime", C(80, 239, 57), Plain()},
        {"skin_color_orange", C(239, 125, 13), Plain()},
        {"skin_color_pink", C(238, 84, 187), Plain()},
        {"skin_color_purple", C(108, 47, 188), Plain()},
        {"skin_color_blue", C(19, 46, 209), Plain()},
        {"skin_color_white", C(235, 240, 245), Plain()},
        {"skin_color_yellow", C(246, 246, 87), Plain()},
        {"skin_skin_big_6", C(245, 245, 250),
         [](IconPainter& p) {
             // No visor here: the eyes and the line joining them lie straight on the body.
             p.Fill(Circle({0.56f, 0.36f}, 0.04f), kInk);
             p.Fill(Circle({0.74f, 0.36f}, 0.04f), kInk);
             p.Fill(Segment({0.56f, 0.36f}, {0.74f, 0.36f}, 0.012f), kInk);
         }},
        {"skin_skin_dora", C(40, 150, 230),
         [](IconPainter& p) {
             p.Fill(BodyPart(Ellipse({0.53f, 0.56f}, 0.19f, 0.26f)), kWhite);
             p.Fill(Ellipse({0.53f, 0.58f}, 0.10f, 0.05f), C(220, 220, 225));
             p.Fill(RoundRect({0.30f, 0.44f}, {0.74f, 0.48f}, 0.0f), kRed);
             p.Fill(Circle({0.53f, 0.49f}, 0.035f), kGold);
             p.Fill(Circle({0.64f, 0.27f}, 0.035f), kRed);
         }},
        {"skin_skin_jason", C(70, 80, 60),
         [](IconPainter& p) {
             // The mask takes the visor's place and, like it, sticks out past the body's right
             // edge, so it is not clipped with BodyPart. Holes and marks follow because they lie
             // on it.
             p.Fill(Ellipse({0.62f, 0.37f}, 0.20f, 0.15f), C(240, 236, 220));
             for (float x : {0.52f, 0.62f, 0.72f}) {
                 p.Fill(Circle({x, 0.43f}, 0.018f), kInk);
             }
             p.Fill(Ellipse({0.55f, 0.33f}, 0.035f, 0.025f), kInk);
             p.Fill(Ellipse({0.70f, 0.33f}, 0.035f, 0.025f), kInk);
             p.Fill(Segment({0.60f, 0.25f}, {0.64f, 0.29f}, 0.015f), kRed);
         }},
        {"skin_skin_minion", C(250, 220, 40),
         [](IconPainter& p) {
             // The band runs to y 1.0 although the legs end at 0.92; the clip to the body trims
             // the rest, so the number need not match the feet.
             p.Fill(BodyPart(Band(0.58f, 1.0f)), C(40, 90, 180));
             p.Fill(RoundRect({0.28f, 0.31f}, {0.86f, 0.37f}, 0.0f), kInk);
             // The goggle is three discs painted from large to small. The smallest is centred 0.02
             // further right than the others, so the eye looks the way the figure faces.
             p.Fill(Circle({0.64f, 0.34f}, 0.11f), kSilver);
             p.Fill(Circle({0.64f, 0.34f}, 0.075f), kWhite);
             p.Fill(Circle({0.66f, 0.34f}, 0.035f), C(110, 70, 30));
         }},
        {"skin_skin_ninja", C(30, 32, 40),
         [](IconPainter& p) {
             p.Fill(RoundRect({0.46f, 0.30f}, {0.86f, 0.42f}, 0.05f), C(230, 190, 150));
             p.Fill(Circle({0.58f, 0.36f}, 0.025f), kInk);
             p.Fill(Circle({0.74f, 0.36f}, 0.025f), kInk);
             p.Fill(BodyPart(Band(0.22f, 0.28f)), kRed);
             // The loose end starts at y 0.25, the middle of the headband above it, and leaves the
             // body to the left. It is not clipped, since BodyPart would cut off the part beyond
             // the back.
             p.Fill(Segment({0.30f, 0.25f}, {0.14f, 0.34f}, 0.025f), kRed);
         }},
        {"skin_skin_spida", C(210, 30, 40),
         [](IconPainter& p) {
             for (float y : {0.30f, 0.45f, 0.60f}) {
                 p.Fill(BodyPart(Band(y, y + 0.012f)), kInk);
             }
             for (float x : {0.40f, 0.55f, 0.68f}) {
                 p.Fill(BodyPart(Polygon({{x, 0}, {x + 0.012f, 0}, {x + 0.012f, 1}, {x, 1}})),
                        kInk);
             }
             p.Fill(Ellipse({0.57f, 0.37f}, 0.06f, 0.045f), kWhite);
             p.Fill(Ellipse({0.73f, 0.37f}, 0.06f, 0.045f), kWhite);
             // Painted last so that it covers the upright lines below the waist. The lowest cross
             // line ends at y 0.612, just above this edge at 0.62, and stays visible.
             p.Fill(BodyPart(Band(0.62f, 1.0f)), C(30, 70, 170));
         }},
        {"skin_skin_pi_ka_chu", C(250, 215, 30),
         [](IconPainter& p) {
             // The ears have the body's own colour, so their bases blend into the head without an
             // outline. Each dark tip shares its ear's top corner and must come after it. A change
             // of the body colour has to be repeated in these two fills.
             p.Fill(Polygon({{0.34f, 0.24f}, {0.26f, 0.02f}, {0.44f, 0.18f}}), C(250, 215, 30));
             p.Fill(Polygon({{0.29f, 0.10f}, {0.26f, 0.02f}, {0.33f, 0.08f}}), kInk);
             p.Fill(Polygon({{0.62f, 0.18f}, {0.78f, 0.02f}, {0.72f, 0.24f}}), C(250, 215, 30));
             p.Fill(Polygon({{0.76f, 0.09f}, {0.78f, 0.02f}, {0.73f, 0.07f}}), kInk);
             p.Fill(Circle({0.58f, 0.34f}, 0.03f), kInk);
             p.Fill(Circle({0.74f, 0.34f}, 0.03f), kInk);
             p.Fill(Circle({0.52f, 0.44f}, 0.045f), kRed);
             p.Fill(Circle({0.78f, 0.44f}, 0.045f), kRed);
         }},
        {"skin_skin_velom", C(25, 25, 35),
         [](IconPainter& p) {
             p.Fill(Polygon({{0.48f, 0.28f}, {0.62f, 0.32f}, {0.56f, 0.38f}}), kWhite);
             p.Fill(Polygon({{0.86f, 0.28f}, {0.72f, 0.32f}, {0.78f, 0.38f}}), kWhite);
             p.Fill(Ellipse({0.66f, 0.48f}, 0.14f, 0.05f), kWhite);
             for (float x : {0.57f, 0.63f, 0.69f, 0.75f}) {
                 // Thin upright strokes divide the white mouth into teeth, so the mouth has to be
                 // filled before them.
                 p.Fill(Segment({x, 0.44f}, {x, 0.52f}, 0.006f), kInk);
             }
             p.Fill(BodyPart(Polygon({{0.40f, 0.55f},
                                      {0.50f, 0.62f},
                                      {0.44f, 0.70f},
                                      {0.52f, 0.78f},
                                      {0.38f, 0.74f},
                                      {0.42f, 0.64f}})),
                    kWhite);
         }},
        {"skin_skin_mum_my", C(225, 215, 185),
         [](IconPainter& p) {
             // Nine wrappings, from y 0.20 to 0.92 in steps of 0.09. Each is tilted about its own
             // middle, which keeps the spacing even, and is clipped only after turning, so the
             // body's outline stays upright. The negative angle lifts the right end.
             for (float y = 0.20f; y < 0.95f; y += 0.09f) {
                 p.Fill(BodyPart(Rotated(Band(y, y + 0.02f), {0.5f, y}, -8.0f)), C(170, 160, 130));
             }
             p.Fill(Circle({0.60f, 0.36f}, 0.045f), kWhite);
             p.Fill(Circle({0.60f, 0.36f}, 0.02f), kRed);
             p.Fill(Circle({0.74f, 0.37f}, 0.035f), kWhite);
         }},
        {"skin_skin_supamon", C(30, 70, 200),
         [](IconPainter& p) {
             // The cape lies over the backpack and ends at x 0.30, where it overlaps the body's
             // edge by 0.02.
             p.Fill(Polygon({{0.30f, 0.28f}, {0.10f, 0.86f}, {0.30f, 0.80f}}), kRed);
             Visor(p);
             p.Fill(Polygon({{0.44f, 0.52f}, {0.66f, 0.52f}, {0.55f, 0.68f}}), kGold);
             p.Fill(Polygon({{0.48f, 0.54f}, {0.62f, 0.54f}, {0.55f, 0.64f}}), kRed);
         }},
        {"skin_skin_badmon", C(60, 62, 70),
         [](IconPainter& p) {
             p.Fill(Polygon({{0.34f, 0.22f}, {0.36f, 0.04f}, {0.46f, 0.18f}}), C(60, 62, 70));
             p.Fill(Polygon({{0.62f, 0.18f}, {0.70f, 0.04f}, {0.72f, 0.22f}}), C(60, 62, 70));
             // A light visor in place of the default: its rim is derived from the colour passed
             // in, so 250 gives a rim of 175.
             Visor(p, C(250, 250, 250));
             p.Fill(Ellipse({0.53f, 0.60f}, 0.10f, 0.05f), kGold);
             p.Fill(Ellipse({0.53f, 0.60f}, 0.06f, 0.025f), kInk);
         }},
        {"skin_skin_sunguko", C(240, 120, 20),
         [](IconPainter& p) {
             p.Fill(Polygon({{0.28f, 0.26f},
                             {0.24f, 0.04f},
                             {0.38f, 0.18f},
                             {0.46f, 0.0f},
                             {0.54f, 0.16f},
                             {0.66f, 0.02f},
                             {0.68f, 0.18f},
                             {0.80f, 0.10f},
                             {0.74f, 0.28f}}),
                    kInk);
             Visor(p);
             p.Fill(BodyPart(Band(0.58f, 0.63f)), C(30, 60, 170));
         }},
        {"skin_skin_captain", C(30, 60, 160),
         [](IconPainter& p) {
             Visor(p);
             p.Fill(BodyPart(Band(0.62f, 1.0f)), kRed);
             // The disc follows the red band because it straddles the band's top edge: it spans y
             // 0.47 to 0.65 and the band starts at 0.62. The star on it uses the suit's colour, so
             // it looks cut through the disc.
             p.Fill(Circle({0.50f, 0.56f}, 0.09f), kWhite);
             p.Fill(Polygon({{0.50f, 0.49f},
                             {0.52f, 0.54f},
                             {0.57f, 0.55f},
                             {0.53f, 0.58f},
                             {0.54f, 0.63f},
                             {0.50f, 0.60f},
                             {0.46f, 0.63f},
                             {0.47f, 0.58f},
                             {0.43f, 0.55f},
                             {0.48f, 0.54f}}),
                    C(30, 60, 160));
         }},
        {"skin_skin_iron", C(180, 25, 30),
         [](IconPainter& p) {
             // This plate replaces the visor and covers nearly the same area; the two bright slits
             // on it serve as eyes.
             p.Fill(RoundRect({0.46f, 0.26f}, {0.86f, 0.50f}, 0.08f), kGold);
             p.Fill(RoundRect({0.52f, 0.33f}, {0.64f, 0.37f}, 0.01f), C(170, 240, 255));
             p.Fill(RoundRect({0.70f, 0.33f}, {0.82f, 0.37f}, 0.01f), C(170, 240, 255));
             p.Fill(Circle({0.52f, 0.58f}, 0.05f), C(170, 240, 255));
             p.Fill(Ring({0.52f, 0.58f}, 0.05f, 0.07f), kSilver);
         }},
        {"skin_skin_majubin", C(250, 150, 190),
         [](IconPainter& p) {
             p.Fill(Polygon({{0.50f, 0.22f}, {0.40f, 0.04f}, {0.58f, 0.16f}}), C(250, 150, 190));
             p.Fill(Circle({0.58f, 0.34f}, 0.035f), kInk);
             p.Fill(Circle({0.74f, 0.34f}, 0.035f), kInk);
             p.Fill(Ellipse({0.66f, 0.44f}, 0.07f, 0.025f), kInk);
             p.Fill(BodyPart(Band(0.56f, 0.62f)), C(250, 210, 60));
             // Starts at y 0.62, exactly where the belt above ends, so no strip of body colour
             // shows between them.
             p.Fill(BodyPart(Band(0.62f, 1.0f)), kWhite);
         }},
        {"skin_skin_dead_pull", C(190, 20, 30),
         [](IconPainter& p) {
             p.Fill(Ellipse({0.56f, 0.36f}, 0.07f, 0.07f), kInk);
             p.Fill(Ellipse({0.76f, 0.36f}, 0.07f, 0.07f), kInk);
             p.Fill(Ellipse({0.56f, 0.37f}, 0.035f, 0.02f), kWhite);
             p.Fill(Ellipse({0.76f, 0.37f}, 0.035f, 0.02f), kWhite);
             p.Fill(BodyPart(Band(0.56f, 0.61f)), kInk);
         }},
        {"skin_skin_firefighter", C(210, 170, 90),
         [](IconPainter& p) {
             Visor(p);
             p.Fill(BodyPart(Band(0.52f, 0.56f)), C(240, 240, 60));
             p.Fill(BodyPart(Band(0.64f, 0.68f)), C(240, 240, 60));
         }},
        {"skin_skin_police", C(30, 45, 110),
         [](IconPainter& p) {
             Visor(p);
             p.Fill(Polygon({{0.44f, 0.52f},
                             {0.52f, 0.50f},
                             {0.60f, 0.52f},
                             {0.58f, 0.62f},
                             {0.52f, 0.66f},
                             {0.46f, 0.62f}}),
                    kGold);
         }},
        {"skin_skin_thief", C(235, 235, 235),
         [](IconPainter& p) {
             // Stripes 0.06 high at a step of 0.12 leave gaps of equal height. The loop ends with
             // a stripe at about 0.92, where the legs stop, so the clip removes practically all of
             // it and six are seen. The mask follows, so that stripes do not cross the face.
             for (float y = 0.20f; y < 0.95f; y += 0.12f) {
                 p.Fill(BodyPart(Band(y, y + 0.06f)), kInk);
             }
             p.Fill(RoundRect({0.46f, 0.28f}, {0.86f, 0.42f}, 0.06f), kInk);
             p.Fill(Circle({0.58f, 0.35f}, 0.03f), kWhite);
             p.Fill(Circle({0.74f, 0.35f}, 0.03f), kWhite);
         }},
        {"skin_skin_loki", C(30, 120, 60),
         [](IconPainter& p) {
             p.Fill(Polygon({{0.40f, 0.20f}, {0.30f, 0.02f}, {0.48f, 0.16f}}), kGold);
             p.Fill(Polygon({{0.62f, 0.16f}, {0.80f, 0.02f}, {0.70f, 0.20f}}), kGold);
             Visor(p);
             p.Fill(BodyPart(Band(0.56f, 0.60f)), kGold);
         }},
        {"skin_skin_pops", C(40, 90, 200),
         [](IconPainter& p) {
             Visor(p);
             p.Fill(Ellipse({0.66f, 0.52f}, 0.12f, 0.05f), kRed);
             p.Fill(Ellipse({0.66f, 0.52f}, 0.09f, 0.025f), kWhite);
             for (float x : {0.36f, 0.48f, 0.60f}) {
                 p.Fill(Circle({x, 0.74f}, 0.04f), C(240, 200, 40));
             }
         }},
        {"skin_skin_fnf", C(60, 170, 230),
         [](IconPainter& p) {
             // Cutting the ellipse at y 0.24 gives the cap a flat lower edge. The peak starts at
             // 0.20 and overlaps that edge, and the visor begins below both at 0.28, so the cap
             // does not cover it.
             p.Fill(Above(Ellipse({0.52f, 0.22f}, 0.26f, 0.14f), 0.24f), kRed);
             p.Fill(RoundRect({0.52f, 0.20f}, {0.92f, 0.25f}, 0.02f), kWhite);
             Visor(p);
             p.Fill(BodyPart(Band(0.58f, 1.0f)), kWhite);
         }},
        {"skin_skin_squid_doll", C(250, 140, 20),
         [](IconPainter& p) {
             p.Fill(RoundRect({0.28f, 0.12f}, {0.76f, 0.30f}, 0.08f), kInk);
             // The face has the visor's width and nearly its height, and begins where the dark
             // hair ends at y 0.30.
             p.Fill(RoundRect({0.46f, 0.30f}, {0.86f, 0.46f}, 0.08f), C(250, 215, 175));
             p.Fill(Circle({0.58f, 0.37f}, 0.025f), kInk);
             p.Fill(Circle({0.74f, 0.37f}, 0.025f), kInk);
             p.Fill(BodyPart(Band(0.46f, 0.58f)), C(250, 220, 40));
         }},
        {"skin_skin_squid_player", C(30, 140, 120),
         [](IconPainter& p) {
             Visor(p);
             p.Fill(RoundRect({0.42f, 0.52f}, {0.64f, 0.66f}, 0.02f), kWhite);
             p.Fill(Segment({0.48f, 0.55f}, {0.48f, 0.63f}, 0.012f), kInk);
             p.Fill(Ring({0.56f, 0.59f}, 0.018f, 0.034f), kInk);
             p.Fill(BodyPart(Band(0.70f, 0.73f)), kWhite);
         }},
        {"skin_skin_squid_circle", C(235, 40, 110),
         [](IconPainter& p) {
             // This skin and the next two share the body colour and this dark panel, and differ
             // only in the white mark on it. A change to the colour or the panel has to be made in
             // all three to keep them a set.
             p.Fill(RoundRect({0.44f, 0.22f}, {0.88f, 0.52f}, 0.08f), kInk);
             p.Fill(Ring({0.66f, 0.37f}, 0.06f, 0.09f), kWhite);
         }},
        {"skin_skin_squid_square", C(235, 40, 110),
         [](IconPainter& p) {
             p.Fill(RoundRect({0.44f, 0.22f}, {0.88f, 0.52f}, 0.08f), kInk);
             // Subtracting a square that is 0.03 smaller on each side leaves a frame of even
             // width, with the panel showing through its middle.
             p.Fill(Difference(RoundRect({0.57f, 0.28f}, {0.75f, 0.46f}, 0.0f),
                               RoundRect({0.60f, 0.31f}, {0.72f, 0.43f}, 0.0f)),
                    kWhite);
         }},
        {"skin_skin_squid_triangle", C(235, 40, 110),
         [](IconPainter& p) {
             p.Fill(RoundRect({0.44f, 0.22f}, {0.88f, 0.52f}, 0.08f), kInk);
             // The inner triangle is subtracted, not painted in the panel's colour, so the outline
             // needs no knowledge of what lies behind it.
             p.Fill(Difference(Polygon({{0.66f, 0.27f}, {0.76f, 0.46f}, {0.56f, 0.46f}}),
                               Polygon({{0.66f, 0.33f}, {0.715f, 0.435f}, {0.605f, 0.435f}})),
                    kWhite);
         }},
        {"skin_skin_santa", C(210, 30, 40),
         [](IconPainter& p) {
             Visor(p);
             p.Fill(BodyPart(Band(0.56f, 0.62f)), kInk);
             p.Fill(RoundRect({0.49f, 0.55f}, {0.57f, 0.63f}, 0.01f), kGold);
             p.Fill(BodyPart(Polygon({{0.48f, 0.5f}, {0.58f, 0.5f}, {0.58f, 1}, {0.48f, 1}})),
                    kWhite);
         }},
    };
}

// --- Hats ---

struct HatLook {
    const char* name;
    // A plain function pointer is enough here, since hats capture nothing, and it lets the table
    // be constexpr. Skins carry a std::function instead because their drawing depends on captured
    // values.
    void (*draw)(IconPainter&);
};

// The zigzag forms the crack and stands on a flat base at y 0.56. The lower shell is the same
// ellipse cut at that height, so its sides continue the outline of the upper part.
void HatEgg(IconPainter& p) {
    p.Fill(Ellipse({0.5f, 0.52f}, 0.28f, 0.36f), C(250, 244, 225));
    p.Fill(Polygon({{0.22f, 0.52f},
                    {0.32f, 0.44f},
                    {0.42f, 0.54f},
                    {0.52f, 0.44f},
                    {0.62f, 0.54f},
                    {0.72f, 0.44f},
                    {0.78f, 0.52f},
                    {0.78f, 0.56f},
                    {0.22f, 0.56f}}),
           C(200, 190, 160));
    p.Fill(Below(Ellipse({0.5f, 0.52f}, 0.28f, 0.36f), 0.56f), C(250, 244, 225));
}

void HatKungFu(IconPainter& p) {
    p.Fill(RoundRect({0.10f, 0.40f}, {0.90f, 0.56f}, 0.05f), kRed);
    p.Fill(Segment({0.82f, 0.50f}, {0.94f, 0.80f}, 0.04f), kRed);
    p.Fill(Segment({0.80f, 0.52f}, {0.80f, 0.86f}, 0.04f), C(190, 30, 30));
    p.Fill(Circle({0.5f, 0.48f}, 0.06f), kWhite);
}

// The stick is painted first and the cup afterwards. The cup's flat top lies at y 0.60, where the
// stick ends, so the two meet without a gap.
void HatDestap(IconPainter& p) {
    p.Fill(RoundRect({0.45f, 0.08f}, {0.55f, 0.60f}, 0.03f), C(190, 130, 70));
    p.Fill(Below(Ellipse({0.5f, 0.80f}, 0.32f, 0.26f), 0.60f), kRed);
    p.Fill(RoundRect({0.16f, 0.78f}, {0.84f, 0.86f}, 0.03f), C(160, 20, 20));
}

void HatCorona(IconPainter& p) {
    p.Fill(Polygon({{0.14f, 0.78f},
                    {0.14f, 0.30f},
                    {0.32f, 0.52f},
                    {0.5f, 0.22f},
                    {0.68f, 0.52f},
                    {0.86f, 0.30f},
                    {0.86f, 0.78f}}),
           kGold);
    // The dark band lies over the foot of the spikes, and the three stones come after the gold so
    // that they remain visible.
    p.Fill(RoundRect({0.14f, 0.70f}, {0.86f, 0.80f}, 0.02f), kGoldDark);
    p.Fill(Circle({0.5f, 0.60f}, 0.06f), kRed);
    p.Fill(Circle({0.30f, 0.64f}, 0.04f), C(50, 120, 230));
    p.Fill(Circle({0.70f, 0.64f}, 0.04f), C(40, 180, 90));
}

// Petals sit 60 degrees apart on a circle of radius 0.22. Neighbours are 0.22 apart with a radius
// of 0.16, so they overlap into a ring, which leaves a hole of radius 0.06 in the middle. The
// centre disc is painted last and covers it.
void HatFlower(IconPainter& p) {
    for (int i = 0; i < 6; ++i) {
        const float a = float(i) * kPi / 3.0f;
        p.Fill(Circle({0.5f + 0.22f * std::cos(a), 0.5f + 0.22f * std::sin(a)}, 0.16f),
               C(250, 120, 180));
    }
    p.Fill(Circle({0.5f, 0.5f}, 0.14f), C(250, 210, 40));
}

// The three faces share the corner at (0.5, 0.50) and get darker from top to left to right, which
// makes them look solid. The tape's corners follow the slope of the top face, so it seems to lie
// on it. Moving the shared corner means changing all three faces.
void HatBox(IconPainter& p) {
    p.Fill(Polygon({{0.14f, 0.36f}, {0.5f, 0.22f}, {0.86f, 0.36f}, {0.5f, 0.50f}}),
           C(215, 170, 110));
    p.Fill(Polygon({{0.14f, 0.36f}, {0.5f, 0.50f}, {0.5f, 0.90f}, {0.14f, 0.74f}}),
           C(190, 140, 80));
    p.Fill(Polygon({{0.86f, 0.36f}, {0.5f, 0.50f}, {0.5f, 0.90f}, {0.86f, 0.74f}}),
           C(165, 115, 60));
    p.Fill(Polygon({{0.30f, 0.30f}, {0.38f, 0.27f}, {0.74f, 0.41f}, {0.66f, 0.44f}}),
           C(235, 220, 170));
}

// The arms go first, since the head, cut off at y 0.62, has to hide their upper ends at 0.56.
// Their tops are spaced 0.14 apart from x 0.22 to 0.78, and the feet lean left for even numbers
// and right for odd ones.
void HatPulpo(IconPainter& p) {
    const Rgba purple = C(160, 70, 200);
    for (int i = 0; i < 5; ++i) {
        const float x = 0.22f + 0.14f * float(i);
        p.Fill(Segment({x, 0.56f}, {x + (i % 2 ? 0.05f : -0.05f), 0.88f}, 0.05f), purple);
    }
    p.Fill(Above(Ellipse({0.5f, 0.58f}, 0.34f, 0.42f), 0.62f), purple);
    p.Fill(Circle({0.38f, 0.44f}, 0.07f), kWhite);
    p.Fill(Circle({0.62f, 0.44f}, 0.07f), kWhite);
    p.Fill(Circle({0.39f, 0.45f}, 0.035f), kInk);
    p.Fill(Circle({0.61f, 0.45f}, 0.035f), kInk);
}

void HatHorn(IconPainter& p) {
    const Shape horn = Polygon({{0.34f, 0.88f}, {0.5f, 0.06f}, {0.66f, 0.88f}});
    p.Fill(horn, C(250, 235, 250));
    for (float y : {0.30f, 0.48f, 0.66f}) {
        // The band is tilted first and then cut to the horn, so the stripe slants while its ends
        // follow the horn's straight sides.
        p.Fill(Intersection(horn, Rotated(Band(y, y + 0.05f), {0.5f, y}, -18.0f)),
               C(240, 160, 220));
    }
}

// The headband is the upper half of a ring cut at y 0.58. The ear cups start higher, at 0.46, and
// are wider than the ring, so they cover both of its cut ends.
void HatAudifon(IconPainter& p) {
    p.Fill(Above(Ring({0.5f, 0.58f}, 0.30f, 0.37f), 0.58f), kInk);
    p.Fill(RoundRect({0.08f, 0.46f}, {0.28f, 0.84f}, 0.08f), kRed);
    p.Fill(RoundRect({0.72f, 0.46f}, {0.92f, 0.84f}, 0.08f), kRed);
    p.Fill(RoundRect({0.12f, 0.52f}, {0.22f, 0.78f}, 0.04f), kInk);
    p.Fill(RoundRect({0.78f, 0.52f}, {0.88f, 0.78f}, 0.04f), kInk);
}

// A small figure with proportions of its own: CrewBody has a fixed size and place, so it cannot be
// used here. The layering is the same, with the pack first, then the body, then the visor.
void HatBaby(IconPainter& p) {
    const Rgba body = C(60, 200, 90);
    p.Fill(RoundRect({0.22f, 0.40f}, {0.36f, 0.74f}, 0.05f), Darker(body));
    p.Fill(RoundRect({0.32f, 0.24f}, {0.70f, 0.84f}, 0.17f), body);
    p.Fill(RoundRect({0.46f, 0.36f}, {0.80f, 0.54f}, 0.08f), kVisor);
    p.Fill(RoundRect({0.56f, 0.39f}, {0.72f, 0.43f}, 0.02f), kVisorLight);
}

// Strings come first, so the balloons hide where they are tied on; all three meet in one point at
// the bottom. The middle balloon is last because it overlaps both neighbours: it spans x 0.35 to
// 0.65, and the left one reaches 0.43.
void HatBaloon(IconPainter& p) {
    p.Fill(Segment({0.5f, 0.92f}, {0.28f, 0.50f}, 0.01f), kInk);
    p.Fill(Segment({0.5f, 0.92f}, {0.5f, 0.40f}, 0.01f), kInk);
    p.Fill(Segment({0.5f, 0.92f}, {0.72f, 0.50f}, 0.01f), kInk);
    p.Fill(Ellipse({0.28f, 0.38f}, 0.15f, 0.18f), kRed);
    p.Fill(Ellipse({0.72f, 0.38f}, 0.15f, 0.18f), C(50, 130, 230));
    p.Fill(Ellipse({0.5f, 0.26f}, 0.15f, 0.18f), C(250, 210, 40));
}

void HatBasic(IconPainter& p) {
    p.Fill(Above(Ellipse({0.46f, 0.64f}, 0.32f, 0.36f), 0.64f), C(40, 110, 220));
    p.Fill(RoundRect({0.40f, 0.58f}, {0.94f, 0.70f}, 0.06f), C(30, 80, 170));
    p.Fill(Circle({0.46f, 0.29f}, 0.04f), C(30, 80, 170));
}

void HatGorrito(IconPainter& p) {
    // The cap is kept as a shape because it is used twice: filled as it is, and as the clip that
    // gives the ribs its rounded top.
    const Shape cap = Above(Ellipse({0.5f, 0.74f}, 0.34f, 0.50f), 0.74f);
    p.Fill(cap, C(40, 160, 150));
    for (float x : {0.32f, 0.44f, 0.56f, 0.68f}) {
        p.Fill(Intersection(cap, Polygon({{x, 0}, {x + 0.03f, 0}, {x + 0.03f, 1}, {x, 1}})),
               C(30, 120, 115));
    }
    // The brim spans y 0.68 to 0.84 and so hides the flat cut of the cap and the ribs at 0.74.
    p.Fill(RoundRect({0.14f, 0.68f}, {0.86f, 0.84f}, 0.05f), C(240, 240, 240));
    p.Fill(Circle({0.5f, 0.20f}, 0.10f), C(240, 240, 240));
}

// The second horn mirrors the first about x 0.5, each x becoming 1 minus x (0.16 and 0.84, for
// example), so an edit to one belongs in both. The bar at the bottom covers their feet.
void HatDevilHorn(IconPainter& p) {
    const Rgba red = C(210, 30, 40);
    p.Fill(
        Polygon({{0.16f, 0.80f}, {0.14f, 0.40f}, {0.24f, 0.14f}, {0.30f, 0.44f}, {0.38f, 0.80f}}),
        red);
    p.Fill(
        Polygon({{0.84f, 0.80f}, {0.86f, 0.40f}, {0.76f, 0.14f}, {0.70f, 0.44f}, {0.62f, 0.80f}}),
        red);
    p.Fill(RoundRect({0.10f, 0.78f}, {0.90f, 0.86f}, 0.04f), kInk);
}

void HatKungFuHat(IconPainter& p) {
    p.Fill(Polygon({{0.04f, 0.72f}, {0.5f, 0.20f}, {0.96f, 0.72f}}), C(225, 190, 110));
    // The shade covers the right half only, along the line from the peak straight down, which
    // gives the flat triangle two sides.
    p.Fill(Polygon({{0.5f, 0.20f}, {0.96f, 0.72f}, {0.5f, 0.72f}}), C(200, 160, 85));
    p.Fill(RoundRect({0.04f, 0.70f}, {0.96f, 0.76f}, 0.02f), C(160, 120, 60));
}

void HatLeaves(IconPainter& p) {
    const Rgba green = C(60, 170, 60);
    p.Fill(Segment({0.5f, 0.90f}, {0.5f, 0.50f}, 0.03f), C(40, 120, 40));
    // Each leaf turns about its own centre, so it tilts without moving. At 30 degrees the left
    // leaf's inner end drops to about (0.49, 0.50), which is the top of the stem; the opposite
    // angle does much the same for the right one.
    p.Fill(Rotated(Ellipse({0.32f, 0.40f}, 0.20f, 0.10f), {0.32f, 0.40f}, 30.0f), green);
    p.Fill(Rotated(Ellipse({0.68f, 0.36f}, 0.20f, 0.10f), {0.68f, 0.36f}, -30.0f), C(90, 200, 80));
}

void HatParty(IconPainter& p) {
    const Shape cone = Polygon({{0.22f, 0.86f}, {0.5f, 0.14f}, {0.78f, 0.86f}});
    p.Fill(cone, C(130, 80, 220));
    for (float y : {0.34f, 0.56f, 0.76f}) {
        // Clipping to the cone after the tilt keeps the slanted stripes inside its edges, also
        // near the narrow top.
        p.Fill(Intersection(cone, Rotated(Band(y, y + 0.07f), {0.5f, y}, -15.0f)), C(250, 210, 40));
    }
    p.Fill(Circle({0.5f, 0.13f}, 0.08f), kRed);
}

// A rectangle between two flat ellipses gives a standing roll. The lower ellipse rounds off the
// bottom edge, while the upper one comes later as the lid and carries the hole, so it must not be
// covered by the side.
void HatToilet(IconPainter& p) {
    p.Fill(RoundRect({0.24f, 0.30f}, {0.76f, 0.80f}, 0.0f), C(245, 245, 245));
    p.Fill(Ellipse({0.5f, 0.80f}, 0.26f, 0.08f), C(225, 225, 225));
    p.Fill(Ellipse({0.5f, 0.30f}, 0.26f, 0.08f), C(255, 255, 255));
    p.Fill(Ellipse({0.5f, 0.30f}, 0.08f, 0.03f), C(180, 150, 110));
    p.Fill(Polygon({{0.70f, 0.54f}, {0.92f, 0.58f}, {0.90f, 0.92f}, {0.70f, 0.80f}}),
           C(235, 235, 235));
}

void HatFirefighter(IconPainter& p) {
    p.Fill(Ellipse({0.5f, 0.74f}, 0.44f, 0.10f), C(180, 20, 20));
    // The dome's flat cut lies at y 0.74, the middle height of the brim, so the brim shows in
    // front of it and to both sides.
    p.Fill(Above(Ellipse({0.5f, 0.74f}, 0.30f, 0.46f), 0.74f), C(220, 40, 30));
    p.Fill(RoundRect({0.40f, 0.36f}, {0.60f, 0.62f}, 0.03f), kGold);
    p.Fill(RoundRect({0.47f, 0.26f}, {0.53f, 0.74f}, 0.02f), C(180, 20, 20));
}

void HatPolice(IconPainter& p) {
    p.Fill(Polygon({{0.12f, 0.40f}, {0.88f, 0.40f}, {0.78f, 0.62f}, {0.22f, 0.62f}}),
           C(30, 45, 110));
    p.Fill(RoundRect({0.20f, 0.60f}, {0.80f, 0.70f}, 0.02f), kInk);
    p.Fill(Ellipse({0.5f, 0.76f}, 0.30f, 0.07f), kInk);
    p.Fill(Polygon({{0.5f, 0.42f}, {0.58f, 0.47f}, {0.56f, 0.58f}, {0.44f, 0.58f}, {0.42f, 0.47f}}),
           kGold);
}

void HatLoki(IconPainter& p) {
    p.Fill(Polygon({{0.36f, 0.80f}, {0.12f, 0.10f}, {0.30f, 0.22f}, {0.46f, 0.70f}}), kGold);
    p.Fill(Polygon({{0.64f, 0.80f}, {0.88f, 0.10f}, {0.70f, 0.22f}, {0.54f, 0.70f}}), kGold);
    // The helmet is painted after the horns to cover their inner ends, which reach down to y 0.80.
    p.Fill(Above(Ellipse({0.5f, 0.86f}, 0.26f, 0.30f), 0.86f), kGoldDark);
    p.Fill(Polygon({{0.42f, 0.86f}, {0.5f, 0.66f}, {0.58f, 0.86f}}), C(40, 120, 60));
}

void HatThor(IconPainter& p) {
    p.Fill(
        Polygon({{0.20f, 0.62f}, {0.04f, 0.30f}, {0.16f, 0.34f}, {0.10f, 0.20f}, {0.30f, 0.48f}}),
        kWhite);
    p.Fill(
        Polygon({{0.80f, 0.62f}, {0.96f, 0.30f}, {0.84f, 0.34f}, {0.90f, 0.20f}, {0.70f, 0.48f}}),
        kWhite);
    // The helmet hides the roots of the horns, and the rim after it hides the helmet's cut edge at
    // y 0.78.
    p.Fill(Above(Ellipse({0.5f, 0.78f}, 0.32f, 0.44f), 0.78f), kSilver);
    p.Fill(RoundRect({0.18f, 0.72f}, {0.82f, 0.82f}, 0.03f), C(140, 150, 165));
    p.Fill(Circle({0.5f, 0.54f}, 0.06f), C(50, 120, 230));
}

void HatFnf(IconPainter& p) {
    p.Fill(Above(Ellipse({0.54f, 0.64f}, 0.32f, 0.36f), 0.64f), kRed);
    p.Fill(Above(Ellipse({0.62f, 0.64f}, 0.16f, 0.30f), 0.64f), kWhite);
    p.Fill(RoundRect({0.04f, 0.58f}, {0.56f, 0.70f}, 0.06f), C(60, 120, 220));
}

void HatSanta(IconPainter& p) {
    // The trim and the ball are painted later and cover this shape's lower edge and its drooping
    // tip near (0.80, 0.34).
    p.Fill(Polygon({{0.16f, 0.74f}, {0.48f, 0.18f}, {0.80f, 0.34f}, {0.84f, 0.74f}}), kRed);
    p.Fill(RoundRect({0.12f, 0.68f}, {0.88f, 0.86f}, 0.08f), kWhite);
    p.Fill(Circle({0.82f, 0.36f}, 0.09f), kWhite);
}

// In TypeHat order.
constexpr HatLook kHats[] = {
    {"hat_egg", HatEgg},
    {"hat_kung_fu", HatKungFu},
    {"hat_destap", HatDestap},
    {"hat_corona", HatCorona},
    {"hat_flower", HatFlower},
    {"hat_box_hat", HatBox},
    {"hat_pulpo", HatPulpo},
    {"hat_horn", HatHorn},
    {"hat_audifon", HatAudifon},
    {"hat_amoung_us_baby_2", HatBaby},
    {"hat_baloon_hat", HatBaloon},
    {"hat_basic_hat", HatBasic},
    {"hat_gorrito_hat", HatGorrito},
    {"hat_horn_2", HatDevilHorn},
    {"hat_kung_fu_hat", HatKungFuHat},
    {"hat_leaves_hat", HatLeaves},
    {"hat_party_hat", HatParty},
    {"hat_toilete_paper_hat", HatToilet},
    {"hat_firefighter", HatFirefighter},
    {"hat_police", HatPolice},
    {"hat_loki", HatLoki},
    {"hat_hat_thor", HatThor},
    {"hat_fnf", HatFnf},
    {"hat_santa", HatSanta},
};

// --- Pets: the faces of the pet rigs (tools/appearance_gen), in their materials' colours ---

enum class PetKind { Puppy, Kitten, Crewmate, Chick, Ghost, Robot };

// The meaning of the second colour depends on the kind: ears for the puppy, whiskers for the
// kitten, the visor, the beak, the halo, and for the robot the head itself, where the first colour
// fills only the lower strip.
struct PetLook {
    Rgba fur;
    Rgba inner;
    PetKind kind;
};

// The position decides the icon's name, since AppendItemIcons numbers the entries from 1. A new
// pet belongs at the end, or the later names move on to other looks.
constexpr PetLook kPets[] = {
    {C(168, 116, 63), C(122, 75, 42), PetKind::Puppy},       // PET_1: wood, brown ears
    {C(240, 138, 36), C(244, 241, 234), PetKind::Kitten},    // PET_2: orange, white paws
    {C(123, 224, 74), C(159, 216, 240), PetKind::Crewmate},  // PET_3: lime, visor
    {C(245, 208, 51), C(240, 138, 36), PetKind::Chick},      // PET_4: yellow, orange beak
    {C(244, 241, 234), C(127, 246, 255), PetKind::Ghost},    // PET_5: white, cyan halo
    {C(140, 143, 150), C(201, 206, 214), PetKind::Robot},    // PET_6: grey body, steel head
};

// The round head every pet rig has, and its two dark bead eyes.
void PetHead(IconPainter& p, Rgba fur, float eyeY = 0.52f) {
    p.Fill(Ellipse({0.5f, 0.58f}, 0.32f, 0.30f), fur);
    // A lighter patch behind the eyes makes the flat disc look rounded, so it must come before
    // them. The white glints are placed relative to eyeY and move with the eyes.
    p.Fill(Ellipse({0.5f, 0.50f}, 0.22f, 0.12f), Lighter(fur));
    p.Fill(Circle({0.38f, eyeY}, 0.045f), kInk);
    p.Fill(Circle({0.62f, eyeY}, 0.045f), kInk);
    p.Fill(Circle({0.39f, eyeY - 0.015f}, 0.014f), kWhite);
    p.Fill(Circle({0.63f, eyeY - 0.015f}, 0.014f), kWhite);
}

// Puppy, kitten and chick are built round PetHead: what grows out from behind the head is filled
// before that call, and what lies on the face after it. The other three draw their own bodies.
void Pet(IconPainter& p, const PetLook& look) {
    switch (look.kind) {
        case PetKind::Puppy:
            // The angles have opposite signs, so the ears lean in at the top, where the head
            // covers them, and spread at the bottom.
            p.Fill(Rotated(Ellipse({0.22f, 0.46f}, 0.10f, 0.20f), {0.22f, 0.46f}, 20.0f),
                   look.inner);
            p.Fill(Rotated(Ellipse({0.78f, 0.46f}, 0.10f, 0.20f), {0.78f, 0.46f}, -20.0f),
                   look.inner);
            PetHead(p, look.fur);
            p.Fill(Ellipse({0.5f, 0.66f}, 0.06f, 0.045f), kInk);
            return;
        case PetKind::Kitten:
            // The ears' bases reach inside the head, which is painted later and trims them to its
            // curve. The inner ears are a darker fur colour, leaving the second colour for the
            // whiskers.
            p.Fill(Polygon({{0.18f, 0.44f}, {0.22f, 0.10f}, {0.44f, 0.30f}}), look.fur);
            p.Fill(Polygon({{0.82f, 0.44f}, {0.78f, 0.10f}, {0.56f, 0.30f}}), look.fur);
            p.Fill(Polygon({{0.24f, 0.38f}, {0.25f, 0.20f}, {0.38f, 0.31f}}), Darker(look.fur));
            p.Fill(Polygon({{0.76f, 0.38f}, {0.75f, 0.20f}, {0.62f, 0.31f}}), Darker(look.fur));
            PetHead(p, look.fur);
            p.Fill(Polygon({{0.46f, 0.62f}, {0.54f, 0.62f}, {0.5f, 0.67f}}), C(240, 120, 150));
            p.Fill(Segment({0.20f, 0.66f}, {0.36f, 0.64f}, 0.008f), look.inner);
            p.Fill(Segment({0.80f, 0.66f}, {0.64f, 0.64f}, 0.008f), look.inner);
            return;
        case PetKind::Crewmate:
            // The pack is on the right here and the visor is to the left of the middle, so this
            // figure faces the other way from the skins.
            p.Fill(RoundRect({0.70f, 0.40f}, {0.86f, 0.76f}, 0.05f), Darker(look.fur));
            p.Fill(RoundRect({0.20f, 0.22f}, {0.76f, 0.90f}, 0.24f), look.fur);
            p.Fill(RoundRect({0.30f, 0.34f}, {0.74f, 0.52f}, 0.09f), look.inner);
            p.Fill(RoundRect({0.36f, 0.37f}, {0.56f, 0.43f}, 0.03f), Lighter(look.inner));
            return;
        case PetKind::Chick:
            // The tuft stands on y 0.30 while the head's top is at 0.28, so the head hides its
            // flat base.
            p.Fill(Polygon({{0.44f, 0.20f},
                            {0.50f, 0.30f},
                            {0.56f, 0.16f},
                            {0.54f, 0.30f},
                            {0.46f, 0.30f}}),
                   look.fur);
            PetHead(p, look.fur);
            p.Fill(Polygon({{0.42f, 0.60f}, {0.58f, 0.60f}, {0.5f, 0.72f}}), look.inner);
            return;
        case PetKind::Ghost:
            p.Fill(Ring({0.5f, 0.16f}, 0.12f, 0.16f), look.inner);
            // The ellipse spans x 0.20 to 0.80, matching the skirt's top edge at its centre
            // height, so the union has smooth sides.
            p.Fill(Union(Ellipse({0.5f, 0.52f}, 0.30f, 0.30f), Polygon({{0.20f, 0.52f},
                                                                        {0.80f, 0.52f},
                                                                        {0.80f, 0.88f},
                                                                        {0.70f, 0.80f},
                                                                        {0.60f, 0.88f},
                                                                        {0.50f, 0.80f},
                                                                        {0.40f, 0.88f},
                                                                        {0.30f, 0.80f},
                                                                        {0.20f, 0.88f}})),
                   look.fur);
            p.Fill(Ellipse({0.40f, 0.50f}, 0.05f, 0.07f), kInk);
            p.Fill(Ellipse({0.60f, 0.50f}, 0.05f, 0.07f), kInk);
            p.Fill(Ellipse({0.5f, 0.64f}, 0.05f, 0.04f), kInk);
            return;
        case PetKind::Robot:
            // The rod ends at y 0.30, slightly below the head's top edge at 0.28, and is filled
            // before the head so that it seems to come out of it.
            p.Fill(Segment({0.5f, 0.30f}, {0.5f, 0.12f}, 0.02f), C(90, 95, 104));
            p.Fill(Circle({0.5f, 0.10f}, 0.06f), C(255, 90, 90));
            p.Fill(RoundRect({0.18f, 0.28f}, {0.82f, 0.86f}, 0.14f), look.inner);
            p.Fill(RoundRect({0.18f, 0.70f}, {0.82f, 0.86f}, 0.08f), look.fur);
            p.Fill(RoundRect({0.26f, 0.46f}, {0.74f, 0.56f}, 0.05f), C(64, 232, 255));
            p.Fill(Circle({0.38f, 0.51f}, 0.03f), kWhite);
            p.Fill(Circle({0.62f, 0.51f}, 0.03f), kWhite);
            return;
    }
}

// --- Skills: the attack styles ---

void SkillJumpAndEat(IconPainter& p) {
    p.Fill(Ellipse({0.5f, 0.5f}, 0.38f, 0.30f), C(150, 20, 40));
    p.Fill(Polygon({{0.16f, 0.40f}, {0.84f, 0.40f}, {0.76f, 0.30f}, {0.24f, 0.30f}}), kWhite);
    p.Fill(Segment({0.5f, 0.56f}, {0.80f, 0.86f}, 0.07f), C(240, 110, 140));
}

// Blade, shine and grip all lie on the diagonal where x plus y is 1. The guard crosses it at right
// angles at (0.30, 0.70), the point where the shine begins. Moving one part off that line breaks
// the weapon apart.
void SkillKatana(IconPainter& p) {
    p.Fill(Segment({0.22f, 0.78f}, {0.86f, 0.14f}, 0.035f), kSilver);
    p.Fill(Segment({0.30f, 0.70f}, {0.86f, 0.14f}, 0.012f), kWhite);
    p.Fill(Segment({0.22f, 0.62f}, {0.38f, 0.78f}, 0.03f), kGold);
    p.Fill(Segment({0.10f, 0.90f}, {0.28f, 0.72f}, 0.04f), kInk);
}

void SkillKnife(IconPainter& p) {
    // The blade goes first, so the guard and the handle cover its blunt lower end.
    p.Fill(Polygon({{0.40f, 0.56f}, {0.78f, 0.14f}, {0.84f, 0.20f}, {0.50f, 0.64f}}), kSilver);
    p.Fill(Segment({0.34f, 0.54f}, {0.50f, 0.70f}, 0.03f), kInk);
    p.Fill(Segment({0.18f, 0.84f}, {0.42f, 0.60f}, 0.055f), kBrown);
}

void SkillGun(IconPainter& p) {
    p.Fill(RoundRect({0.12f, 0.30f}, {0.86f, 0.46f}, 0.03f), C(70, 75, 90));
    p.Fill(Polygon({{0.20f, 0.44f}, {0.42f, 0.44f}, {0.36f, 0.84f}, {0.14f, 0.84f}}),
           C(90, 60, 40));
    p.Fill(Ring({0.46f, 0.52f}, 0.04f, 0.07f), C(70, 75, 90));
    p.Fill(RoundRect({0.78f, 0.26f}, {0.84f, 0.30f}, 0.0f), C(70, 75, 90));
}

// The parts are laid out level and turned together about the cell's centre, which keeps them
// attached. The negative angle raises the right end, where the wide muzzle is.
void SkillBazooka(IconPainter& p) {
    p.Fill(Rotated(RoundRect({0.06f, 0.40f}, {0.94f, 0.58f}, 0.05f), {0.5f, 0.5f}, -20.0f),
           C(70, 120, 60));
    p.Fill(Rotated(RoundRect({0.80f, 0.36f}, {0.96f, 0.62f}, 0.03f), {0.5f, 0.5f}, -20.0f),
           C(50, 90, 45));
    p.Fill(Rotated(RoundRect({0.40f, 0.56f}, {0.50f, 0.76f}, 0.02f), {0.5f, 0.5f}, -20.0f), kInk);
    p.Fill(Rotated(RoundRect({0.30f, 0.30f}, {0.42f, 0.40f}, 0.02f), {0.5f, 0.5f}, -20.0f), kInk);
}

void SkillHammer(IconPainter& p) {
    p.Fill(Segment({0.24f, 0.86f}, {0.62f, 0.36f}, 0.045f), kBrown);
    // The head turns about its own centre, (0.63, 0.26). The handle rises at about 53 degrees, so
    // a tilt of 38 in the other direction sets the head almost square across it. A new slope for
    // the handle needs a new angle here.
    p.Fill(Rotated(RoundRect({0.36f, 0.14f}, {0.90f, 0.38f}, 0.04f), {0.63f, 0.26f}, 38.0f),
           C(120, 130, 145));
}

void SkillTrap(IconPainter& p) {
    p.Fill(Ellipse({0.5f, 0.70f}, 0.40f, 0.12f), C(100, 105, 115));
    // Subtracting a smaller, lower ellipse leaves an arch that is thick at the top and thins
    // towards the sides. Above then cuts it off over the base plate.
    const Shape jaws =
        Difference(Ellipse({0.5f, 0.56f}, 0.36f, 0.30f), Ellipse({0.5f, 0.60f}, 0.28f, 0.22f));
    p.Fill(Above(jaws, 0.66f), kSilver);
    for (int i = 0; i < 5; ++i) {
        const float x = 0.30f + 0.1f * float(i);
        p.Fill(Polygon({{x - 0.04f, 0.40f}, {x + 0.04f, 0.40f}, {x, 0.52f}}), kSilver);
    }
    p.Fill(Circle({0.5f, 0.70f}, 0.05f), kRed);
}

// Palm, fingers and thumb share one colour, so their overlaps vanish and they read as one hand.
// The two outer fingers stop at y 0.24 and the middle ones reach 0.16. The white strokes beside
// the hand suggest movement.
void SkillSlap(IconPainter& p) {
    const Rgba skin = C(250, 200, 150);
    p.Fill(RoundRect({0.28f, 0.42f}, {0.70f, 0.88f}, 0.14f), skin);
    for (int i = 0; i < 4; ++i) {
        const float x = 0.33f + 0.105f * float(i);
        p.Fill(Segment({x, 0.50f}, {x, 0.16f + (i == 0 || i == 3 ? 0.08f : 0.0f)}, 0.045f), skin);
    }
    p.Fill(Segment({0.30f, 0.66f}, {0.12f, 0.44f}, 0.05f), skin);
    p.Fill(Segment({0.78f, 0.30f}, {0.90f, 0.22f}, 0.015f), kWhite);
    p.Fill(Segment({0.80f, 0.44f}, {0.94f, 0.44f}, 0.015f), kWhite);
}

// The face shared by three skills, which differ in its colours and in what they draw behind it.
// The mouth is two half ellipses, lips and then a smaller dark opening, with teeth hanging from
// the opening's top edge at y 0.58. Callers draw their extras before this call, so the face covers
// the inner ends.
void MonsterFace(IconPainter& p, Rgba fur, Rgba lips) {
    p.Fill(Ellipse({0.5f, 0.5f}, 0.40f, 0.42f), fur);
    p.Fill(Circle({0.36f, 0.34f}, 0.09f), kWhite);
    p.Fill(Circle({0.64f, 0.34f}, 0.09f), kWhite);
    p.Fill(Circle({0.37f, 0.35f}, 0.04f), kInk);
    p.Fill(Circle({0.63f, 0.35f}, 0.04f), kInk);
    p.Fill(Below(Ellipse({0.5f, 0.56f}, 0.30f, 0.20f), 0.56f), lips);
    p.Fill(Below(Ellipse({0.5f, 0.58f}, 0.25f, 0.14f), 0.58f), kInk);
    for (int i = 0; i < 6; ++i) {
        const float x = 0.30f + 0.08f * float(i);
        p.Fill(Polygon({{x, 0.58f}, {x + 0.07f, 0.58f}, {x + 0.035f, 0.66f}}), kWhite);
    }
}

void SkillHuggy(IconPainter& p) {
    MonsterFace(p, C(40, 90, 220), C(230, 60, 80));
}

void SkillMommy(IconPainter& p) {
    for (int i = 0; i < 4; ++i) {
        // The angles run from 18 to about 158 degrees in steps of about 47. Sine is positive
        // throughout, and y grows downwards, so the limbs spread to the sides and below.
        const float a = kPi * (0.1f + 0.26f * float(i));
        p.Fill(
            Segment({0.5f, 0.6f}, {0.5f + 0.48f * std::cos(a), 0.6f + 0.38f * std::sin(a)}, 0.025f),
            C(200, 40, 120));
    }
    p.Fill(Above(Ellipse({0.5f, 0.5f}, 0.40f, 0.42f), 0.12f), C(60, 30, 40));
    MonsterFace(p, C(235, 80, 160), C(160, 20, 60));
}

void SkillBunny(IconPainter& p) {
    // The ears go down to y 0.40 and the face starts at 0.08, so drawing the face afterwards hides
    // the lower part of both.
    p.Fill(Ellipse({0.32f, 0.20f}, 0.08f, 0.20f), C(240, 160, 200));
    p.Fill(Ellipse({0.68f, 0.20f}, 0.08f, 0.20f), C(240, 160, 200));
    MonsterFace(p, C(240, 160, 200), C(200, 60, 100));
}

struct SkillLook {
    const char* name;
    void (*draw)(IconPainter&);
};

// In Skill order.
constexpr SkillLook kSkills[] = {
    {"skill_jump_and_eat", SkillJumpAndEat},
    {"skill_katana", SkillKatana},
    {"skill_knife", SkillKnife},
    {"skill_gun", SkillGun},
    {"skill_bazooka", SkillBazooka},
    {"skill_hammer", SkillHammer},
    {"skill_trap", SkillTrap},
    {"skill_slap", SkillSlap},
    {"skill_huggy", SkillHuggy},
    {"skill_mommy", SkillMommy},
    {"skill_bunny", SkillBunny},
};

// --- Shop glyphs ---

void TabOn(IconPainter& p) {
    p.Fill(RoundRect({0.02f, 0.02f}, {0.98f, 0.98f}, 0.22f), kWhite);
}

void TabOff(IconPainter& p) {
    // The rim is a difference, so nothing opaque lies under the inner fill that follows. With a
    // full white square here the faint inside, alpha 40 of 255, would not be see-through.
    p.Fill(Difference(RoundRect({0.02f, 0.02f}, {0.98f, 0.98f}, 0.22f),
                      RoundRect({0.09f, 0.09f}, {0.91f, 0.91f}, 0.16f)),
           kWhite);
    p.Fill(RoundRect({0.09f, 0.09f}, {0.91f, 0.91f}, 0.16f), C(255, 255, 255, 40));
}

// Has the same coordinates as the gold key in icons.cpp, so one can replace the other on screen
// without a jump. Change both together.
void KeyEmpty(IconPainter& p) {
    const Rgba grey = C(96, 102, 116);
    p.Fill(Ring({0.30f, 0.5f}, 0.09f, 0.19f), grey);
    p.Fill(Segment({0.46f, 0.5f}, {0.88f, 0.5f}, 0.055f), grey);
    p.Fill(Segment({0.74f, 0.5f}, {0.74f, 0.66f}, 0.05f), grey);
    p.Fill(Segment({0.86f, 0.5f}, {0.86f, 0.62f}, 0.05f), grey);
}

// The stack is painted from the bottom coin, at y 0.76, up to the one at 0.48, so each covers the
// back of the coin beneath. The dark ellipse is 0.03 lower than the gold one and shows as the
// coin's edge. The upright coin stands in front and so comes last.
void CoinPile(IconPainter& p) {
    for (int i = 0; i < 3; ++i) {
        const float y = 0.76f - 0.14f * float(i);
        p.Fill(Ellipse({0.40f, y}, 0.28f, 0.10f), kGoldDark);
        p.Fill(Ellipse({0.40f, y - 0.03f}, 0.28f, 0.10f), kGold);
    }
    p.Fill(Circle({0.70f, 0.40f}, 0.22f), kGoldDark);
    p.Fill(Circle({0.70f, 0.40f}, 0.18f), kGold);
    p.Fill(RoundRect({0.67f, 0.30f}, {0.73f, 0.50f}, 0.02f), C(255, 222, 89));
}

}  // namespace

// Adds to the end of the list and leaves earlier entries alone. The sequence of the blocks below
// fixes the atlas cells: glyphs, hats, skins, pets, skills.
void AppendItemIcons(std::vector<NamedIcon>& out) {
    out.push_back({"tab_on", TabOn});
    out.push_back({"tab_off", TabOff});
    out.push_back({"key_empty", KeyEmpty});
    out.push_back({"coin_pile", CoinPile});
    for (const HatLook& hat : kHats) {
        out.push_back({hat.name, hat.draw});
    }
    // The temporary list lives only as long as this loop, while the drawing functions run later.
    // They therefore capture copies of the colour and the costume; a captured reference to the
    // skin would dangle.
    for (SkinLook& skin : SkinLooks()) {
        const Rgba body = skin.body;
        Costume costume = skin.costume;
        out.push_back({skin.name, [body, costume](IconPainter& p) {
                           Crew(p, body);
                           costume(p);
                       }});
    }
    for (size_t i = 0; i < std::size(kPets); ++i) {
        const PetLook look = kPets[i];
        // Names count from 1, so index 0 becomes pet_1. The look is captured by value, so the
        // function does not depend on the loop variable.
        out.push_back({"pet_" + std::to_string(i + 1), [look](IconPainter& p) { Pet(p, look); }});
    }
    for (const SkillLook& skill : kSkills) {
        out.push_back({skill.name, skill.draw});
    }
}

}  // namespace icon_gen
