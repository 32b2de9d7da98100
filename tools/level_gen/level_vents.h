// Vents of the normal levels: from the second normal level on, each holds one teaser vent and
// one ambusher vent, copies of their templates in a "Vents" group, on clear floor away from the
// spawn points and from each other (the vents are flush with the floor, so the navigation mesh
// runs over them). A level with no room for a vent gets none.
#pragma once

#include <nlohmann/json.hpp>

#include "tools/level_gen/level_def.h"

namespace levelgen {

inline constexpr const char* kVentTeaserPath = "templates/props/vent_teaser.json";
inline constexpr const char* kVentAmbusherPath = "templates/props/vent_ambusher.json";

// Appends the level's vents to the scene's object list.
void AddVents(const LevelDef& level, nlohmann::ordered_json& objects);

}  // namespace levelgen
