/*
 * Tells whether an app is installed by looking for a desktop entry named after its identifier in
 * the XDG data folders. IsAppInstalled checks the identifier's form, then asks the source given to
 * SetInstalledApps or, without one, a shared default.
 */
#include "engine/platform/installed_apps.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

namespace engine {
namespace {

InstalledApps* g_apps = nullptr;

InstalledApps& Current() {
    if (g_apps != nullptr) {
        return *g_apps;
    }
    // Built on the first call that finds no source set; the environment is read then and later
    // changes to it go unnoticed.
    static DesktopEntryApps xdg(DesktopEntryApps::XdgDataFolders());
    return xdg;
}

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr ? std::string(v) : std::string();
}

}  // namespace

DesktopEntryApps::DesktopEntryApps(std::vector<std::string> dataFolders)
    : folders_(std::move(dataFolders)) {}

// The user's folder comes first, then the system ones in listed order. An empty variable counts as
// unset.
std::vector<std::string> DesktopEntryApps::XdgDataFolders() {
    std::vector<std::string> folders;
    std::string home = Env("XDG_DATA_HOME");
    if (home.empty() && !Env("HOME").empty()) {
        home = Env("HOME") + "/.local/share";
    }
    if (!home.empty()) {
        folders.push_back(home);
    }
    std::string dirs = Env("XDG_DATA_DIRS");
    if (dirs.empty()) {
        dirs = "/usr/local/share:/usr/share";
    }
    size_t start = 0;
    // With "/a:" the last pass starts at 3, the string's size, gets an empty piece and skips it.
    while (start <= dirs.size()) {
        const size_t end = dirs.find(':', start);
        const std::string dir = dirs.substr(start, end == std::string::npos ? end : end - start);
        if (!dir.empty()) {
            folders.push_back(dir);
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return folders;
}

bool DesktopEntryApps::IsInstalled(const std::string& package) {
    for (const std::string& folder : folders_) {
        // With the error code overload, a missing or unreadable folder counts as no match instead
        // of throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(folder + "/applications/" + package + ".desktop",
                                             ec)) {
            return true;
        }
    }
    return false;
}

// Slashes are refused, so the name stays a single path component when IsInstalled builds its path.
bool IsPackageIdentifier(std::string_view package) {
    if (package.empty() || package.size() > 255) {
        return false;
    }
    int parts = 1;
    // Starting as if after a dot makes a leading dot fail like a double one. "com.example" passes
    // with two parts; "com" has one and "com." ends on a dot, so both fail.
    char previous = '.';
    for (const char c : package) {
        if (c == '.') {
            if (previous == '.') {
                return false;
            }
            ++parts;
        } else if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     c == '_' || c == '-')) {
            return false;
        }
        previous = c;
    }
    return previous != '.' && parts >= 2;
}

bool IsAppInstalled(std::string_view package) {
    if (!IsPackageIdentifier(package)) {
        return false;
    }
    return Current().IsInstalled(std::string(package));
}

// Not owned: the object must outlive its use here. Null brings back the default source.
void SetInstalledApps(InstalledApps* apps) {
    g_apps = apps;
}

}  // namespace engine
