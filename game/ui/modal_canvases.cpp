/*
 * Raises and drops the two modal panels, with isShow_ recording the wanted state so that a Show()
 * arriving before OnAwake() is not undone by it. The waiting overlay also owns one time-out
 * routine, which Show() restarts and Hide() stops, so an explicit Hide() cancels the time-out
 * action.
 */
#include "game/ui/modal_canvases.h"

#include "engine/scene/game_object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/sound/sound_manager.h"

namespace brakko {
namespace {

void SetPanel(engine::Ref<engine::GameObject>& panel, bool active) {
    if (engine::GameObject* p = panel.Get()) {
        p->SetActive(active);
    }
}

}  // namespace

void WaitingCanvas::OnAwake() {
    if (!isShow_) {
        Hide();
    }
}

void WaitingCanvas::Show(const std::string& txt, std::function<void()> timeoutAction,
                         float timeout) {
    isShow_ = true;
    // An earlier Show() may still be counting; left running, its time-out would hide this newer
    // message too early.
    StopRoutine(timeOutDisposable);
    if (engine::Text* label = text.Get()) {
        label->SetText(txt);
    }
    SetPanel(panel, true);
    timeOutDisposable = StartRoutine(TimeOut(std::move(timeoutAction), timeout));
}

engine::Routine WaitingCanvas::TimeOut(std::function<void()> timeoutAction, float timeout) {
    co_await engine::WaitForSecondsRealtime{timeout};
    // Cleared first because Hide() stops whatever this handle holds, which would be this very
    // routine with its action still to run.
    timeOutDisposable = {};
    Hide();
    if (timeoutAction) {
        timeoutAction();
    }
}

void WaitingCanvas::Hide() {
    SetPanel(panel, false);
    isShow_ = false;
    StopRoutine(timeOutDisposable);
}

void PopupDialogCanvas::OnAwake() {
    if (!isShow_) {
        SetPanel(panel, false);
    }
    if (engine::Button* close = btnClose.Get()) {
        close->onClick.Subscribe([this] { Hide(); });
    }
}

void PopupDialogCanvas::Show(const std::string& txt) {
    isShow_ = true;
    if (engine::Text* label = text.Get()) {
        label->SetText(txt);
    }
    SetPanel(panel, true);
}

void PopupDialogCanvas::Hide() {
    SetPanel(panel, false);
    isShow_ = false;
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySoundButton();
    }
}

}  // namespace brakko
