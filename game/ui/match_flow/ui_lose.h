// The lose screen: for 10 seconds a ring fills round the revive button, and a watched video
// revives the player where the match stopped; once the ring is full the button goes and a press
// does nothing. Retry gives up the level (a boss fight turns back into a normal level) and
// loads the next one after an interstitial.
#pragma once

#include "engine/scene/routine.h"
#include "engine/tween/tween.h"
#include "game/ui/ui_canvas.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace brakko {

class UiLose : public UICanvas {
public:
    static constexpr float kReviveDelay = 0.2f;

    engine::Ref<engine::Button> btnRetry;
    engine::Ref<engine::Button> btnSkipLevel;   // the revive button
    engine::Ref<engine::Image> imgSkipLevelBg;  // its countdown ring (Filled)

    void Show(bool _isShown, bool isHideMain = true) override;
    void OnClickBtnRevive();
    void OnClickBtnRetry();
    // The revive video was watched (any reward value).
    void OnRewardRevive();
    bool IsReviveOpen() const { return reviveOpen_; }

    void OnDestroy() override { tween.Kill(); }

protected:
    void OnCreate() override;

private:
    engine::Routine ReviveLater();

    engine::TweenHandle tween;
    bool reviveOpen_ = false;
};

}  // namespace brakko
