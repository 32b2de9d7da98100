// LaunchOptions: what the brakko command line asks for. Parsing never exits the process; it
// reports an error text for the caller to print with the usage.
#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brakko {

struct LaunchOptions {
    bool headless = false;
    bool autoplay = false;
    bool validateContent = false;
    bool help = false;
    std::optional<int64_t> frames;  // run this many frames, then quit
    std::optional<int> matches;     // with autoplay: quit after this many matches
    std::optional<int> level;       // start on this normal level (rewrites the saved record)
    int fps = 60;                   // the window's frame rate: 30 or 60
    uint64_t seed = 0;
    bool seedGiven = false;
    std::string dataDir;             // empty: the default data folder
    std::string screenshot;          // PNG path written when the run ends
    std::string contentDir;          // empty: the content folder next to the build
    std::string screenshotScreens;   // folder: one PNG each time a game phase has settled
    std::string screenshotMoments;   // folder: the player's view of notable moments (autoplay)
    std::string screenshotEffects;   // folder: PNGs of the feedback effects as they show
    bool reportButtons = false;      // print the clickable buttons whenever they change
    std::optional<glm::ivec2> size;  // the window's (or offscreen image's) first size, pixels
    bool offline = false;            // the network reads as unreachable, whatever the device says
};

// Returns an error text, or nothing when the arguments were understood.
std::optional<std::string> ParseLaunchOptions(const std::vector<std::string>& args,
                                              LaunchOptions& out);
const char* LaunchUsage();

}  // namespace brakko
