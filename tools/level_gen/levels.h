// The game's level catalogue: every level scene the generator writes, in build-list order
// (bonus, boss-fight, tutorial, then the normal levels).
#pragma once

#include <vector>

#include "tools/level_gen/level_def.h"

namespace levelgen {

// Every level in build order; the cyclops arena closes the normal range as level_15.
std::vector<LevelDef> AllLevels();

// The ranges, each in build order.
std::vector<LevelDef> NormalLevels();   // level_01 .. level_14
std::vector<LevelDef> SpecialLevels();  // bonus_1..3, boss_1..2, tutorial_1

// Fills level.match (roles, spawning, timer) from the level's range and layout.
void ApplyMatchSettings(LevelDef& level);
// Fills level.collectibleSpawners (coins, power-ups, some keys) from the level's range and layout.
void ApplyCollectibles(LevelDef& level);
// Fills the normal levels' teleport pairs, puddles and crate drops (after the collectibles).
void ApplyLevelObjects(LevelDef& level);

}  // namespace levelgen
