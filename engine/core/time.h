// Time: the clocks of the frame loop, read by everyone, advanced only by the World.
// Game time is scaled by timeScale (0 freezes it); unscaled time follows the frame duration
// alone. The physics step is fixed at fixedDeltaTime (0.02 s) of game time.
#pragma once

#include <cstdint>

namespace engine {

// The clocks' values; written by the World only.
struct TimeState {
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    float maximumDeltaTime = 1.0f / 3.0f;
    int64_t frameCount = 0;
    bool inFixedStep = false;
};

class Time {
public:
    static float time() { return float(s_.time); }
    static double timeAsDouble() { return s_.time; }
    static float deltaTime() { return s_.inFixedStep ? s_.fixedDeltaTime : s_.deltaTime; }
    static float unscaledTime() { return float(s_.unscaledTime); }
    static double unscaledTimeAsDouble() { return s_.unscaledTime; }
    static float unscaledDeltaTime() { return s_.unscaledDeltaTime; }
    static float fixedDeltaTime() { return s_.fixedDeltaTime; }
    static float fixedTime() { return float(s_.fixedTime); }
    static float timeScale() { return s_.timeScale; }
    // Negative or non-finite scales are refused and leave the scale as it was.
    static void SetTimeScale(float scale);
    static int64_t frameCount() { return s_.frameCount; }
    // Seconds of real time since the World started (the same as unscaled time here).
    static float realtimeSinceStartup() { return float(s_.unscaledTime); }
    // The longest game-time step one frame may take, so a stall cannot spiral.
    static float maximumDeltaTime() { return s_.maximumDeltaTime; }

    using State = TimeState;
    static State& MutableState() { return s_; }
    static void Reset() { s_ = State{}; }

private:
    static TimeState s_;
};

}  // namespace engine
