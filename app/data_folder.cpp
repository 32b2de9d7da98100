/*
 * Picks the data folder's path from the request or the environment, and creates it in a separate
 * step.
 */
#include "app/data_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace brakko {

std::string ResolveDataFolder(const std::string& requested) {
    if (!requested.empty()) {
        return requested;
    }
    // A relative value is ignored, and HOME decides instead.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return std::string(xdg) + "/brakko";
    }
    const char* home = std::getenv("HOME");
    // Without HOME the path is relative to the working directory: ./.local/share/brakko.
    return std::string(home != nullptr && home[0] != '\0' ? home : ".") + "/.local/share/brakko";
}

bool EnsureFolder(const std::string& path, std::string& error) {
    std::error_code ec;
    // A folder that already exists leaves ec clear, so later starts succeed too.
    std::filesystem::create_directories(path, ec);
    if (ec || !std::filesystem::is_directory(path)) {
        error = "cannot create the data folder '" + path +
                "': " + (ec ? ec.message() : std::string("it is not a folder"));
        return false;
    }
    return true;
}

}  // namespace brakko
