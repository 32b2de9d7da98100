// PhaseScreenshots: with --screenshot-screens DIR, one PNG of the game each time a phase has
// settled (its screen tweened in): DIR/NN_STATE.png, numbered in order of appearance.
#pragma once

#include "game/match/enums.h"

#include <optional>
#include <string>

namespace engine {
class RenderSystem;
}

namespace brakko {

class PhaseScreenshots {
public:
    explicit PhaseScreenshots(std::string folder);

    // `state` is the game state after this frame; `now` the unscaled clock in seconds.
    void AfterFrame(GameState state, float now, engine::RenderSystem& render);

private:
    static float SettleSeconds(GameState state);

    std::string folder_;
    std::optional<GameState> state_;
    float since_ = 0.0f;
    bool taken_ = false;
    int count_ = 0;
};

}  // namespace brakko
