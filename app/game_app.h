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
    // Runs the game window until it is closed (or the frame limit); returns the exit code.
    int RunWindowed();
    // One headless frame of 1/60 s with the run's per-frame work (autopilot, match lines);
    // true once the run is over. For benchmarks that time frames one by one.
    bool StepHeadless();
    // StepHeadless in its two halves, for benchmarks that time the game's frame apart from the
    // autopilot: the World's frame, then the run's per-frame work (true once the run is over).
    void FrameHeadless();
    bool AfterHeadlessFrame();

private:
    struct Services;
    // After every frame: watches the game manager's states; true when the run should stop.
    bool AfterFrame(int64_t frame);
    // The one screen size of Input, the UI and the offscreen or headless target (pixels).
    void SetScreenSize(int width, int height);
    // Ends the run: the last screenshot, the summary; returns the exit code.
    int Finish();
    LaunchOptions options_;
    std::string dataFolder_;
    std::string failure_;  // why the run cannot go on; empty while it can
    std::unique_ptr<Services> services_;
};

}  // namespace brakko
