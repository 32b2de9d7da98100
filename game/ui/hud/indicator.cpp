/*
 * Pops a marker in by scaling it from zero, turns it along the line to the camera every frame and
 * switches its object off when time runs out. Enabling the object starts the pop and the clock
 * that Update checks against duration. ShowFor swaps that clock for a tween sequence, which then
 * decides when the marker goes.
 */
#include "game/ui/hud/indicator.h"

#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/match/camera_controller.h"
#include "game/match/game_manager.h"

namespace brakko {

void Indicator::PlayAppear() {
    // A pop still running would go on writing the scale against the new one, so it ends first.
    appear_.Kill();
    transform().SetLocalScale(glm::vec3(0.0f));
    appear_ =
        engine::Tween::Scale(transform(), 1.0f, kAppearSeconds).SetEase(engine::Ease::OutBack);
}

void Indicator::OnEnable() {
    PlayAppear();
    timeStart = engine::Time::time();
}

void Indicator::OnDisable() {
    appear_.Kill();
}

void Indicator::Update() {
    if (mainCamera.Get() == nullptr && GameManager::Instance != nullptr) {
        if (CameraController* controller = GameManager::Instance->mainCamera.Get()) {
            mainCamera = controller->GetCamera();
        }
    }
    if (engine::Camera* cam = mainCamera.Get()) {
        transform().SetForward(cam->transform().position() - transform().position());
    }
    if (timeStart >= 0.0f && engine::Time::time() - timeStart >= duration) {
        gameObject().SetActive(false);
    }
}

void Indicator::ShowFor(float /*time*/) {
    if (gameObject().activeSelf()) {
        gameObject().SetActive(false);
    }
    // Switching off and on makes OnEnable run even if the marker was already showing. OnEnable
    // also sets timeStart, so it is cleared only afterwards; otherwise Update would hide the
    // marker at the default 2 s, before the sequence ends at 3 * 1.167 = 3.501 s.
    gameObject().SetActive(true);
    timeStart = -1.0f;
    replays_.Kill();
    replays_ = engine::Tween::NewSequence();
    replays_.AppendInterval(kReplaySeconds)
        .AppendCallback([this] { PlayAppear(); })
        .AppendInterval(kReplaySeconds)
        .AppendCallback([this] { PlayAppear(); })
        .AppendInterval(kReplaySeconds)
        .AppendCallback([this] {
            PlayAppear();
            gameObject().SetActive(false);
        });
    replays_.SetLink(&gameObject());
}

}  // namespace brakko
