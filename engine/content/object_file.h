// Object files: the shared builder of scene and template files,
// {"objects": [{"id", "name", "active", "layer", "tag", "parent", "position", "rotation",
// "scale", "components": [{"type", "enabled", "fields"}]}], "settings": {...}}.
// Objects are built in a scene that is not live, so no hook runs while fields are half set.
// On failure nothing built is left behind. Private to engine_content.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AssetDatabase;
class GameObject;
class Scene;
class TypeRegistry;
class World;

// Builds every object of `doc` into `scene`; `roots` receives the root objects in file order.
// "settings" is accepted only when `allowSettings`. False with `error` naming the file, the
// object and the field.
bool BuildObjectFile(const nlohmann::json& doc, std::string_view file, bool allowSettings,
                     Scene& scene, World& world, AssetDatabase& assets,
                     std::vector<GameObject*>& roots, std::string& error);

}  // namespace engine
