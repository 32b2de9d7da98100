/*
 * Hangs an action on the run's in-game state: entering the state builds one swipe as a paused
 * sequence and starts a routine that replays it, and leaving stops both. Update merely notes ended
 * touches in touchEnded_; the routine reads that flag between swipes and ends the hint. The
 * component owns the action, while the state holds a plain pointer to it.
 */
#include "game/ui/tutorial/tutorial_how_to_kill.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/arena/run_state.h"
#include "game/vocabulary/game_states.h"

namespace brakko {
namespace {
// The four stages follow one another: 0.7 + 0.3 + 1.0 + 0.7 = 2.7 s a swipe.
constexpr float kInSeconds = 0.7f;
constexpr float kPauseSeconds = 0.3f;
constexpr float kSlideSeconds = 1.0f;
constexpr float kOutSeconds = 0.7f;
}  // namespace

void Tutorial_HowToKill::Awake() {
    RunState* run = RunState::Current();
    // With no run there is no state to join: the action stays null, and Detach does nothing.
    if (run == nullptr) {
        engine::LogWarning("Tutorial_HowToKill '" + gameObject().name() +
                           "': no game running; the hint never shows");
        return;
    }
    action = std::make_unique<ShowHowToKillAction>(run->States().inGameState, *this);
    run->States().inGameState->AddAction(action.get());
    if (engine::GameObject* hint = text.Get()) {
        hint->SetActive(false);
    }
    ResetHand();
}

// May be called twice: the first call empties the pointer, so the destructor finds nothing left to
// do after OnDestroy.
void Tutorial_HowToKill::Detach() {
    if (action) {
        action->sequence.Kill();
        action.reset();  // leaves its state as it goes
    }
}

void Tutorial_HowToKill::OnDestroy() {
    Detach();
}

Tutorial_HowToKill::~Tutorial_HowToKill() {
    if (action && RunState::Current() != nullptr) {
        Detach();
    }
}

void Tutorial_HowToKill::ResetHand() {
    if (engine::RectTransform* hand = handRectTransform.Get()) {
        hand->anchoredPosition.x = -kHandX;
        hand->transform().SetLocalScale(glm::vec3(kBigScale));
    }
    if (engine::Image* img = handImg.Get()) {
        img->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
    }
}

// An ended touch is an event of the moment, while the routine looks seconds apart, so the flag
// holds it until the next OnEnter.
void Tutorial_HowToKill::Update() {
    if (engine::Input* input = engine::Input::Current();
        input != nullptr && input->anyTouchEnded()) {
        touchEnded_ = true;
    }
}

void Tutorial_HowToKill::ShowHowToKillAction::OnEnter() {
    Tutorial_HowToKill& hint = *tutorialHowToKill;
    hint.ResetHand();
    if (engine::GameObject* label = hint.text.Get()) {
        label->SetActive(true);
    }
    engine::RectTransform* hand = hint.handRectTransform.Get();
    engine::Image* img = hint.handImg.Get();
    // The sequence is built anew on each entry, so one left from an earlier entry is dropped
    // first.
    sequence.Kill();
    if (hand != nullptr && img != nullptr) {
        const auto scale = [hand](float s) { hand->transform().SetLocalScale(glm::vec3(s)); };
        const auto alpha = [img](float a) { img->color.w = a; };
        const auto x = [hand](float v) { hand->anchoredPosition.x = v; };
        sequence = engine::Tween::NewSequence();
        // Append starts a step after the previous ones, Join runs it alongside the last: scale and
        // alpha change together at both ends, and the slide has the middle to itself.
        sequence
            .Append(engine::Tween::Float(kBigScale, 1.0f, kInSeconds, scale)
                        .SetEase(engine::Ease::InCubic))
            .Join(
                engine::Tween::Float(0.0f, 1.0f, kInSeconds, alpha).SetEase(engine::Ease::InCubic))
            .AppendInterval(kPauseSeconds)
            .Append(engine::Tween::Float(-kHandX, kHandX, kSlideSeconds, x)
                        .SetEase(engine::Ease::InOutQuad))
            .Append(engine::Tween::Float(1.0f, kBigScale, kOutSeconds, scale)
                        .SetEase(engine::Ease::OutCubic))
            .Join(engine::Tween::Float(1.0f, 0.0f, kOutSeconds, alpha)
                      .SetEase(engine::Ease::OutCubic))
            .AppendCallback([hand] { hand->anchoredPosition.x = -kHandX; });
        // Kept after it completes so that Repeat can restart it, and paused so that it does not
        // play before Repeat does so.
        sequence.SetAutoKill(false).SetLink(&hint.gameObject());
        sequence.Pause();
    }
    // Cleared before the routine starts, since Repeat tests it before the first swipe and a touch
    // from before play would end the hint at once.
    hint.touchEnded_ = false;
    hint.StopRoutine(routine);
    routine = hint.StartRoutine(Repeat());
}

engine::Routine Tutorial_HowToKill::ShowHowToKillAction::Repeat() {
    Tutorial_HowToKill& hint = *tutorialHowToKill;
    for (;;) {
        // Tested between swipes alone: a touch during one lets it play out, and the text goes at
        // the next pass, up to 4.7 s later.
        if (hint.touchEnded_) {
            // The player has struck: the hint has done its job.
            if (engine::GameObject* label = hint.text.Get()) {
                label->SetActive(false);
            }
            // Emptying the handle makes IsRepeating false once the routine has ended by itself.
            routine = {};
            co_return;
        }
        // The wait covers the swipe as well as the pause, 2.7 + 2 = 4.7 s, because Restart does
        // not wait for the sequence to finish.
        const float wait = sequence.Duration() + delayEachTime;
        sequence.Restart();
        co_await engine::WaitForSeconds{wait};
    }
}

void Tutorial_HowToKill::ShowHowToKillAction::OnExit() {
    Tutorial_HowToKill& hint = *tutorialHowToKill;
    hint.StopRoutine(routine);
    // Killed before ResetHand, or a running tween could move the hand again after it.
    sequence.Kill();
    if (engine::GameObject* label = hint.text.Get()) {
        label->SetActive(false);
    }
    hint.ResetHand();
}

}  // namespace brakko
