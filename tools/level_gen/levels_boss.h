// The boss fights' scenes: the dragon arenas (boss-fight range) and the cyclops arena (the last
// normal level). Their managers' own fields and the boss objects (the boss, the player who
// survives several hits, the weapon pickers that place the power-ups, the ground flames) are
// written beside what every level scene holds.
#pragma once

#include <nlohmann/json.hpp>

#include "tools/level_gen/level_def.h"

namespace levelgen {

// A dragon arena: `lowCover` adds two waist-high walls.
LevelDef DragonArena(const char* file, const char* layout, uint64_t seed, bool lowCover);
// The cyclops arena, "level_15", after the normal levels.
LevelDef CyclopsArena();

bool IsBossFight(const LevelDef& level);

// Adds the boss manager's fields to `fields` and the boss objects to `objects`; nothing for
// other levels.
void AddBossFields(const LevelDef& level, nlohmann::ordered_json& fields);
void AddBossObjects(const LevelDef& level, nlohmann::ordered_json& objects);

}  // namespace levelgen
