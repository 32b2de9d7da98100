// The power-up offer shown instead of the role offer after enough refusals: a video for a
// bigger player (x2 scale) or for the speed-up bonus of this match, or no-thanks. Every way out
// moves to SHOW_ROLE without a forced role; nothing happens while a level is loading.
#pragma once

#include "game/ui/ui_canvas.h"

namespace engine {
class Button;
}

namespace brakko {

class PopupChoosePowerup : public UICanvas {
public:
    static constexpr float kScaleUpRatio = 0.5f;

    engine::Ref<engine::Button> btnX2Scale;
    engine::Ref<engine::Button> btnSpeedup;
    engine::Ref<engine::Button> btnNoThanks;

    void OnClickX2Scale();
    void OnClickSpeedup();
    void OnClickNoThanks();
    // The grants of the two videos (any reward value).
    void OnRewardX2Scale();
    void OnRewardSpeedup();

protected:
    void OnCreate() override;
};

}  // namespace brakko
