// Writes a LevelDef as a level scene file: a "Level" root with the LevelManager and the
// NavMeshSurface, a "Geometry" group holding one static object per piece (scaled to the
// piece's size: a unit BoxCollider and a unit box drawn in its kind's material), a
// "SpawnPoints" group of empty objects ("SpawnPoint_01"...) and, in boss arenas, a
// "LandingPoints" group. Numbers are rounded to the centimetre; the text is stable, so
// regenerating an unchanged level leaves its file byte for byte the same.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "tools/level_gen/level_def.h"

namespace levelgen {

// With `breakableCrate` (the breakable crate template's document), the first crates of normal
// and bonus levels are written as breakable crates, a copy of the template each, in a
// "Breakables" group outside the level root (so the navigation mesh leaves them to their
// carving obstacles).
// With `colleague` (the standard character template's document), the firefighter level gets its
// colleague.
nlohmann::ordered_json LevelScene(const LevelDef& level,
                                  const nlohmann::ordered_json* breakableCrate = nullptr,
                                  const nlohmann::ordered_json* colleague = nullptr);
// The file's text: two-space indented JSON and a final newline.
std::string LevelSceneText(const LevelDef& level,
                           const nlohmann::ordered_json* breakableCrate = nullptr,
                           const nlohmann::ordered_json* colleague = nullptr);
// Where the generator reads the template, under the content folder.
inline constexpr const char* kBreakableCratePath = "templates/props/breakable_crate.json";

// The shared material of a piece kind: its content path and its file's text.
std::string MaterialPath(PieceKind kind);  // "materials/level/crate.json"
std::string MaterialText(PieceKind kind);

}  // namespace levelgen
