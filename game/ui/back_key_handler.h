// BackKeyHandler: what Escape and the phone's back key do on every screen. In a match it opens
// the settings screen, which pauses; pressed again it closes it, which resumes. In the lobby it
// asks before quitting. An open popup (quit question, message box) is closed first, and the
// settings' controls page goes back to their first page.
#pragma once

#include "engine/scene/component.h"
#include "game/ui/ui_canvas.h"

#include "engine/core/event.h"

#include <vector>

namespace engine {
class Button;
}

namespace brakko {

class UISetting;

// "Quit the game?" with QUIT (ends the run) and STAY (closes the question).
class PopupQuitConfirm : public UICanvas {
public:
    engine::Ref<engine::Button> btnQuit;
    engine::Ref<engine::Button> btnStay;

    void OnDestroy() override;

protected:
    void OnCreate() override;

private:
    struct Click {
        engine::Ref<engine::Button> button;
        engine::EventToken token;
    };
    std::vector<Click> clicks_;
};

class BackKeyHandler : public engine::Component {
public:
    engine::Ref<UISetting> settings;
    engine::Ref<PopupQuitConfirm> quitConfirm;

    void Update() override;
    // One press of the back key; public so tests and the autopilot press it as a person would.
    void OnBack();
};

}  // namespace brakko
