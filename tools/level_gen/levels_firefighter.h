// The firefighter level: a yard of wooden stacks that catch fire while the player, holding the
// fire extinguisher, puts them out. Its stacks are laid out as Block pieces (so spawns and
// coins keep clear of them) and written as burnable objects with their fire spots, outside the
// level root so the navigation mesh leaves them to their carving obstacles; a colleague (a
// copy of the standard character template) stands by.
#pragma once

#include <nlohmann/json.hpp>

#include "tools/level_gen/level_def.h"

namespace levelgen {

inline constexpr const char* kFirefighterManager = "LevelFireFighterManager";
// Where the generator reads the colleague's template, under the content folder.
inline constexpr const char* kColleagueTemplatePath = "templates/characters/standard.json";

LevelDef FireDrillYard();

// Turns the level's Block pieces in `objects` into burnable objects and adds the manager's
// firefighter values, the spray's sound source and, with `colleague` (the character
// template's document), the colleague.
void AddFirefighterScene(nlohmann::ordered_json& objects, const nlohmann::ordered_json* colleague);

}  // namespace levelgen
