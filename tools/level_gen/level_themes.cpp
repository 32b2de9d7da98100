/*
 * Holds the table of visual themes and turns a theme into JSON: material and sky files, the
 * LevelTheme component, and the scenery round the arena. ThemeOf picks a theme from the level's
 * range and number; the other functions take that theme and read its row. Paths and file texts
 * come from separate functions, so a text has to be saved under the path its matching function
 * gives, or the scene points at nothing. Scenery placement is computed from hashes of a counter,
 * so the same theme and floor size give the same objects each time.
 */
#include "tools/level_gen/level_themes.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace levelgen {
namespace {

using Json = nlohmann::ordered_json;

// Piece kinds in PieceKind order: Floor, OuterWall, InnerWall, Ramp, Platform, Block, Crate,
// Pillar, Table.
const ThemeDef kThemes[kThemeCount] = {
    {"meadow",
     "#3F8FE6",
     "#CFEAFF",
     "#6F9A5C",
     "#6E7F99",
     "#4A4636",
     "#CFE6F5",
     0.006f,
     "#FFF4E0",
     0.9f,
     {{"#C8D8B8", "grass", 0.25f, "Box", 0.15f},
      {"#FFFFFF", "hedge", 0.5f, "Box", 0.2f},
      {"#FFFFFF", "planks", 0.5f, "Box", 0.3f},
      {"#FFFFFF", "planks", 0.5f, "Box", 0.3f},
      {"#FFFFFF", "dirt", 0.25f, "Box", 0.15f},
      {"#FFFFFF", "barn", 0.35f, "Box", 0.3f},
      {"#FFFFFF", "straw", 0.0f, "Cylinder", 0.2f},
      {"#FFFFFF", "bark", 0.0f, "Cylinder", 0.2f},
      {"#FFFFFF", "planks", 0.5f, "Box", 0.35f}},
     {"#B4C8A4", "grass", 0.125f, "Box", 0.1f},
     {"#FFFFFF", "bark", 0.0f, "Cylinder", 0.2f},
     {"#B8E07A", "hedge", 0.4f, "Sphere", 0.2f},
     {"#9CCB6E", "hedge", 0.5f, "Sphere", 0.2f},
     "Sphere"},
    {"dunes",
     "#2F86D8",
     "#FCE6BE",
     "#D2A873",
     "#7F7A72",
     "#5A4A34",
     "#F8E2BC",
     0.008f,
     "#FFE7C2",
     0.92f,
     {{"#FFFFFF", "sand", 0.2f, "Box", 0.1f},
      {"#FFFFFF", "sandstone", 0.35f, "Box", 0.25f},
      {"#FFF2E0", "sandstone", 0.35f, "Box", 0.25f},
      {"#FFFFFF", "planks", 0.5f, "Box", 0.3f},
      {"#FFFFFF", "adobe", 0.25f, "Box", 0.2f},
      {"#FFFFFF", "adobe", 0.25f, "Box", 0.2f},
      {"#E7B57A", "planks", 0.0f, "Cylinder", 0.45f},
      {"#FFF6E8", "sandstone", 0.0f, "Cylinder", 0.25f},
      {"#FFFFFF", "planks", 0.5f, "Box", 0.35f}},
     {"#F4E6CC", "sand", 0.1f, "Box", 0.1f},
     {"#D8B88A", "bark", 0.0f, "Cylinder", 0.2f},
     {"#7CC86A", "hedge", 0.5f, "Sphere", 0.3f},
     {"#E3AE78", "sandstone", 0.4f, "Sphere", 0.2f},
     "Sphere"},
    {"glacier",
     "#6AAEE8",
     "#EEF6FC",
     "#CAD9E8",
     "#7F8FA6",
     "#667080",
     "#E6F0F8",
     0.012f,
     "#F2F6FF",
     0.82f,
     {{"#FFFFFF", "snow", 0.2f, "Box", 0.3f},
      {"#FFFFFF", "ice_brick", 0.35f, "Box", 0.8f},
      {"#E8F6FF", "ice_brick", 0.35f, "Box", 0.8f},
      {"#FFFFFF", "ice", 0.3f, "Box", 0.9f},
      {"#FFFFFF", "ice", 0.25f, "Box", 0.9f},
      {"#F2F8FF", "stone", 0.25f, "Box", 0.3f},
      {"#DDF3FF", "ice_brick", 0.0f, "Box", 0.9f},
      {"#D6F0FF", "ice", 0.0f, "Cylinder", 0.9f},
      {"#FFFFFF", "planks", 0.5f, "Box", 0.35f}},
     {"#F4F8FC", "snow", 0.1f, "Box", 0.3f},
     {"#FFFFFF", "bark", 0.0f, "Cylinder", 0.2f},
     {"#5E9C7A", "hedge", 0.5f, "Cone", 0.2f},
     {"#FFFFFF", "snow", 0.4f, "Sphere", 0.3f},
     "Cone"},
    {"town",
     "#5368CC",
     "#FFD2AE",
     "#8E7F8F",
     "#7A7590",
     "#54464E",
     "#F9CFB2",
     0.007f,
     "#FFE2C4",
     0.9f,
     {{"#FFFFFF", "tiles", 0.25f, "Box", 0.5f},
      {"#FFFFFF", "brick", 0.3f, "Box", 0.25f},
      {"#FFEDE6", "brick", 0.3f, "Box", 0.25f},
      {"#FFFFFF", "concrete", 0.3f, "Box", 0.3f},
      {"#FFFFFF", "concrete", 0.3f, "Box", 0.3f},
      {"#F1E2CF", "concrete", 0.25f, "Box", 0.3f},
      {"#FFFFFF", "crate", 0.0f, "Box", 0.3f},
      {"#FFFFFF", "stone", 0.0f, "Cylinder", 0.4f},
      {"#FFFFFF", "planks", 0.5f, "Box", 0.35f}},
     {"#E2E6EA", "concrete", 0.1f, "Box", 0.3f},
     {"#4A505C", nullptr, 0.0f, "Cylinder", 0.7f},
     {"#FFF1C4", nullptr, 0.0f, "Sphere", 0.9f},
     {"#8CC26A", "hedge", 0.5f, "Sphere", 0.2f},
     "Sphere"},
};

// A stable position hash for the scenery (no dependence on the level's own seed).
float Hash01(int i, int salt) {
    // Unsigned products wrap modulo 2^32, which the mixing relies on; signed ones would overflow.
    // `salt` gives one index several unrelated values, so a prop's angle, distance, size and type
    // do not move together.
    uint32_t h = uint32_t(i) * 2654435761u ^ uint32_t(salt) * 40503u;
    h = (h ^ (h >> 15)) * 2246822519u;
    h ^= h >> 13;
    // Keeps the low 16 bits, so the result has 65536 steps and both 0 and 1 can occur.
    return float(h & 0xFFFF) / 65535.0f;
}

// Rounds to two decimals and turns -0.0 into 0.0. Values that need finer steps must be scaled up
// first, as ThemeComponent does with the fog density.
double Cm(float v) {
    const double r = std::round(static_cast<double>(v) * 100.0) / 100.0;
    return r == 0.0 ? 0.0 : r;
}

Json Vec(float x, float y, float z) {
    return Json::array({Cm(x), Cm(y), Cm(z)});
}

// Gives a mesh and a renderer but no collider, so scenery is there to be seen only, and it casts
// no shadows.
Json Drawn(const char* primitive, const std::string& material) {
    return Json::array({
        {{"type", "MeshFilter"}, {"fields", {{"primitive", primitive}}}},
        {{"type", "MeshRenderer"},
         {"fields", {{"materials", Json::array({material})}, {"castShadows", false}}}},
    });
}

// `id` serves as the name too, so it has to be unique in the scene. The parent is the "scenery"
// group that AddScenery appends first; x, y, z is the centre of the shape, not its foot.
Json SceneryObject(const std::string& id, float x, float y, float z, float sx, float sy, float sz,
                   const char* primitive, const std::string& material) {
    Json o;
    o["id"] = id;
    o["name"] = id;
    o["parent"] = "scenery";
    o["position"] = Vec(x, y, z);
    o["scale"] = Vec(sx, sy, sz);
    o["components"] = Drawn(primitive, material);
    return o;
}

}  // namespace

