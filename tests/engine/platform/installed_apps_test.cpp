/*
 * Checks how installed apps are found on a desktop: an identifier is first tested for its form,
 * then looked up as a .desktop file in the applications folder of each data folder. The look-up
 * goes through a checker installed with SetInstalledApps, which is shared by the whole process, so
 * a test that sets it must clear it again.
 */
#include "engine/platform/installed_apps.h"

#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace engine {
namespace {

TEST(InstalledApps, OnlyPlainReverseDomainIdentifiersAreLookedUp) {
    const struct {
        const char* id;
        bool ok;
    } cases[] = {
        {"com.example.game", true},
        {"org.x_y.Game-2", true},
        {"game", false},
        {"", false},
        {"com..game", false},
        {".com.game", false},
        {"com.game.", false},
        {"../com.game", false},
        {"com/game.x", false},
        {"com.game\\x", false},
        {"com.ga me", false},
        {"com.game\n", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsPackageIdentifier(c.id), c.ok) << c.id;
    }
    // Well formed but for its length: 200 + 1 + 60 = 261 characters.
    EXPECT_FALSE(IsPackageIdentifier(std::string(200, 'a') + "." + std::string(60, 'b')));
}

TEST(InstalledApps, ADesktopEntryInAnyDataFolderMeansInstalled) {
    const auto dir = testsupport::FreshScratchDir();
    std::filesystem::create_directories(dir / "home/applications");
    std::filesystem::create_directories(dir / "system/applications");
    std::ofstream(dir / "home/applications/com.example.one.desktop") << "[Desktop Entry]\n";
    std::ofstream(dir / "system/applications/com.example.two.desktop") << "[Desktop Entry]\n";
    // Has the right name in the right place, so only a check of the file type can turn it down.
    std::filesystem::create_directories(dir / "system/applications/com.example.folder.desktop");
    DesktopEntryApps apps({(dir / "home").string(), (dir / "system").string()});
    SetInstalledApps(&apps);
    EXPECT_TRUE(IsAppInstalled("com.example.one"));
    EXPECT_TRUE(IsAppInstalled("com.example.two"));
    EXPECT_FALSE(IsAppInstalled("com.example.three"));
    EXPECT_FALSE(IsAppInstalled("com.example.folder"));  // a folder is no entry
    // A name that climbs out is refused before any look-up.
    std::ofstream(dir / "evil.desktop") << "[Desktop Entry]\n";
    // From either applications folder this path leads to the evil.desktop just written, so a plain
    // file check would have found it.
    EXPECT_FALSE(IsAppInstalled("../../evil"));
    // The checker is a local object, so the global pointer must be cleared before it goes out of
    // scope.
    SetInstalledApps(nullptr);
}

TEST(InstalledApps, XdgFoldersFollowTheEnvironment) {
    setenv("XDG_DATA_HOME", "/tmp/brakko-xdg-home", 1);
    // The empty part between the two colons is dropped, which leaves two folders here and three in
    // all, with the home folder first.
    setenv("XDG_DATA_DIRS", "/a/share::/b/share", 1);
    const auto folders = DesktopEntryApps::XdgDataFolders();
    ASSERT_EQ(folders.size(), 3u);
    EXPECT_EQ(folders[0], "/tmp/brakko-xdg-home");
    EXPECT_EQ(folders[1], "/a/share");
    EXPECT_EQ(folders[2], "/b/share");
    // The environment belongs to the whole process, so later tests would otherwise see these
    // folders.
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_DATA_DIRS");
}

}  // namespace
}  // namespace engine
