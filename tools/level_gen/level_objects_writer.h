// The scene objects of a level's teleport pairs and puddles, and the drop lists of its
// breakable crates, as the scene writer puts them into the level file.
#pragma once

#include <nlohmann/json.hpp>

#include "tools/level_gen/level_def.h"

namespace levelgen {

// Appends the "LevelObjects" group under the level root and its holes and puddles.
void AddLevelObjects(const LevelDef& level, nlohmann::ordered_json& objects);
// The BreakableObject's "collectibleParameters" for crate `index` (0-based); empty: none.
nlohmann::ordered_json CrateDropList(const LevelDef& level, size_t index);

}  // namespace levelgen