// Accepts any index, negative ones included. C++ keeps the sign in %, so with four themes -1 % 4
// is -1; adding 4 and taking the remainder again gives 3, the last theme.
const ThemeDef& ThemeAt(int index) {
    return kThemes[((index % kThemeCount) + kThemeCount) % kThemeCount];
}

// Only normal levels cycle; the other ranges have a fixed row of kThemes, so reordering the table
// changes their look as well.
const ThemeDef& ThemeOf(const LevelDef& level) {
    switch (level.range) {
        case LevelRange::Normal: {
            // "level_05" -> 5: the sequence cycles meadow, dunes, glacier, town.
            const size_t digits = level.file.find_last_not_of("0123456789");
            // A name without trailing digits leaves an empty string, which atoi reads as 0;
            // ThemeAt then gets -1 and wraps to the last theme. For "level_05" the index is 4,
            // which wraps to 0, meadow.
            const int n = std::atoi(level.file.c_str() + digits + 1);
            return ThemeAt(n - 1);
        }
        case LevelRange::Tutorial:
            return ThemeAt(0);
        case LevelRange::Bonus:
            return ThemeAt(3);
        case LevelRange::Boss:
            return ThemeAt(1);
    }
    // Reached only if `range` holds a value outside the enum; the first theme is the fallback.
    return ThemeAt(0);
}

