/*
 * Gives each press of the back key to the first open layer that can take it. Update polls Escape
 * and calls OnBack, whose checks run in order of priority and return once a layer has used the
 * press, so one press never closes two layers. Only when no layer is open does the game state
 * decide. The quit popup connects its buttons on creation and releases them on destruction.
 */
#include "game/ui/back_key_handler.h"

#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/selectable.h"
#include "game/match/game_manager.h"
#include "game/ui/lobby/ui_setting.h"
#include "game/ui/lobby/ui_sounds.h"
#include "game/ui/modal_canvases.h"

namespace brakko {

void PopupQuitConfirm::OnCreate() {
    // Keeps each button together with its token, since OnDestroy needs both to unsubscribe. The
    // STAY handler captures `this` and must not outlive the popup. A button that is not set is
    // skipped.
    const auto wire = [this](engine::Ref<engine::Button>& button, auto onClick) {
        if (engine::Button* b = button.Get()) {
            clicks_.push_back({button, b->onClick.Subscribe(onClick)});
        }
    };
    wire(btnQuit, [] {
        PlayButtonSound();
        engine::World::Current().RequestQuit();
    });
    wire(btnStay, [this] {
        PlayButtonSound();
        Show(false);
    });
}

void PopupQuitConfirm::OnDestroy() {
    for (Click& c : clicks_) {
        if (engine::Button* b = c.button.Get()) {
            b->onClick.Unsubscribe(c.token);
        }
    }
    clicks_.clear();
}

void BackKeyHandler::Update() {
    const engine::Input* input = engine::Input::Current();
    if (input != nullptr && input->GetKeyDown(engine::Key::Escape)) {
        OnBack();
    }
}

void BackKeyHandler::OnBack() {
    if (PopupQuitConfirm* quit = quitConfirm.Get(); quit != nullptr && quit->IsShow()) {
        // Closing by key bypasses the STAY button's handler, so the click sound has to be played
        // here.
        PlayButtonSound();
        quit->Show(false);
        return;
    }
    if (PopupDialogCanvas* dialog = PopupDialogCanvas::Instance();
        dialog != nullptr && dialog->isShow()) {
        dialog->Hide();
        return;
    }
    UISetting* setting = settings.Get();
    if (setting != nullptr && setting->IsShow()) {
        if (const UICanvas* page = setting->controlsPage.Get(); page != nullptr && page->IsShow()) {
            setting->ShowControls(false);  // back to the settings' first page
        } else {
            setting->Close();
        }
        return;
    }
    // Looked up after the layers above, so they can still be closed when there is no GameManager.
    GameManager* gm = GameManager::Instance;
    if (gm == nullptr) {
        return;
    }
    switch (gm->GameStateController().CurrentGameState) {
        case GameState::LOBBY:
            if (PopupQuitConfirm* quit = quitConfirm.Get()) {
                PlayButtonSound();
                quit->Show(true);
            }
            break;
        case GameState::END_GAME:
            break;  // the win and lose screens answer with their own buttons
        // Covers every state except LOBBY and END_GAME, so a newly added state opens the settings
        // unless it gets its own case.
        default:
            if (setting != nullptr) {
                setting->Open();
            }
            break;
    }
}

}  // namespace brakko
