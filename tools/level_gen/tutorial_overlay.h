// The tutorial level's overlays: a canvas of its own in the level scene (above the HUD, under
// the touch controls) holding the ui/tutorial.json template, so only the tutorial teaches.
#pragma once

#include <nlohmann/json.hpp>

namespace levelgen {

inline constexpr const char* kTutorialManager = "LevelTutorialManager";

void AddTutorialOverlay(nlohmann::ordered_json& objects);

}  // namespace levelgen