// The theme chooses the folder and the kind chooses the file stem, so a kind's material has the
// same file name in each theme.
std::string ThemeMaterialPath(const ThemeDef& theme, PieceKind kind) {
    return std::string("materials/level/") + theme.name + "/" + StyleOf(kind).material + ".json";
}

std::string ThemePropMaterialPath(const ThemeDef& theme, const char* prop) {
    return std::string("materials/level/") + theme.name + "/" + prop + ".json";
}

std::string ThemeSkyPath(const ThemeDef& theme) {
    return std::string("materials/sky/") + theme.name + ".json";
}

// Optional keys are left out rather than written as null or 0: a piece without a texture gets
// colour and glossiness only, and a tiling of 0 drops "textureWorldScale". The ordered JSON type
// keeps keys in insertion order, so unchanged input gives identical text.
std::string ThemeMaterialText(const ThemePiece& piece) {
    Json fields;
    fields["color"] = piece.color;
    fields["glossiness"] = Cm(piece.glossiness);
    if (piece.texture != nullptr) {
        fields["texture"] = std::string("textures/level/") + piece.texture + ".png";
        if (piece.tiling > 0.0f) {
            fields["textureWorldScale"] = Cm(piece.tiling);
        }
    }
    Json material;
    material["type"] = "MaterialAsset";
    material["fields"] = std::move(fields);
    return material.dump(2) + "\n";
}

std::string ThemeSkyText(const ThemeDef& theme) {
    Json material;
    material["type"] = "MaterialAsset";
    material["fields"] = {{"shader", "Sky"},
                          {"skyColor", theme.skyColor},
                          {"horizonColor", theme.horizonColor},
                          {"groundColor", theme.groundColor}};
    return material.dump(2) + "\n";
}

// Fog density is scaled by 1000 round the rounding to keep five decimals. Passed straight to Cm,
// 0.006, 0.007, 0.008 and 0.012 would all come out as 0.01.
Json ThemeComponent(const ThemeDef& theme) {
    return {{"type", "LevelTheme"},
            {"fields",
             {{"themeName", theme.name},
              {"sky", ThemeSkyPath(theme)},
              {"ambientSky", theme.ambientSky},
              {"ambientGround", theme.ambientGround},
              {"fogColor", theme.fogColor},
              {"fogDensity", Cm(theme.fogDensity * 1000.0f) / 1000.0},
              {"lightColor", theme.lightColor},
              {"lightIntensity", Cm(theme.lightIntensity)}}}};
}

// Indexes by the enum's numeric value, so a new or moved PieceKind needs the same change in each
// theme's rows.
const char* ThemePrimitive(const ThemeDef& theme, PieceKind kind) {
    return theme.pieces[static_cast<int>(kind)].primitive;
}

