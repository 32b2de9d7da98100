// The boss-fight offer after a win: shows the next boss in turn and plays it for a video; no
// thanks goes on to the next normal level after an interstitial. The offered boss level is
// kept in the level record so the next offer moves on to the other boss.
#pragma once

#include "engine/scene/routine.h"
#include "game/ui/ui_canvas.h"

#include <vector>

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace brakko {

class PopupBossFight : public UICanvas {
public:
    static constexpr float kLoadDelay = 0.2f;

    engine::Ref<engine::Button> btnPlay;
    engine::Ref<engine::Button> btnNoThanks;
    // One picture per boss level, in build order from GameManager::lvlBossStartIndex.
    std::vector<engine::Ref<engine::GameObject>> listObjBossFight;

    void Show(bool _isShown, bool isHideMain = true) override;
    void OnClickPlay();
    void OnClickNoThanks();
    // The boss video was watched (any reward value).
    void OnRewardPlay();

protected:
    void OnCreate() override;

private:
    engine::Routine LoadBossLater();
};

}  // namespace brakko
