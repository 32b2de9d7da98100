// The limits every level scene's LevelManager keeps, which the match itself trusts: the role
// mix covers the characters; besides the player there are enough bots for the special bots
// (two that are neither the player nor a Huggy where two Mommies may come); every spawn lies
// within LevelManager::kNavSnapRadius of the navigation mesh (random spawns: the whole ring
// they are drawn from); time levels have a timer; the manual positions are the spawn points.
// Each problem names the level file and the rule. The main scene's GameManager lays the build
// list out in contiguous ranges (bonus, boss, tutorial, normal levels), each holding at least
// one scene of its kind, and the random level loop starts within the normal levels.
#pragma once

#include "game/vocabulary/level_checks.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace brakko {

class GameManager;
class LevelManager;

// Where the GameManager's level kinds start in the build list (its fields of the same names).
struct LevelLayout {
    int32_t bonusStartIndex = 0;
    int32_t lvlBossStartIndex = 0;
    int32_t tutorialStartIndex = 0;
    int32_t levelStartIndex = 0;
    int32_t loopLevelMin = 0;
};
LevelLayout LevelLayoutOf(const GameManager& gm);

// Checks the layout against the build list's scene paths (index 0: the main scene); each
// problem names `name` (the main scene's file) and the GameManager field at fault.
void CheckLevelLayout(const LevelLayout& layout, const std::vector<std::string>& build,
                      std::string_view name, std::vector<std::string>* problems);

// Field limits only (no geometry). `mayHaveTwoMommies`: the level can be played at a display
// level of 7 or more (every level but the tutorials).
void CheckLevelManagerLimits(const LevelManager& level, bool mayHaveTwoMommies,
                             std::string_view name, std::vector<std::string>* problems);

// Builds the scene like CheckLevelGeometry, then checks its LevelManager's limits, its spawn
// points, and every spawn against the mesh.
LevelGeometryReport CheckLevelContent(engine::AssetDatabase& assets, std::string_view scenePath,
                                      bool mayHaveTwoMommies);

// The whole content folder: every file through its loader, the main scene's level layout, then
// every level scene of the build list (every scene but the first). Prints each problem to stderr;
// the exit status to use.
int ValidateContent(engine::AssetDatabase& assets);

}  // namespace brakko
