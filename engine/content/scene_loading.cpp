/*
 * Turns the build list file into checked scene paths and supplies the callback that fills a scene.
 * LoadBuildList is all or nothing: the first problem logs one error and yields an empty list, so a
 * caller never gets a partial one. MakeSceneBuilder loads nothing itself; its callback goes to the
 * asset database each time it runs.
 */
#include "engine/content/scene_loading.h"

#include "engine/content/asset_database.h"
#include "engine/content/content_path.h"
#include "engine/core/log.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {

std::vector<std::string> LoadBuildList(AssetDatabase& assets) {
    nlohmann::json doc;
    std::string error;
    if (!assets.ReadJson(kBuildListPath, doc, error)) {
        EngineLogError(error);
        return {};
    }
    const auto fail = [](const std::string& message) {
        EngineLogError("content '" + std::string(kBuildListPath) + "': " + message);
        return std::vector<std::string>{};
    };
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
        return fail("expected {\"scenes\": [\"scenes/main.json\", ...]}");
    }
    // Refusing other keys turns a misspelt or stray one into an error instead of silently ignoring
    // it.
    for (const auto& [key, value] : doc.items()) {
        if (key != "scenes") {
            return fail("unknown top-level key '" + key + "'");
        }
    }
    const nlohmann::json& scenes = doc["scenes"];
    if (scenes.empty()) {
        return fail("field 'scenes': lists no scene");
    }
    std::vector<std::string> paths;
    for (size_t i = 0; i < scenes.size(); ++i) {
        const std::string field = "field 'scenes[" + std::to_string(i) + "]': ";
        if (!scenes[i].is_string()) {
            return fail(field + "expected a scene path");
        }
        std::string path;
        if (!NormaliseContentPath(scenes[i].get<std::string>(), path, error)) {
            return fail(field + error + "; refused");
        }
        // Comparing after normalisation catches two spellings that reduce to one path, as paths
        // holds only normalised entries.
        if (std::find(paths.begin(), paths.end(), path) != paths.end()) {
            return fail(field + "'" + path + "' is listed twice");
        }
        // With an error_code the check returns false instead of throwing, so a failed lookup is
        // reported like a missing file.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(assets.contentRoot() / path, ec)) {
            return fail(field + "no such file '" + path + "'");
        }
        paths.push_back(std::move(path));
    }
    return paths;
}

SceneBuilder MakeSceneBuilder(AssetDatabase& assets) {
    return [&assets](Scene& scene) { return assets.BuildScene(scene); };
}

}  // namespace engine
