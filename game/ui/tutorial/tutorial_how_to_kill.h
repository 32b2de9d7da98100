// Tutorial_HowToKill: during play, a hand swipes across the screen under a hint text, showing
// how to turn and strike: it shrinks in while fading in, slides 400 px in 1 s, grows out while
// fading out and jumps back (2.7 s), then waits 2 s and swipes again. Any touch that ended
// since the last swipe began stops the repeats and hides the text (the player has struck);
// leaving play stops them too and hides everything. Its state action lives as long as it does.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "engine/tween/tween.h"
#include "game/vocabulary/fsm.h"

#include <memory>

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace brakko {

class Tutorial_HowToKill : public engine::Component {
public:
    static constexpr float kHandX = 200.0f;  // px either side of the middle
    static constexpr float kBigScale = 3.0f;

    // --- Scene values ---
    engine::Ref<engine::RectTransform> handRectTransform;
    engine::Ref<engine::Image> handImg;
    engine::Ref<engine::GameObject> text;  // the hint text

    class ShowHowToKillAction : public FSMAction {
    public:
        static constexpr float delayFirstTime = 0.2f;  // declared; the first swipe starts at once
        static constexpr float delayEachTime = 2.0f;   // seconds between swipes

        ShowHowToKillAction(FSMState* owner, Tutorial_HowToKill& hint)
            : FSMAction(owner), tutorialHowToKill(&hint) {}
        void OnEnter() override;
        void OnExit() override;
        bool IsRepeating() const { return bool(routine); }

        Tutorial_HowToKill* tutorialHowToKill;
        engine::RoutineHandle routine;
        engine::Sequence sequence;

    private:
        engine::Routine Repeat();
    };

    ShowHowToKillAction* Action() const { return action.get(); }
    // Hand at x = -200, scale 3, white and fully transparent.
    void ResetHand();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    ~Tutorial_HowToKill() override;

private:
    void Detach();

    std::unique_ptr<ShowHowToKillAction> action;
    bool touchEnded_ = false;  // a touch ended since the last swipe began
};

}  // namespace brakko
