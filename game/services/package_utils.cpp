/*
 * Passes the question whether an app is installed to the engine.
 */
#include "game/services/package_utils.h"

#include "engine/platform/installed_apps.h"

namespace brakko {

bool PackageUtils::CheckInstalled(std::string_view package) {
    return engine::IsAppInstalled(package);
}

}  // namespace brakko
