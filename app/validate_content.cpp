#include "app/validate_content.h"

#include "engine/content/asset_database.h"
#include "engine/content/type_registry.h"
#include "engine/scene/world.h"
#include "game/match/level_content_checks.h"
#include "game/register_game_types.h"
#include "game/ui/shop/shop_content_checks.h"

#include <string>

namespace brakko {

int RunContentValidation(const LaunchOptions& options) {
    const std::string root =
        options.contentDir.empty() ? std::string(BRAKKO_CONTENT_DIR) : options.contentDir;
    engine::TypeRegistry registry;
    RegisterGameTypes(registry);
    engine::World world;
    engine::AssetDatabase assets(root, registry, world);
    const int levels = ValidateContent(assets);
    const int catalogue = ValidateCatalogueContent(assets);
    return levels == 0 && catalogue == 0 ? 0 : 1;
}

}  // namespace brakko
