// How scenes reach the World: the build list read from content/build.json
// ({"scenes": ["scenes/main.json", ...]}, the main scene first) and the SceneBuilder that
// builds a scene's objects from its file through an AssetDatabase.
//   world.SetBuildList(LoadBuildList(assets));
//   world.SetSceneBuilder(MakeSceneBuilder(assets));
#pragma once

#include "engine/scene/world.h"

#include <string>
#include <vector>

namespace engine {

class AssetDatabase;

inline constexpr const char* kBuildListPath = "build.json";

// The normalised scene paths in build order. Empty after logging when the file is missing or
// malformed, lists no scene, lists one twice, or names a path that is refused or missing.
std::vector<std::string> LoadBuildList(AssetDatabase& assets);

// `assets` must outlive the World's use of the builder.
SceneBuilder MakeSceneBuilder(AssetDatabase& assets);

}  // namespace engine
