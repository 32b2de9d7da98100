// InstalledApps: whether another application, named by its package identifier
// ("com.example.game"), is installed on this device. One process-wide current backend answers;
// an identifier that is not a plain reverse-domain name is never looked up and reads as not
// installed. Main thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class InstalledApps {
public:
    virtual ~InstalledApps() = default;
    // `package` has already passed IsPackageIdentifier.
    virtual bool IsInstalled(const std::string& package) = 0;
};

// Desktop backend: an application is installed when a desktop entry "<package>.desktop" (the
// freedesktop naming of reverse-domain applications, as Flatpak and most stores install them)
// stands in the "applications" folder of one of `dataFolders`.
class DesktopEntryApps : public InstalledApps {
public:
    explicit DesktopEntryApps(std::vector<std::string> dataFolders);
    // $XDG_DATA_HOME (or ~/.local/share) then each of $XDG_DATA_DIRS (or /usr/local/share and
    // /usr/share), as the desktop searches them.
    static std::vector<std::string> XdgDataFolders();
    bool IsInstalled(const std::string& package) override;

private:
    std::vector<std::string> folders_;
};

// Letters, digits, '_' and '-' in at least two dot-separated parts, none empty, at most 255
// bytes: nothing that could name a path.
bool IsPackageIdentifier(std::string_view package);

// Checks `package`, then asks the installed backend (the XDG desktop entries when none is).
bool IsAppInstalled(std::string_view package);

// Not owned; null restores the XDG desktop entries. Clear it before it is destroyed.
void SetInstalledApps(InstalledApps* apps);

}  // namespace engine
