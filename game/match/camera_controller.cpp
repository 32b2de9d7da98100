#include "game/match/camera_controller.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "game/characters/character.h"
#include "game/common/ground_probe.h"
#include "game/common/perspective_camera.h"
#include "game/match/game_manager.h"
#include "game/match/level_manager.h"
#include "game/vocabulary/enum_text.h"

#include <string>

namespace brakko {
namespace {

LevelManager* CurrentLevel() {
    GameManager* gm = GameManager::Instance;
    return gm != nullptr ? gm->CurrentLevelManager() : nullptr;
}

}  // namespace

engine::Camera* CameraController::GetCamera() const {
    return camera.Get();
}
Character* CameraController::Target() const {
    return target.Get();
}

void CameraController::Awake() {
    camera = GetComponent<engine::Camera>();
}

void CameraController::StopStoredMovement() {
    moveToPositionTween.Kill();
    moveToPositionTween = {};
}

void CameraController::SetTargetFollow(Character* character) {
    target = character;
    StopStoredMovement();
}

void CameraController::RunAnimationWhenPlay() {
    StopStoredMovement();
    SetFollow(true);
}

void CameraController::SetFollow(bool on) {
    if (!on) {
        isFollowing = false;
        return;
    }
    if (!target) {
        engine::LogError(
            "isFollow is set to true but there is no target is set! SetTargetFollow must be "
            "called first!");
        return;
    }
    isFollowing = true;
    FollowTarget();
    SetGroundHeight();
}

void CameraController::SetupCameraInLobby(LevelManager& levelManager, std::function<void()> done) {
    engine::Transform& t = transform();
    if (Character* player = levelManager.Player()) {
        const float s = player->ScaleRatio();
        cameraPosition = player->transform().position() + glm::vec3(0.0f, 9.0f * s, -15.0f * s);
    }
    StopStoredMovement();
    isFollowing = false;
    const float size = levelManager.MapSize();
    t.SetPosition(glm::vec3(levelManager.MapCenter().x, 2.0f * size, -2.0f * size));
    t.SetEulerAngles(glm::vec3(45.0f, 0.0f, 0.0f));
    moveToPositionTween = engine::Tween::Move(t, cameraPosition, 1.0f);
    if (done) {
        moveToPositionTween.OnComplete(std::move(done));
    }
    engine::Tween::Rotate(t, glm::vec3(37.0f, 0.0f, 0.0f), 1.0f);
}

void CameraController::SetGroundHeight() {
    Character* followed = target.Get();
    if (followed == nullptr) {
        return;
    }
    groundY = ProbeGroundHeight(followed->transform().position(), kGroundProbeDistance);
}

void CameraController::LateUpdate() {
    if (!target) {
        return;
    }
    FollowTarget();
    MoveAudioListener();
}

void CameraController::FollowTarget() {
    Character* followed = target.Get();
    if (!isFollowing || followed == nullptr || CurrentLevel() == nullptr) {
        return;
    }
    const PerspectiveCamera* eye = followed->GetPerspectiveCamera();
    if (eye == nullptr || eye->GetPerspective() == Perspective::ThirdPerson ||
        forceThirdPersonCamera) {
        FollowAsThirdPerson();
    } else {
        FollowAsFirstPerson();
    }
}

void CameraController::FollowAsFirstPerson() {
    state = CameraState::FirstPerson;
    const engine::Transform& eye = target->GetPerspectiveCamera()->GetCameraTransform();
    transform().SetPositionAndRotation(eye.position(), eye.rotation());
}

void CameraController::FollowAsThirdPerson() {
    LevelManager* level = CurrentLevel();
    if (level != nullptr && level->Result != LevelResult::NotDecided) {
        ThirdPersonZoomOut();
        return;
    }
    const GameState game = GameManager::Instance->GameStateController().CurrentGameState;
    if (game == GameState::PRE_START_GAME || game == GameState::REVIVE) {
        ThirdPersonQuickZoomIn();
        return;
    }
    engine::LogError(std::string("Something's not right\n") + ToString(game));
}

void CameraController::ThirdPersonQuickZoomIn() {
    if (state == CameraState::ThirdPerson_MovingIn || IsRoutineRunning(swoop_)) {
        return;
    }
    swoop_ = StartRoutine(SwoopIn());
}

engine::Routine CameraController::SwoopIn() {
    co_await engine::NextFrame{};
    Character* followed = target.Get();
    PerspectiveCamera* eye = followed != nullptr ? followed->GetPerspectiveCamera() : nullptr;
    if (eye == nullptr) {
        co_return;
    }
    followed->SetCanMove(false);
    state = CameraState::ThirdPerson_MovingIn;
    forceThirdPersonCamera = true;
    followed->transform().SetEulerAngles(glm::vec3(0.0f));
    const engine::Transform& eyeTransform = eye->GetCameraTransform();
    const glm::vec3 eyePoint = eyeTransform.position();
    engine::Transform& t = transform();
    engine::Tween::LookAt(t, eyePoint, kLookAtEyeSeconds);
    engine::Tween::Rotate(t, eyeTransform.eulerAngles(), kTurnToEyeSeconds)
        .SetDelay(kTurnToEyeDelay)
        .SetEase(engine::Ease::OutQuad);
    moveToPositionTween = engine::Tween::Move(t, eyePoint, kMoveToEyeSeconds)
                              .SetEase(engine::Ease::OutQuart)
                              .OnComplete([this] {
                                  forceThirdPersonCamera = false;
                                  if (Character* c = target.Get()) {
                                      c->SetCanMove(true);
                                  }
                                  // TODO(ui): the tutorial hand is shown here once the
                                  // tutorial overlays exist.
                              });
    engine::Tween::DelayedCall(kFirstPersonAfterRealSeconds, [this] {
        if (Character* c = target.Get()) {
            c->SetPerspective(Perspective::FirstPerson);
        }
    }).SetUpdate(true);
    followed->SetCanMove(false);
}

void CameraController::ThirdPersonZoomOut() {
    if (state == CameraState::ThirdPerson_MovingOut) {
        return;
    }
    state = CameraState::ThirdPerson_MovingOut;
    Character* followed = target.Get();
    const float k = followed->ScaleRatio() * 0.3f;
    glm::vec3 destination = followed->transform().position() + positionOffsetIngame * k;
    destination.y = groundY + positionOffsetIngame.y * k;
    destination.z -= 3.0f;
    engine::Transform& t = transform();
    engine::Tween::Rotate(t, glm::vec3(45.0f, 0.0f, 0.0f), 0.1f);
    engine::Tween::Move(t, destination, 1.0f).SetEase(engine::Ease::OutQuint);
}

void CameraController::MoveAudioListener() {
    engine::AudioListener* listener = audioListener.Get();
    Character* followed = target.Get();
    if (listener != nullptr && followed != nullptr) {
        listener->transform().SetPosition(followed->transform().position());
    }
}

}  // namespace brakko
