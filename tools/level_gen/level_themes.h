// Level themes: the look of a level (a palette, a textured material and a primitive per piece
// kind, a sky, fog and ambient light, and scenery outside the walls). Themes change what is
// drawn only: every piece keeps its box collider, so the navigation mesh and the physics of a
// level are the same whatever its theme. Normal levels cycle through the themes in order.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "tools/level_gen/level_def.h"

namespace levelgen {

// How one piece kind looks in a theme.
struct ThemePiece {
    const char* color;      // "#RRGGBB", multiplied with the texture
    const char* texture;    // stem under textures/level/, or null for flat colour
    float tiling;           // > 0: world-space repeats per metre; 0: once per face
    const char* primitive;  // drawn mesh: "Box", "Cylinder"...; the collider stays a box
    float glossiness;
};

struct ThemeDef {
    const char* name;  // "meadow": materials under materials/level/<name>/
    // Sky gradient, top to bottom.
    const char* skyColor;
    const char* horizonColor;
    const char* groundColor;
    const char* ambientSky;
    const char* ambientGround;
    const char* fogColor;
    float fogDensity;  // per metre
    const char* lightColor;
    float lightIntensity;
    ThemePiece pieces[kPieceKindCount];
    // Scenery: the ground beyond the walls and the props standing on it.
    ThemePiece ground;
    ThemePiece propTrunk;      // tree trunks, cactus stems, lamp posts
    ThemePiece propTop;        // canopies, cactus arms, lamp heads
    ThemePiece propRock;       // rocks, bushes, snow mounds, planters
    const char* topPrimitive;  // canopy shape: "Sphere" (trees), "Cone" (pines)
};

inline constexpr int kThemeCount = 4;
const ThemeDef& ThemeAt(int index);
const ThemeDef& ThemeOf(const LevelDef& level);

// Content paths and texts of a theme's files.
std::string ThemeMaterialPath(const ThemeDef& theme, PieceKind kind);
std::string ThemePropMaterialPath(const ThemeDef& theme, const char* prop);  // "ground"...
std::string ThemeSkyPath(const ThemeDef& theme);  // "materials/sky/meadow.json"
std::string ThemeMaterialText(const ThemePiece& piece);
std::string ThemeSkyText(const ThemeDef& theme);

// The LevelTheme component of the level root.
nlohmann::ordered_json ThemeComponent(const ThemeDef& theme);
// The drawn mesh of a piece in the theme ("Box", "Cylinder"...).
const char* ThemePrimitive(const ThemeDef& theme, PieceKind kind);
// Visual-only objects (no colliders) added to `objects`: a ground plane beyond the floor,
// props in a ring outside the outer walls, and canopies on pillars where the theme has trees.
void AddScenery(const ThemeDef& theme, const LevelDef& level, nlohmann::ordered_json& objects);

}  // namespace levelgen
