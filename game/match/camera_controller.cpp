/*
 * Places the camera for the lobby, the swoop into the player's eye, first-person play and the
 * zoom-out once the level has a result. LateUpdate runs FollowTarget, which picks first or third
 * person; third person then picks the swoop or the zoom-out from the level result and the game
 * state. `state` records the current movement, so that a choice made again every frame starts its
 * tween once. SetTargetFollow must come before SetFollow(true), and lobby setup turns following
 * off so that it does not fight the tween.
 */
#include "game/match/camera_controller.h"

#include "engine/physics/character_controller.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "game/characters/character.h"
#include "game/common/ground_probe.h"
#include "game/common/perspective_camera.h"
#include "game/match/game_manager.h"
#include "game/match/level_manager.h"
#include "game/match/match_screens.h"
#include "game/vocabulary/enum_text.h"

#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>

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

// Ends the stored position tween alone. Turns started with Tween::Rotate are not stored and run
// on.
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
    // Following stays as it was when there is no target.
    if (!target) {
        engine::LogError(
            "isFollow is set to true but there is no target is set! SetTargetFollow must be "
            "called first!");
        return;
    }
    isFollowing = true;
    // Applied at once, so the view does not wait for the next LateUpdate.
    FollowTarget();
    SetGroundHeight();
}

void CameraController::SetupCameraInLobby(LevelManager& levelManager, std::function<void()> done) {
    engine::Transform& t = transform();
    if (Character* player = levelManager.Player()) {
        const float s = player->ScaleRatio();
        // Above and behind the player, in proportion to their size: at a scale of 2 the camera
        // ends 18 up and 30 back. Without a player the previous cameraPosition is used.
        cameraPosition = player->transform().position() + glm::vec3(0.0f, 9.0f * s, -15.0f * s);
    }
    StopStoredMovement();
    // Otherwise LateUpdate could overwrite the position the tween below is setting.
    isFollowing = false;
    const float size = levelManager.MapSize();
    t.SetPosition(glm::vec3(levelManager.MapCenter().x, 2.0f * size, -2.0f * size));
    t.SetEulerAngles(glm::vec3(45.0f, 0.0f, 0.0f));
    moveToPositionTween = engine::Tween::Move(t, cameraPosition, 1.0f);
    if (done) {
        moveToPositionTween.OnComplete(std::move(done));
    }
    // Runs beside the move for the same second, tilting from 45 to 37 degrees; `done` waits on the
    // move.
    engine::Tween::Rotate(t, glm::vec3(37.0f, 0.0f, 0.0f), 1.0f);
}

void CameraController::SetGroundHeight() {
    Character* followed = target.Get();
    if (followed == nullptr) {
        return;
    }
    // Kept for the zoom-out, which sets its height from the ground rather than from the character.
    groundY = ProbeGroundHeight(followed->transform().position(), kGroundProbeDistance);
}

void CameraController::LateUpdate() {
    if (!target) {
        return;
    }
    FollowTarget();
    // Outside the following check, so sound is heard from the target even while the camera is
    // elsewhere, as in the lobby.
    MoveAudioListener();
}

void CameraController::FollowTarget() {
    Character* followed = target.Get();
    if (!isFollowing || followed == nullptr || CurrentLevel() == nullptr) {
        return;
    }
    const PerspectiveCamera* eye = followed->GetPerspectiveCamera();
    // forceThirdPersonCamera wins over the character's own perspective, which turns to first
    // person before the swoop has ended.
    if (eye == nullptr || eye->GetPerspective() == Perspective::ThirdPerson ||
        forceThirdPersonCamera) {
        FollowAsThirdPerson();
    } else {
        FollowAsFirstPerson();
    }
}

void CameraController::FollowAsFirstPerson() {
    // Leaving the moving states here lets a later revive start a new swoop, or a later result a
    // new zoom-out.
    state = CameraState::FirstPerson;
    const engine::Transform& eye = target->GetPerspectiveCamera()->GetCameraTransform();
    transform().SetPositionAndRotation(eye.position(), eye.rotation());
}

void CameraController::FollowAsThirdPerson() {
    LevelManager* level = CurrentLevel();
    // The result is checked first, so a decided level zooms out whatever the game state is.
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
    // Both tests are needed: the routine waits a frame before it sets `state`, and without the
    // second test a call in that gap would start another swoop.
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
    // The player is held still from here until the tween completes, so the eye does not walk away
    // from the curve.
    followed->SetCanMove(false);
    state = CameraState::ThirdPerson_MovingIn;
    // Without this, FollowTarget would jump to the eye as soon as the character turns first
    // person, cutting off the rest of the curve.
    forceThirdPersonCamera = true;
    followed->transform().SetEulerAngles(glm::vec3(0.0f));
    const engine::Transform& eyeTransform = eye->GetCameraTransform();
    engine::Transform& t = transform();
    // A curve over the head that drops into the eye from above, the view held on a point ahead
    // of the player: the camera never passes through the body and the body never fills the
    // middle of the view. It becomes the eye (first person, head hidden) as it reaches the
    // capsule, at the latest after kFirstPersonAfterRealSeconds.
    swoopFrom_ = t.position();
    swoopFromRotation_ = t.rotation();
    const float s = followed->ScaleRatio();
    swoopOver_ = eyeTransform.position() + glm::vec3(0.0f, kSwoopRise * s, 0.0f);
    // Also ends tweens that are not stored, such as the lobby's turn, which would otherwise rotate
    // the camera against SwoopStep.
    engine::Tween::KillTarget(&t);
    moveToPositionTween =
        engine::Tween::Float(0.0f, 1.0f, kMoveToEyeSeconds, [this](float k) { SwoopStep(k); })
            .SetEase(engine::Ease::OutQuart)
            .SetLink(&gameObject())
            .OnComplete([this] {
                forceThirdPersonCamera = false;
                if (Character* c = target.Get()) {
                    c->SetCanMove(true);
                }
                // Control is the player's now: show how to move (on levels that teach it).
                if (MatchScreens* ui = MatchScreens::Current()) {
                    ui->ActiveTutHand(true);
                }
            });
    // The time limit for the change to first person, in case the camera has not reached the
    // capsule by then. If it has, BecomeTheEye finds the change already made.
    engine::Tween::DelayedCall(kFirstPersonAfterRealSeconds, [this] { BecomeTheEye(); })
        .SetUpdate(true)
        .SetLink(&gameObject());
    followed->SetCanMove(false);
}

