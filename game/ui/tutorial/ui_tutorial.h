// UITutorial: the first match's control hints. From the countdown on, the movement hint shows
// until the first touch; the attack hint ("release to strike") shows only during the countdown
// and play, while the look pad is held (or, with no player, exactly while the movement hint
// shows). It also holds the hand that traces the movement stick (TutHand), which the match
// shows through UiController::ActiveTutHand. Its state action lives as long as it does.
#pragma once

#include "engine/scene/component.h"
#include "game/vocabulary/fsm.h"

#include <memory>

namespace brakko {

class UITutorial : public engine::Component {
public:
    // --- Scene values ---
    engine::Ref<engine::GameObject> canvasControl;  // the movement hint
    engine::Ref<engine::GameObject> canvasAttack;   // the attack hint
    engine::Ref<engine::GameObject> tutHand;        // [opt] the hand tracing the stick

    // Entering the countdown shows the movement hint.
    class PreStartInitializer : public FSMAction {
    public:
        PreStartInitializer(FSMState* owner, UITutorial& tutorial)
            : FSMAction(owner), uiTutorial(&tutorial) {}
        void OnEnter() override { uiTutorial->ShowControlTutorial(); }
        UITutorial* uiTutorial;
    };

    // The overlay of the open level, or null.
    static UITutorial* Current();

    void ShowControlTutorial();
    // Shows or hides the stick-tracing hand.
    void ActiveTutHand(bool isActive);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    ~UITutorial() override;

private:
    void Detach();
    std::unique_ptr<PreStartInitializer> initializer;
};

}  // namespace brakko
