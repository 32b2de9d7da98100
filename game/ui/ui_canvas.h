// UICanvas: the base of every full screen and popup. Show(true/false) keeps `isShow` and the
// object's activity in step, brings a shown screen to the front, and runs one pushed open or
// close callback per show or hide (the most recently pushed first). UICanvasPopup closes when
// its full-screen background is tapped.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <functional>
#include <vector>

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace brakko {

class UICanvas : public engine::Component {
public:
    bool isDestroyWhenClosed = false;
    bool isDisableWhenClosed = true;
    bool isAutoSetSortingLayer = true;
    bool isShow = false;

    bool IsShow() const { return isShow; }
    engine::RectTransform* Rect();

    // `isHideMain` is accepted and ignored: no screen hides the main view.
    virtual void Show(bool _isShown, bool isHideMain = true);
    void OnBackPressed() { Show(false, true); }
    // One-shot callbacks for the next show / hide; an empty callback is ignored.
    void SetActionOpen(std::function<void()> _action);
    void SetActionClose(std::function<void()> _action);

    void Awake() override { OnCreate(); }

protected:
    // The creation hook of the subclasses (wiring buttons); runs on Awake.
    virtual void OnCreate() {}

private:
    engine::Ref<engine::RectTransform> _rect;
    std::vector<std::function<void()>> _actionOpen;
    std::vector<std::function<void()>> _actionClose;
};

class UICanvasPopup : public UICanvas {
public:
    engine::Ref<engine::Button> btnBG;

protected:
    void OnCreate() override;
};

}  // namespace brakko
