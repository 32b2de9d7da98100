#include "game/ui/ui_controller.h"

#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/touch_controls.h"
#include "game/weapons/player_attack_trigger.h"

namespace brakko {

void UiController::Init() {
    if (engine::TouchControls* controls = ObjJoyStick.Get()) {
        controls->SetVisible(false);
        if (!attackToken_) {
            attackToken_ =
                controls->onAttack.Subscribe([] { PlayerAttackTrigger::RequestAttack(); });
        }
    }
    if (engine::GameObject* crosshair = canvasCrosshair.Get()) {
        crosshair->SetActive(false);
    }
}

void UiController::OnDestroy() {
    if (engine::TouchControls* controls = ObjJoyStick.Get()) {
        controls->onAttack.Unsubscribe(attackToken_);
    }
}

void UiController::ActiveAtkCanvas(bool isActive) {
    if (engine::TouchControls* controls = ObjJoyStick.Get()) {
        controls->SetVisible(isActive);
    }
    engine::GameObject* crosshair = canvasCrosshair.Get();
    if (crosshair == nullptr) {
        return;
    }
    engine::Transform& t = crosshair->transform();
    engine::Tween::KillTarget(&t, false);
    if (isActive) {
        crosshair->SetActive(true);
        t.SetLocalScale(glm::vec3(0.0f));
        engine::Tween::Scale(t, glm::vec3(1.0f), 0.5f).SetEase(engine::Ease::OutQuad);
    } else {
        crosshair->SetActive(false);
        engine::Tween::Scale(t, glm::vec3(0.0f), 0.5f).SetEase(engine::Ease::OutQuad);
    }
}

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
