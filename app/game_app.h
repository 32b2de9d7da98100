// GameApp: assembles one run of Brakko: data folder, logs, preference store, the World with its
// systems, the content database with every registered type, and the main scene; then runs
// frames until asked to stop. One GameApp per process.
#pragma once

#include "app/launch_options.h"

#include <memory>
#include <string>

namespace brakko {

class GameApp {
public:
    explicit GameApp(LaunchOptions options);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // Sets everything up; false (after printing why) when the run cannot start.
    bool Start();
    // Runs headless frames of a fixed 1/60 s until the frame limit; returns the exit code.
    int RunHeadless();

private:
    struct Services;
    LaunchOptions options_;
    std::string dataFolder_;
    std::unique_ptr<Services> services_;
};

}  // namespace brakko
