/*
 * Starts with the tutorial overlays hidden and then, frame by frame, sets them from touches, the
 * game state and the rotation stick. Awake publishes the instance and adds an action to the run's
 * prepare-start state; the component owns that action and drops it in Detach. ShowControlTutorial
 * and ActiveTutHand let other code show the control hint and switch the hand.
 */
#include "game/ui/tutorial/ui_tutorial.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/ui/touch_controls.h"
#include "game/arena/run_state.h"
#include "game/characters/rotation_joystick.h"
#include "game/match/game_manager.h"
#include "game/match/level_manager.h"
#include "game/ui/ui_controller.h"
#include "game/vocabulary/game_states.h"

namespace brakko {
namespace {

engine::Ref<UITutorial> current;

// Acts on a change alone, so Update can call it each frame without switching an object to the
// state it already has.
void SetShown(const engine::Ref<engine::GameObject>& ref, bool shown) {
    if (engine::GameObject* o = ref.Get(); o != nullptr && o->activeSelf() != shown) {
        o->SetActive(shown);
    }
}

bool IsShown(const engine::Ref<engine::GameObject>& ref) {
    const engine::GameObject* o = ref.Get();
    return o != nullptr && o->activeSelf();
}

}  // namespace

UITutorial* UITutorial::Current() {
    return current.Get();
}

void UITutorial::Awake() {
    // Set before the run is looked up, so Current() finds the overlay even when no game is
    // running.
    current = this;
    SetShown(canvasControl, false);
    SetShown(canvasAttack, false);
    SetShown(tutHand, false);
    RunState* run = RunState::Current();
    if (run == nullptr) {
        engine::LogWarning("UITutorial '" + gameObject().name() +
                           "': no game running; the hints never show");
        return;
    }
    initializer = std::make_unique<PreStartInitializer>(run->States().prepareStartGameState, *this);
    run->States().prepareStartGameState->AddAction(initializer.get());
}

void UITutorial::Detach() {
    initializer.reset();  // leaves its state as it goes
}

void UITutorial::OnDestroy() {
    Detach();
    // Another instance may have taken over since; its entry must survive this one's end.
    if (current.Get() == this) {
        current = nullptr;
    }
}

UITutorial::~UITutorial() {
    if (initializer && RunState::Current() != nullptr) {
        Detach();
    }
}

void UITutorial::ShowControlTutorial() {
    SetShown(canvasControl, true);
}

void UITutorial::ActiveTutHand(bool isActive) {
    SetShown(tutHand, isActive);
}

void UITutorial::Update() {
    GameManager* gm = GameManager::Instance;
    // Without a GameManager the state counts as LOBBY, so playing is false and the stick is not
    // brought up.
    const GameState state =
        gm != nullptr ? gm->GameStateController().CurrentGameState : GameState::LOBBY;
    const bool playing = state == GameState::PRE_START_GAME || state == GameState::IN_GAME;
    engine::Input* input = engine::Input::Current();
    if (input != nullptr && input->anyTouchBegan()) {
        // A touch hides the control hint in whatever state the game is, ahead of the level and
        // state tests below.
        SetShown(canvasControl, false);
        // The stick shows from the first touch of the match (never over the lobby).
        UiController* ui = gm != nullptr ? gm->uiController.Get() : nullptr;
        engine::TouchControls* controls = ui != nullptr ? ui->ObjJoyStick.Get() : nullptr;
        if (playing && controls != nullptr && !controls->visible()) {
            controls->SetVisible(true);
        }
    }
    LevelManager* level = gm != nullptr ? gm->CurrentLevelManager() : nullptr;
    // With no level the attack hint keeps its last state; with a level but outside play it is
    // hidden.
    if (level == nullptr) {
        return;
    }
    if (!playing) {
        SetShown(canvasAttack, false);
        return;
    }
    // With a player the attack hint shows while the rotation stick is held. Before there is one it
    // follows the control hint, so the touch that hides that hint above hides this one in the same
    // frame.
    const bool shown =
        level->Player() != nullptr ? RotationJoystick::isPointerDown : IsShown(canvasControl);
    SetShown(canvasAttack, shown);
}

}  // namespace brakko
