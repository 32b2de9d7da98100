// ConfigGame: the identifier by which the game names itself to the cross-promotion service.
// PackageUtils: whether another title is installed on this device (the platform's installed
// applications; see engine/platform/installed_apps.h for the desktop rule).
#pragma once

#include <string_view>

namespace brakko {

struct ConfigGame {
    static constexpr const char* package_name = "com.casual.zezidera.brakko";
};

struct PackageUtils {
    // False for an identifier that is not a plain reverse-domain name.
    static bool CheckInstalled(std::string_view package);
};

}  // namespace brakko
