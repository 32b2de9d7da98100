// UiController: opens and closes every screen and popup; the only way phases reach the UI.
// TODO(screens): only the loading overlay, the no-network popup and the lobby's show/hide
// exist so far; the screens arrive with the screens feature.
#pragma once

#include "engine/scene/component.h"

namespace brakko {

class UiMainLobby : public engine::Component {
public:
    void ActiveMainLobby() { gameObject().SetActive(true); }
    void Show(bool isShow, bool /*isAnimation*/) { gameObject().SetActive(isShow); }
};

class UiController : public engine::Component {
public:
    engine::Ref<UiMainLobby> uiMainLobby;
    engine::Ref<engine::GameObject> Loading;
    engine::Ref<engine::GameObject> PopupNotiNoInternet;

    void Init() {}
    void OpenLoading(bool isLoading);
    // Changes the popup only when it differs from its current state.
    void ActivePopupNotiNoInternet(bool isActive);
};

}  // namespace brakko
