/*
 * Loads a folder's JSON files through an AssetDatabase and counts how many were tried, refused and
 * passed over. The build list is read first, because the scenes it names help decide whether an
 * object file is built as a scene or as a template. The other files are parsed here to see their
 * shape, and a loader then reads them again unless the database already holds the result.
 */
#include "engine/content/content_check.h"

#include "engine/content/asset_database.h"
#include "engine/content/scene_loading.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> ListJsonFiles(const fs::path& root) {
    std::vector<std::string> files;
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        return files;
    }
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".json") {
            // generic_string gives '/' separators, which content paths require; a backslash would
            // be refused.
            files.push_back(it->path().lexically_relative(root).generic_string());
        }
    }
    // Directory order is unspecified, so sorting keeps the order of loads and log lines the same
    // from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

bool CheckScene(AssetDatabase& assets, const std::string& path) {
    Scene scratch(path, path, -1, false);
    if (!assets.BuildScene(scratch)) {
        return false;
    }
    std::vector<GameObject*> roots;
    scratch.GetRootObjects(roots);
    for (GameObject* root : roots) {
        assets.world().DestroyImmediate(root);
    }
    // The settings are keyed by the address of scratch, which is about to go out of scope.
    assets.ReleaseScene(scratch);
    return true;
}

}  // namespace

ContentCheckResult CheckContentFolder(AssetDatabase& assets) {
    ContentCheckResult result;
    const std::vector<std::string> files = ListJsonFiles(assets.contentRoot());
    std::vector<std::string> scenes;
    if (std::find(files.begin(), files.end(), kBuildListPath) != files.end()) {
        ++result.checked;
        scenes = LoadBuildList(assets);
        // An empty list counts as one failure.
        result.failed += scenes.empty();
    }
    for (const std::string& path : files) {
        if (path == kBuildListPath) {
            continue;
        }
        nlohmann::json doc;
        std::string error;
        if (!assets.ReadJson(path, doc, error)) {
            EngineLogError(error);
            ++result.checked;
            ++result.failed;
            continue;
        }
        bool ok = true;
        if (doc.is_object() && doc.contains("objects")) {
            const bool isScene = path.starts_with("scenes/") ||
                                 std::find(scenes.begin(), scenes.end(), path) != scenes.end();
            ok = isScene ? CheckScene(assets, path) : assets.LoadTemplate(path) != nullptr;
        } else if (doc.is_object() && doc.contains("type") && doc.contains("fields")) {
            ok = assets.LoadAsset(path) != nullptr;
        } else {
            ++result.skipped;
            continue;
        }
        ++result.checked;
        // A file that already failed through another file's reference still counts, because its
        // loader returns null again.
        result.failed += !ok;
    }
    return result;
}

}  // namespace engine
