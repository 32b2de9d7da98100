// The two modal overlays every screen may raise: WaitingCanvas (a busy overlay that hides
// itself after its time-out) and PopupDialogCanvas (a one-line message box with a close
// button). Each is a single instance; it sits on an always-active object and shows or hides
// its `panel` child, so Instance() finds it while hidden.
#pragma once

#include "game/common/singleton.h"

#include "engine/scene/object.h"
#include "engine/scene/routine.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace brakko {

class WaitingCanvas : public Singleton<WaitingCanvas> {
public:
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> text;

    bool isShow() const { return isShow_; }
    // Shows `txt`; after `timeout` seconds hides and then runs `timeoutAction` (if any).
    void Show(const std::string& txt, std::function<void()> timeoutAction, float timeout);
    void Hide();

    void OnAwake() override;

private:
    engine::Routine TimeOut(std::function<void()> timeoutAction, float timeout);

    bool isShow_ = false;
    engine::RoutineHandle timeOutDisposable;
};

class PopupDialogCanvas : public Singleton<PopupDialogCanvas> {
public:
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Button> btnClose;

    bool isShow() const { return isShow_; }
    void Show(const std::string& txt);
    void Hide();

    void OnAwake() override;

private:
    bool isShow_ = false;
};

}  // namespace brakko
