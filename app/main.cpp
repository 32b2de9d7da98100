/*
 * Turns the command line into a usage error, the help text, a content check or a game run, and
 * makes the outcome the process exit status.
 */
#include "app/game_app.h"
#include "app/launch_options.h"
#include "app/validate_content.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    brakko::LaunchOptions options;
    if (const auto error = brakko::ParseLaunchOptions(args, options)) {
        std::fprintf(stderr, "brakko: %s\n%s", error->c_str(), brakko::LaunchUsage());
        return 2;
    }
    // Help wins when content validation is also asked for, and neither builds a GameApp.
    if (options.help) {
        std::fputs(brakko::LaunchUsage(), stdout);
        return 0;
    }
    if (options.validateContent) {
        return brakko::RunContentValidation(options);
    }
    brakko::GameApp app(options);
    if (!app.Start()) {
        return 1;
    }
    return options.headless ? app.RunHeadless() : app.RunWindowed();
}
