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

nlohmann::ordered_json LevelScene(const LevelDef& level);
// The file's text: two-space indented JSON and a final newline.
std::string LevelSceneText(const LevelDef& level);

// The shared material of a piece kind: its content path and its file's text.
std::string MaterialPath(PieceKind kind);  // "materials/level/crate.json"
std::string MaterialText(PieceKind kind);

}  // namespace levelgen
