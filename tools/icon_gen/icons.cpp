/*
 * Draws a set of flat icons in code and packs them into one atlas image, with a matching JSON
 * description and PNG bytes. Coordinates are fractions of a cell with y growing downwards, so one
 * drawing serves different cell sizes, and later fills cover earlier ones. AllIcons fixes the
 * order, taking the table here first and then the item and reward icons, and that order decides
 * which cell an icon gets. DrawIconAtlas has to run first: AtlasJson and EncodePng both read the
 * atlas it returns, so they agree on sizes and positions.
 */
#include "tools/icon_gen/icons.h"

#include "tools/icon_gen/item_icons.h"
#include "tools/icon_gen/raster.h"
#include "tools/icon_gen/reward_icons.h"

#include <stb_image_write.h>

#include <cmath>
#include <numbers>

namespace icon_gen {

namespace {

constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kGold{245, 184, 0, 255};
constexpr Rgba kGoldDark{214, 140, 0, 255};
constexpr Rgba kGoldLight{255, 222, 89, 255};
constexpr Rgba kRed{232, 65, 66, 255};
constexpr Rgba kRedDark{178, 34, 52, 255};
constexpr Rgba kBlue{52, 120, 220, 255};
constexpr Rgba kBlueLight{110, 170, 245, 255};
constexpr Rgba kIce{150, 215, 250, 255};
constexpr Rgba kGrey{150, 160, 172, 255};
constexpr Rgba kGreyDark{90, 98, 110, 255};
constexpr Rgba kInk{40, 44, 56, 255};

using Draw = void (*)(IconPainter&);

void Coin(IconPainter& p) {
    p.Fill(Circle({0.5f, 0.5f}, 0.44f), kGoldDark);
    p.Fill(Circle({0.5f, 0.5f}, 0.38f), kGold);
    p.Fill(Ring({0.5f, 0.5f}, 0.26f, 0.30f), kGoldDark);
    p.Fill(RoundRect({0.45f, 0.32f}, {0.55f, 0.68f}, 0.04f), kGoldLight);
}

void KeyIcon(IconPainter& p) {
    p.Fill(Ring({0.30f, 0.5f}, 0.09f, 0.19f), kGold);
    p.Fill(Segment({0.46f, 0.5f}, {0.88f, 0.5f}, 0.055f), kGold);
    p.Fill(Segment({0.74f, 0.5f}, {0.74f, 0.66f}, 0.05f), kGold);
    p.Fill(Segment({0.86f, 0.5f}, {0.86f, 0.62f}, 0.05f), kGold);
}

// Each bar crosses the whole gear and so makes two opposite teeth. Four bars at 0, 45, 90 and 135
// degrees give eight; a fifth at 180 would only repeat the first.
void Gear(IconPainter& p) {
    Shape teeth = RoundRect({0.43f, 0.04f}, {0.57f, 0.96f}, 0.03f);
    for (int i = 1; i < 4; ++i) {
        teeth = Union(teeth, Rotated(RoundRect({0.43f, 0.04f}, {0.57f, 0.96f}, 0.03f), {0.5f, 0.5f},
                                     45.0f * float(i)));
    }
    const Shape body = Union(teeth, Circle({0.5f, 0.5f}, 0.34f));
    // The hub is cut out of the shape instead of being painted over, so the middle of the icon
    // stays transparent.
    p.Fill(Difference(body, Circle({0.5f, 0.5f}, 0.14f)), kGrey);
    p.Fill(Ring({0.5f, 0.5f}, 0.14f, 0.19f), kGreyDark);
}

void Play(IconPainter& p) {
    p.Fill(Polygon({{0.30f, 0.18f}, {0.84f, 0.5f}, {0.30f, 0.82f}}), kWhite);
}

// The polygon removes the lower half of the ring, leaving an arch. Its legs must line up with the
// ring's cut ends: radii 0.15 and 0.23 around x 0.5 give 0.27 to 0.35 and 0.65 to 0.73. The body
// is painted later and hides the legs' lower ends.
void Lock(IconPainter& p) {
    const Shape shackle = Difference(Ring({0.5f, 0.42f}, 0.15f, 0.23f),
                                     Polygon({{0, 0.42f}, {1, 0.42f}, {1, 1}, {0, 1}}));
    p.Fill(shackle, kGrey);
    p.Fill(RoundRect({0.27f, 0.40f}, {0.35f, 0.52f}, 0.0f), kGrey);
    p.Fill(RoundRect({0.65f, 0.40f}, {0.73f, 0.52f}, 0.0f), kGrey);
    p.Fill(RoundRect({0.18f, 0.48f}, {0.82f, 0.90f}, 0.07f), kGold);
    p.Fill(Circle({0.5f, 0.64f}, 0.07f), kInk);
    p.Fill(Polygon({{0.46f, 0.66f}, {0.54f, 0.66f}, {0.57f, 0.80f}, {0.43f, 0.80f}}), kInk);
}

// Corners alternate between the two radii every 36 degrees. The angle starts at minus 90 degrees,
// which points up because y grows downwards: with centre y 0.54 and outer radius 0.46 the first
// corner lies at y 0.08.
std::vector<Vec2> StarCorners(Vec2 c, float outer, float inner) {
    std::vector<Vec2> corners;
    for (int i = 0; i < 10; ++i) {
        const float r = (i % 2 == 0) ? outer : inner;
        const float a =
            -std::numbers::pi_v<float> / 2.0f + float(i) * std::numbers::pi_v<float> / 5.0f;
        corners.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return corners;
}

void Star(IconPainter& p) {
    p.Fill(Polygon(StarCorners({0.5f, 0.54f}, 0.46f, 0.19f)), kGoldDark);
    p.Fill(Polygon(StarCorners({0.5f, 0.54f}, 0.38f, 0.155f)), kGold);
}

void Heart(IconPainter& p) {
    const Shape lobes = Union(Circle({0.32f, 0.38f}, 0.20f), Circle({0.68f, 0.38f}, 0.20f));
    // The top corners sit just inside the lobes' outer edges, which are at about x 0.133 and 0.867
    // at this height, so the outline runs on without a step.
    const Shape tip = Polygon({{0.135f, 0.45f}, {0.865f, 0.45f}, {0.5f, 0.88f}});
    p.Fill(Union(lobes, tip), kRed);
    p.Fill(Circle({0.30f, 0.34f}, 0.06f), Rgba{255, 140, 140, 255});
}

void ShieldIcon(IconPainter& p) {
    const std::vector<Vec2> outline = {{0.5f, 0.06f}, {0.86f, 0.18f}, {0.84f, 0.52f},
                                       {0.5f, 0.94f}, {0.16f, 0.52f}, {0.14f, 0.18f}};
    p.Fill(Polygon(outline), kBlue);
    p.Fill(Polygon({{0.5f, 0.16f}, {0.76f, 0.25f}, {0.74f, 0.50f}, {0.5f, 0.82f}}), kBlueLight);
}

void Lightning(IconPainter& p) {
    p.Fill(Polygon({{0.60f, 0.04f},
                    {0.20f, 0.56f},
                    {0.46f, 0.56f},
                    {0.36f, 0.96f},
                    {0.80f, 0.40f},
                    {0.54f, 0.40f}}),
           kGold);
}

// Three bars through the centre, 60 degrees apart, make six arms. Barbs are laid out on the
// vertical bar and turned with it. For end 0.20 they run from y 0.26 on the bar to y 0.14 at the
// tips, and for 0.80 from 0.74 to 0.86, so both pairs open outwards.
void Snowflake(IconPainter& p) {
    const Vec2 c{0.5f, 0.5f};
    for (int i = 0; i < 3; ++i) {
        const float angle = 60.0f * float(i);
        p.Fill(Rotated(Segment({0.5f, 0.08f}, {0.5f, 0.92f}, 0.04f), c, angle), kIce);
        for (float end : {0.20f, 0.80f}) {
            const float dir = end < 0.5f ? 1.0f : -1.0f;
            const Vec2 base{0.5f, end + dir * 0.06f};
            p.Fill(Rotated(Segment(base, {0.38f, end - dir * 0.06f}, 0.035f), c, angle), kIce);
            p.Fill(Rotated(Segment(base, {0.62f, end - dir * 0.06f}, 0.035f), c, angle), kIce);
        }
    }
}

// The head's radius of 0.32 around x 0.5 spans 0.18 to 0.82, the same as the body's top edge, so
// the sides continue straight down from the half circle.
void Ghost(IconPainter& p) {
    const Shape head = Circle({0.5f, 0.42f}, 0.32f);
    const Shape body = Polygon({{0.18f, 0.42f},
                                {0.82f, 0.42f},
                                {0.82f, 0.90f},
                                {0.71f, 0.80f},
                                {0.61f, 0.90f},
                                {0.50f, 0.80f},
                                {0.39f, 0.90f},
                                {0.29f, 0.80f},
                                {0.18f, 0.90f}});
    p.Fill(Union(head, body), Rgba{236, 240, 248, 255});
    p.Fill(Circle({0.39f, 0.42f}, 0.06f), kInk);
    p.Fill(Circle({0.61f, 0.42f}, 0.06f), kInk);
}

// An arrow pointing right, turned by `degrees`.
void Arrow(IconPainter& p, float degrees) {
    const Shape arrow = Polygon({{0.14f, 0.40f},
                                 {0.52f, 0.40f},
                                 {0.52f, 0.18f},
                                 {0.88f, 0.5f},
                                 {0.52f, 0.82f},
                                 {0.52f, 0.60f},
                                 {0.14f, 0.60f}});
    p.Fill(Rotated(arrow, {0.5f, 0.5f}, degrees), kWhite);
}
void ArrowRight(IconPainter& p) {
    Arrow(p, 0.0f);
}
// Positive angles turn clockwise on screen: 90 degrees takes the right-pointing arrow to down, and
// 270 takes it to up.
void ArrowDown(IconPainter& p) {
    Arrow(p, 90.0f);
}
void ArrowLeft(IconPainter& p) {
    Arrow(p, 180.0f);
}
void ArrowUp(IconPainter& p) {
    Arrow(p, 270.0f);
}

void Close(IconPainter& p) {
    p.Fill(Union(Segment({0.2f, 0.2f}, {0.8f, 0.8f}, 0.08f),
                 Segment({0.8f, 0.2f}, {0.2f, 0.8f}, 0.08f)),
           kWhite);
}

void Video(IconPainter& p) {
    p.Fill(RoundRect({0.08f, 0.28f}, {0.66f, 0.72f}, 0.08f), kWhite);
    p.Fill(Polygon({{0.64f, 0.5f}, {0.92f, 0.30f}, {0.92f, 0.70f}}), kWhite);
}

void CameraIcon(IconPainter& p) {
    p.Fill(Union(RoundRect({0.08f, 0.30f}, {0.92f, 0.82f}, 0.08f),
                 RoundRect({0.34f, 0.18f}, {0.66f, 0.36f}, 0.04f)),
           kWhite);
    p.Fill(Circle({0.5f, 0.56f}, 0.17f), kInk);
    p.Fill(Circle({0.5f, 0.56f}, 0.10f), kWhite);
}

void Gift(IconPainter& p) {
    p.Fill(RoundRect({0.14f, 0.42f}, {0.86f, 0.90f}, 0.04f), kRed);
    p.Fill(RoundRect({0.10f, 0.30f}, {0.90f, 0.46f}, 0.04f), kRedDark);
    p.Fill(RoundRect({0.44f, 0.30f}, {0.56f, 0.90f}, 0.0f), kGold);
    p.Fill(Ring({0.38f, 0.22f}, 0.04f, 0.10f), kGold);
    p.Fill(Ring({0.62f, 0.22f}, 0.04f, 0.10f), kGold);
}

void Plus(IconPainter& p) {
    p.Fill(Union(Segment({0.5f, 0.18f}, {0.5f, 0.82f}, 0.09f),
                 Segment({0.18f, 0.5f}, {0.82f, 0.5f}, 0.09f)),
           kWhite);
}

void Check(IconPainter& p) {
    p.Fill(Union(Segment({0.18f, 0.52f}, {0.42f, 0.76f}, 0.08f),
                 Segment({0.42f, 0.76f}, {0.84f, 0.26f}, 0.08f)),
           kWhite);
}

// The parts are laid out upright and each is turned by the same angle about the cell's centre, so
// they stay joined. A part with another pivot or angle would come away from the blade. The tip
// ends at the upper right.
void Sword(IconPainter& p) {
    const Vec2 c{0.5f, 0.5f};
    p.Fill(Rotated(
               Polygon(
                   {{0.44f, 0.62f}, {0.44f, 0.16f}, {0.5f, 0.04f}, {0.56f, 0.16f}, {0.56f, 0.62f}}),
               c, 45.0f),
           kWhite);
    p.Fill(Rotated(RoundRect({0.30f, 0.62f}, {0.70f, 0.69f}, 0.03f), c, 45.0f), kWhite);
    p.Fill(Rotated(RoundRect({0.465f, 0.69f}, {0.535f, 0.88f}, 0.02f), c, 45.0f), kWhite);
    p.Fill(Rotated(Circle({0.5f, 0.91f}, 0.05f), c, 45.0f), kWhite);
}

void FullCircle(IconPainter& p) {
    p.Fill(Circle({0.5f, 0.5f}, 0.48f), kWhite);
}

void RingIcon(IconPainter& p) {
    p.Fill(Ring({0.5f, 0.5f}, 0.40f, 0.48f), kWhite);
}

struct IconDef {
    const char* name;
    Draw draw;
};

// The position in this table is the position in the atlas. Inserting an entry shifts the cells of
// those after it, so the image and the JSON have to be produced together.
constexpr IconDef kIcons[] = {
    {"coin", Coin},
    {"key", KeyIcon},
    {"gear", Gear},
    {"play", Play},
    {"lock", Lock},
    {"star", Star},
    {"heart", Heart},
    {"shield", ShieldIcon},
    {"lightning", Lightning},
    {"snowflake", Snowflake},
    {"ghost", Ghost},
    {"arrow_left", ArrowLeft},
    {"arrow_right", ArrowRight},
    {"arrow_up", ArrowUp},
    {"arrow_down", ArrowDown},
    {"close", Close},
    {"video", Video},
    {"camera", CameraIcon},
    {"gift", Gift},
    {"plus", Plus},
    {"check", Check},
    {"sword", Sword},
    {"circle", FullCircle},
    {"ring", RingIcon},
};

constexpr int kColumns = 8;

// Receives encoded bytes from stb_image_write. The context is the vector that EncodePng passes in,
// and the data is appended, so the result is right even if it arrives in several pieces.
void AppendPng(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<NamedIcon> AllIcons() {
    std::vector<NamedIcon> icons;
    for (const IconDef& def : kIcons) {
        icons.push_back({def.name, def.draw});
    }
    AppendItemIcons(icons);
    AppendRewardIcons(icons);
    return icons;
}

// Cells are filled row by row: index 8 falls in column 0 of row 1, at pixel (0, cellSize).
IconAtlas DrawIconAtlas(int cellSize) {
    const std::vector<NamedIcon> icons = AllIcons();
    const int kCount = int(icons.size());
    IconAtlas atlas;
    atlas.width = cellSize * kColumns;
    // Rounds up to whole rows: 24 icons need 3 rows and 25 need 4.
    atlas.height = cellSize * ((kCount + kColumns - 1) / kColumns);
    // Zeroed pixels are transparent, which is what the background of an icon and the unused cells
    // of the last row keep. The buffer has its final size before a painter draws into it.
    atlas.rgba.assign(size_t(atlas.width) * size_t(atlas.height) * 4, 0);
    for (int i = 0; i < kCount; ++i) {
        const int x = (i % kColumns) * cellSize;
        const int y = (i / kColumns) * cellSize;
        IconPainter painter(atlas.rgba, atlas.width, x, y, cellSize);
        icons[size_t(i)].draw(painter);
        atlas.cells.push_back(IconCell{icons[size_t(i)].name, x, y, cellSize});
    }
    return atlas;
}

std::string AtlasJson(const IconAtlas& atlas, std::string_view texturePath) {
    std::string json = "{\n  \"type\": \"SpriteAtlasAsset\",\n  \"fields\": {\n";
    json += "    \"texture\": \"" + std::string(texturePath) + "\",\n    \"sprites\": [\n";
    for (size_t i = 0; i < atlas.cells.size(); ++i) {
        const IconCell& c = atlas.cells[i];
        json += "      {\"name\": \"" + c.name + "\", \"rect\": [" + std::to_string(c.x) + ", " +
                std::to_string(c.y) + ", " + std::to_string(c.size) + ", " +
                std::to_string(c.size) + "]}";
        // JSON allows no comma after the last element, so the last cell gets only a newline.
        json += i + 1 < atlas.cells.size() ? ",\n" : "\n";
    }
    json += "    ]\n  }\n}\n";
    return json;
}

// The last argument to the encoder is the row stride in bytes, four per pixel with no padding. A
// return of zero means failure, and clearing then drops bytes that may already have been appended,
// so callers see an empty vector and not half an image.
std::vector<uint8_t> EncodePng(const IconAtlas& atlas) {
    std::vector<uint8_t> png;
    if (stbi_write_png_to_func(AppendPng, &png, atlas.width, atlas.height, 4, atlas.rgba.data(),
                               atlas.width * 4) == 0) {
        png.clear();
    }
    return png;
}

}  // namespace icon_gen
