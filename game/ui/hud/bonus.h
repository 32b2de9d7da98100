// Bonus: a one-tap booster button at the right edge, offered before the match. It slides in
// on entering the pre-start and revive states and out on entering the end of the match. Each
// kind is free until used once (a stored flag); after that a rewarded video pays for it, and
// the video badge shows. Applying always spends the free use and slides the button out.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "game/match/state_action_slot.h"
#include "game/vocabulary/fsm.h"

#include <memory>

namespace engine {
class Button;
class GameObject;
class RectTransform;
}  // namespace engine

namespace brakko {

class Bonus;

class BonusPreStart : public FSMAction {
public:
    BonusPreStart(FSMState* owner, Bonus& b) : FSMAction(owner), bonus(&b) {}
    void OnEnter() override;
    Bonus* bonus;
};

class BonusEndGame : public FSMAction {
public:
    BonusEndGame(FSMState* owner, Bonus& b) : FSMAction(owner), bonus(&b) {}
    void OnEnter() override;
    Bonus* bonus;
};

class Bonus : public engine::Component {
public:
    static constexpr float kSlideSeconds = 0.3f;
    static constexpr const char* kPlacement = "video_reward_booster";

    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> objIcon;  // the video badge
    engine::Ref<engine::RectTransform> rectTransform;

    virtual bool IsFree() const { return false; }
    virtual void OnStart() { Show(); }
    virtual void OnEnd() { Hide(); }
    virtual void Apply() = 0;

    // Slides in (back-out ease); the badge shows unless the bonus is free.
    void Show();
    // Slides out past the right edge (back-in ease).
    void Hide();
    void OnClickBtn();

    // On first activation, so a booster switched on while the pre-start state is being entered
    // still takes part in that entry.
    void Awake() override;
    void OnDestroy() override;

protected:
    // The free use is spent for good; then the button slides out.
    void Spend(const char* flagKey);
    static bool IsFlagFree(const char* flagKey);

private:
    float Width();

    std::unique_ptr<BonusPreStart> preStartAction_;
    std::unique_ptr<BonusPreStart> reviveAction_;
    std::unique_ptr<BonusEndGame> endGameAction_;
    StateActionSlot preStartSlot_;
    StateActionSlot reviveSlot_;
    StateActionSlot endGameSlot_;
    engine::EventToken clickToken_;
};

}  // namespace brakko
