#include "game/ui/ui_controller.h"

#include "engine/scene/game_object.h"

namespace brakko {

void UiController::OpenLoading(bool isLoading) {
    if (engine::GameObject* loading = Loading.Get()) {
        loading->SetActive(isLoading);
    }
}

void UiController::ActivePopupNotiNoInternet(bool isActive) {
    engine::GameObject* popup = PopupNotiNoInternet.Get();
    if (popup != nullptr && popup->activeSelf() != isActive) {
        popup->SetActive(isActive);
    }
}

}  // namespace brakko
