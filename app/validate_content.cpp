#include "app/validate_content.h"

#include "engine/content/asset_database.h"
#include "engine/content/type_registry.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/services/service_settings.h"
#include "game/sound/sound_data.h"
#include "game/match/level_content_checks.h"
#include "game/progression/bot_names.h"
#include "game/register_game_types.h"
#include "game/ui/shop/shop_content_checks.h"

#include <cstdio>
#include <string>
#include <vector>

#ifndef BRAKKO_SOUND_DIR
#error "BRAKKO_SOUND_DIR must name the folder of the synthesised sounds"
#endif

namespace brakko {
namespace {

// Counts the error lines a loader logs while it runs (the loaders log each problem once).
struct ErrorCounter : engine::LogSink {
    int errors = 0;
    void Write(engine::LogLevel level, engine::LogSource, std::string_view) override {
        errors += level == engine::LogLevel::Error;
    }
};

// What the scene and data loaders do not read: the sound manifest, the service settings and
// the bot names, each through the loader the game uses.
int CheckOtherContent(const std::string& root) {
    ErrorCounter counter;
    engine::AddLogSink(&counter);
    int problems = SoundData::CheckManifest(SoundData::kManifestPath);
    // No data folder: only the shipped file is read.
    (void)engine::LoadServiceSettings(root, root + "/.no-data-folder");
    std::vector<std::string> names;
    (void)LoadBotNames("data/bot_names.json", names);
    engine::RemoveLogSink(&counter);
    // The manifest check counts its own problems; the others count by their error lines.
    const int settingsAndNames = counter.errors - problems;
    problems += settingsAndNames > 0 ? settingsAndNames : 0;
    if (problems > 0) {
        std::fprintf(stderr,
                     "content: %d problems in the sound manifest, service settings or "
                     "bot names (see the log lines above)\n",
                     problems);
    }
    return problems;
}

}  // namespace

int RunContentValidation(const LaunchOptions& options) {
    const std::string root =
        options.contentDir.empty() ? std::string(BRAKKO_CONTENT_DIR) : options.contentDir;
    engine::TypeRegistry registry;
    RegisterGameTypes(registry);
    engine::World world;
    engine::AssetDatabase assets(root, registry, world);
    SoundData::SetSoundFolder(BRAKKO_SOUND_DIR);
    const int levels = ValidateContent(assets);
    const int catalogue = ValidateCatalogueContent(assets);
    const int others = CheckOtherContent(root);
    return levels == 0 && catalogue == 0 && others == 0 ? 0 : 1;
}

}  // namespace brakko