void CameraController::SwoopStep(float k) {
    Character* followed = target.Get();
    const PerspectiveCamera* eye = followed != nullptr ? followed->GetPerspectiveCamera() : nullptr;
    if (eye == nullptr) {
        return;
    }
    const engine::Transform& eyeTransform = eye->GetCameraTransform();
    const glm::vec3 end = eyeTransform.position();
    const float u = 1.0f - k;
    // A quadratic Bezier curve: k = 0 is the start and k = 1 the eye, while swoopOver_ pulls the
    // path upwards without being touched. At k = 0.5 the weights are 0.25, 0.5 and 0.25. The end
    // is read anew at each step, so the curve still meets an eye that has moved.
    const glm::vec3 p = u * u * swoopFrom_ + 2.0f * u * k * swoopOver_ + k * k * end;
    const glm::vec3 ahead =
        end + eyeTransform.forward() * (kSwoopLookAhead * followed->ScaleRatio());
    const glm::vec3 toAhead = ahead - p;
    // A direction of almost no length gives no usable rotation, so the eye's own is taken.
    const glm::quat look = glm::dot(toAhead, toAhead) > 1e-6f ? engine::LookRotation(toAhead)
                                                              : eyeTransform.rotation();
    // From the lobby's view to the look ahead in the first part, to the eye's own at the end.
    const glm::quat view = glm::slerp(swoopFromRotation_, look, std::min(1.0f, k * 4.0f));
    // The cube keeps the eye's rotation weak until late: its share is 0.125 at k = 0.5 and 1 at
    // the end, so the handover to first person shows no turn.
    transform().SetPositionAndRotation(p, glm::slerp(view, eyeTransform.rotation(), k * k * k));
    if (InsideCapsule(*followed, p)) {
        BecomeTheEye();
    }
}

// Called at every step inside the capsule and once by the timer; the perspective check makes
// repeated calls do nothing.
void CameraController::BecomeTheEye() {
    Character* c = target.Get();
    if (c == nullptr) {
        return;
    }
    const PerspectiveCamera* eye = c->GetPerspectiveCamera();
    if (eye == nullptr || eye->GetPerspective() != Perspective::FirstPerson) {
        c->SetPerspective(Perspective::FirstPerson);
    }
}

// Finds the point of the capsule's inner axis nearest to `point` and compares the distance with
// the radius, widened by the near-plane margin so that the answer turns true just before the
// surface is reached.
bool CameraController::InsideCapsule(const Character& character, const glm::vec3& point) {
    const engine::CharacterController* capsule = character.characterController.Get();
    if (capsule == nullptr) {
        return false;
    }
    const engine::Transform& body = capsule->transform();
    const float scale = body.lossyScale().y;
    const float radius = capsule->radius() * scale + kNearPlaneMargin;
    // Half the length of the axis between the two cap centres: a height of 2 and a radius of 0.5
    // give 0.5. A capsule no taller than its diameter gives 0 and is tested as a sphere, which
    // also keeps the clamp bounds in order.
    const float half = std::max(0.0f, capsule->height() * scale * 0.5f - capsule->radius() * scale);
    const glm::vec3 centre = body.TransformPoint(capsule->center());
    const glm::vec3 up = body.up();
    const float along = std::clamp(glm::dot(point - centre, up), -half, half);
    return glm::distance(point, centre + up * along) < radius;
}

void CameraController::ThirdPersonZoomOut() {
    if (state == CameraState::ThirdPerson_MovingOut) {
        return;
    }
    // Set before the tweens start, so the calls of the following frames return above instead of
    // restarting them. The target is used unchecked because FollowTarget has already tested it.
    state = CameraState::ThirdPerson_MovingOut;
    Character* followed = target.Get();
    const float k = followed->ScaleRatio() * 0.3f;
    glm::vec3 destination = followed->transform().position() + positionOffsetIngame * k;
    // Height counts from the probed ground, so a character in mid-air does not lift the camera's
    // end point.
    destination.y = groundY + positionOffsetIngame.y * k;
    destination.z -= 3.0f;
    engine::Transform& t = transform();
    engine::Tween::Rotate(t, glm::vec3(45.0f, 0.0f, 0.0f), 0.1f);
    // Not stored in moveToPositionTween, so StopStoredMovement does not end this move; the
    // KillTarget call of a later swoop does.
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
