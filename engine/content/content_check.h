// Content check: loads every .json file under the content root through the loader its shape
// calls for, so a broken file is caught before a player meets it. The rule:
//   build.json                               -> the build list (LoadBuildList)
//   {"objects": [...]} listed in build.json
//     or under scenes/                       -> a scene, built into a scratch scene
//   any other {"objects": [...]}             -> a template (LoadTemplate)
//   {"type": "...", "fields": {...}}         -> a data asset (LoadAsset)
//   any other JSON (settings in config/, ui/) -> not this loader's; skipped
// A file that is not valid JSON fails. Every failure is logged once by its loader.
#pragma once

namespace engine {

class AssetDatabase;

struct ContentCheckResult {
    int checked = 0;  // files handed to a loader
    int failed = 0;   // of those, how many were refused
    int skipped = 0;  // JSON files of other forms
};

// A missing or empty content root checks nothing and fails nothing.
ContentCheckResult CheckContentFolder(AssetDatabase& assets);

}  // namespace engine