// The group goes in first because the other objects name it as parent. It has no parent of its
// own, so the positions below are measured from the world origin, where the floor is centred.
void AddScenery(const ThemeDef& theme, const LevelDef& level, Json& objects) {
    Json group;
    group["id"] = "scenery";
    group["name"] = "Scenery";
    group["components"] = Json::array();
    objects.push_back(std::move(group));
    // The ground beyond the walls, just under the floor's top so the floor wins.
    objects.push_back(SceneryObject("scenery_ground", 0.0f, -0.08f, 0.0f, 260.0f, 0.1f, 260.0f,
                                    "Box", ThemePropMaterialPath(theme, "ground")));
    // Props on a ring from 3 m to 30 m outside the walls.
    const float halfW = level.width * 0.5f;
    const float halfD = level.depth * 0.5f;
    const std::string trunk = ThemePropMaterialPath(theme, "prop_trunk");
    const std::string top = ThemePropMaterialPath(theme, "prop_top");
    const std::string rock = ThemePropMaterialPath(theme, "prop_rock");
    // Compared as std::string because == on two char pointers compares addresses. Lamps depend on
    // the theme's name, so renaming "town" would turn its posts into trees.
    const bool lamps = std::string(theme.name) == "town";
    const bool pines = std::string(theme.topPrimitive) == "Cone";
    int placed = 0;
    // Each pass places one prop, so the loop ends with 40 of them. A tree or a lamp is two objects
    // but counts once, and its two ids share a number.
    for (int i = 0; placed < 40 && i < 400; ++i) {
        const float angle = Hash01(i, 1) * 6.2831853f;
        const float out = 3.0f + Hash01(i, 2) * 27.0f;
        const float dx = std::cos(angle);
        const float dz = std::sin(angle);
        // Push the point out of the floor's rectangle along its direction.
        const float t = std::min(dx != 0.0f ? halfW / std::fabs(dx) : 1e9f,
                                 dz != 0.0f ? halfD / std::fabs(dz) : 1e9f);
        // `t` is the distance from the centre to the floor's edge along this direction; the 1e9
        // stands in for an axis the ray never crosses and avoids dividing by zero. On a 40 by 30
        // floor at angle 0, t is 20, so out = 3 puts the prop at x = 23. `out` is added along the
        // ray, not square to the wall.
        const float x = dx * (t + out);
        const float z = dz * (t + out);
        char id[40];
        // Sizes run from 0.7 to 1.5 and scale the rocks and trees; lamps keep fixed measures.
        const float size = 0.7f + Hash01(i, 3) * 0.8f;
        if (Hash01(i, 4) < 0.35f) {
            std::snprintf(id, sizeof(id), "scenery_rock_%02d", placed + 1);
            // The centre sits lower than half the height (0.2 against 0.65 of `size`), which sinks
            // the rock's underside into the ground.
            objects.push_back(SceneryObject(id, x, 0.2f * size, z, 2.2f * size, 1.3f * size,
                                            2.0f * size, "Sphere", rock));
        } else if (lamps) {
            std::snprintf(id, sizeof(id), "scenery_post_%02d", placed + 1);
            objects.push_back(SceneryObject(id, x, 2.0f, z, 0.25f, 4.0f, 0.25f, "Cylinder", trunk));
            std::snprintf(id, sizeof(id), "scenery_lamp_%02d", placed + 1);
            // The lamp's centre is 0.2 above the post's top at 4, less than its 0.35 radius, so
            // the two overlap without a gap.
            objects.push_back(SceneryObject(id, x, 4.2f, z, 0.7f, 0.7f, 0.7f, "Sphere", top));
        } else {
            // The trunk is 2.52 to 3.8 high, and centring it at h / 2 stands its foot on y = 0.
            const float h = 1.4f + 1.6f * size;
            std::snprintf(id, sizeof(id), "scenery_trunk_%02d", placed + 1);
            objects.push_back(SceneryObject(id, x, h * 0.5f, z, 0.45f * size, h, 0.45f * size,
                                            "Cylinder", trunk));
            std::snprintf(id, sizeof(id), "scenery_top_%02d", placed + 1);
            if (pines) {
                // The crown's centre is `size` above the trunk's top but its half height is 1.8
                // times `size`, so it reaches down over the trunk. The round crown below overlaps
                // likewise, by 0.4 times `size`.
                objects.push_back(SceneryObject(id, x, h + 1.0f * size, z, 2.6f * size, 3.6f * size,
                                                2.6f * size, "Cone", top));
            } else {
                objects.push_back(SceneryObject(id, x, h + 0.9f * size, z, 3.0f * size, 2.6f * size,
                                                3.0f * size, "Sphere", top));
            }
        }
        ++placed;
    }
}

}  // namespace levelgen
