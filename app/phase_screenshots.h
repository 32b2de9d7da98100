// PhaseScreenshots: with --screenshot-screens DIR, one PNG each time what is up has changed and
// settled: the game phase and the screens shown over it (DIR/NN_PHASE_screen.png, numbered in
// order of appearance): the no-connection popup counts as a screen. While a level loads only its
// loading animation is taken (DIR/NN_LOADING.png); nothing is taken while the start screen is up.
// The player's first kill of each level is taken too, a moment after it while its effects show
// (DIR/NN_IN_GAME..._kill.png).
#pragma once

#include <string>

namespace engine {
class RenderSystem;
class World;
}  // namespace engine

namespace brakko {

class PhaseScreenshots {
public:
    static constexpr float kSettleSeconds = 0.6f;      // a screen's tween has ended
    static constexpr float kPlaySettleSeconds = 2.0f;  // play with no screen: the display is in
    static constexpr const char* kLoadingKey = "LOADING";
    static constexpr float kKillDelaySeconds = 0.12f;  // the kill burst has grown

    explicit PhaseScreenshots(std::string folder);

    // After every frame; `now` is the unscaled clock in seconds.
    void AfterFrame(const engine::World& world, float now, engine::RenderSystem& render);

private:
    // "PHASE" or "PHASE_screen+screen"; empty while nothing should be taken.
    static std::string WhatIsUp(const engine::World& world);

    void Save(engine::RenderSystem& render, const std::string& name);

    std::string folder_;
    std::string key_;
    float since_ = 0.0f;
    bool taken_ = false;
    int count_ = 0;
    bool killTaken_ = false;
};

}  // namespace brakko
