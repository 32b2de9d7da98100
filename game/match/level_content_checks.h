// The limits every level scene's LevelManager keeps, which the match itself trusts: the role
// mix covers the characters; besides the player there are enough bots for the special bots
// (two that are neither the player nor a Huggy where two Mommies may come); every spawn lies
// within LevelManager::kNavSnapRadius of the navigation mesh (random spawns: the whole ring
// they are drawn from); time levels have a timer; the manual positions are the spawn points.
// Each problem names the level file and the rule.
#pragma once

#include "game/vocabulary/level_checks.h"

#include <string>
#include <string_view>
#include <vector>

namespace brakko {

class LevelManager;

// Field limits only (no geometry). `mayHaveTwoMommies`: the level can be played at a display
// level of 7 or more (every level but the tutorials).
void CheckLevelManagerLimits(const LevelManager& level, bool mayHaveTwoMommies,
                             std::string_view name, std::vector<std::string>* problems);

// Builds the scene like CheckLevelGeometry, then checks its LevelManager's limits, its spawn
// points, and every spawn against the mesh.
LevelGeometryReport CheckLevelContent(engine::AssetDatabase& assets, std::string_view scenePath,
                                      bool mayHaveTwoMommies);

// The whole content folder: every file through its loader, then every level scene of the build
// list (every scene but the first). Prints each problem to stderr; the exit status to use.
int ValidateContent(engine::AssetDatabase& assets);

}  // namespace brakko
