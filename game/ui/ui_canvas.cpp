/*
 * Show compares the request with `isShow`, flips the flag, then switches the object and runs at
 * most one waiting callback.
 */
#include "game/ui/ui_canvas.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace brakko {

engine::RectTransform* UICanvas::Rect() {
    if (_rect.Get() == nullptr) {
        _rect = GetComponent<engine::RectTransform>();
    }
    return _rect.Get();
}

void UICanvas::Show(bool _isShown, bool /*isHideMain*/) {
    // A repeated request runs no callback and leaves them waiting; a repeated show can still bring
    // the screen to the front.
    if (_isShown == isShow) {
        if (isShow && isAutoSetSortingLayer) {
            transform().SetAsLastSibling();
        }
        return;
    }
    isShow = _isShown;
    if (isShow) {
        if (isAutoSetSortingLayer) {
            transform().SetAsLastSibling();
        }
        gameObject().SetActive(true);
        if (!_actionOpen.empty()) {
            // Moved out and popped before the call, so a callback that pushes another one does not
            // disturb the entry being run.
            std::function<void()> action = std::move(_actionOpen.back());
            _actionOpen.pop_back();
            action();
        }
        return;
    }
    if (!_actionClose.empty()) {
        std::function<void()> action = std::move(_actionClose.back());
        _actionClose.pop_back();
        action();
    }
    // Destroying needs `isDisableWhenClosed` off and `isDestroyWhenClosed` on; the other three
    // combinations only deactivate, so the screen can be shown again.
    if (isDisableWhenClosed || !isDestroyWhenClosed) {
        gameObject().SetActive(false);
    } else {
        engine::World::Current().Destroy(&gameObject());
    }
}

void UICanvas::SetActionOpen(std::function<void()> _action) {
    if (_action) {
        _actionOpen.push_back(std::move(_action));
    }
}

void UICanvas::SetActionClose(std::function<void()> _action) {
    if (_action) {
        _actionClose.push_back(std::move(_action));
    }
}

void UICanvasPopup::OnCreate() {
    if (engine::Button* bg = btnBG.Get()) {
        bg->onClick.Subscribe([this] { Show(false, true); });
    }
}

}  // namespace brakko
