/*
 * Turns stick and look pad input into the player's motion, one Move per tick. The stick gives a
 * velocity relative to the body's facing, the controller carries it out, and only then does the
 * pad turn the body and camera, so a turn affects the walking direction from the next tick. The
 * tilt lives in rotationY, which Rotate and LookToward share.
 */
#include "game/characters/manual_mover.h"

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/nav/nav_mesh_obstacle.h"
#include "engine/physics/character_controller.h"
#include "game/characters/character.h"
#include "game/characters/rotation_joystick.h"
#include "game/common/perspective_camera.h"
#include "game/sound/sound_manager.h"
#include "game/vocabulary/constants.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>

namespace brakko {

ManualMover::ManualMover(Character& character)
    : MoveBehaviour(character),
      transform(character.transform()),
      cameraTransform(character.GetPerspectiveCamera() != nullptr
                          ? &character.GetPerspectiveCamera()->GetCameraTransform()
                          : nullptr) {
    engine::GameObject& object = character.gameObject();
    auto* obstacle = object.GetComponent<engine::NavMeshObstacle>();
    if (obstacle == nullptr) {
        obstacle = object.AddComponent<engine::NavMeshObstacle>();
    }
    obstacle->shape = engine::NavObstacleShape::Capsule;
    obstacle->radius = kObstacleRadius;
    if (obstacle->isActiveAndEnabled()) {
        // The shape is taken when the obstacle is enabled.
        obstacle->SetEnabled(false);
        obstacle->SetEnabled(true);
    }
    if (RotationJoystick* pad = RotationJoystick::Instance) {
        pad_ = pad;
        // The handler captures this, so it must be removed before the object goes; the destructor
        // does so through Clear.
        padToken_ = pad->PointerUp.Subscribe([this] { InvokePlayerAttack(); });
    }
}

ManualMover::~ManualMover() {
    Clear();
}

// Can be called repeatedly: once pad_ is reset, a later call, such as the destructor's, finds no
// pad and unsubscribes nothing.
void ManualMover::Clear() {
    if (RotationJoystick* pad = pad_.Get()) {
        pad->PointerUp.Unsubscribe(padToken_);
    }
    padToken_ = {};
    pad_.Reset();
}

void ManualMover::InvokePlayerAttack() {
    character.Attack();
}

glm::vec3 ManualMover::GetNextPosition() {
    glm::vec2 axes(0.0f);
    if (engine::Input* input = engine::Input::Current()) {
        if (engine::Joystick* stick = input->FindJoystick(Constants::MAIN_JOINSTICK)) {
            axes = stick->Axes();
        }
    }
    const bool deflected = axes.x != 0.0f || axes.y != 0.0f;
    if (SoundManager* sound = SoundManager::Instance()) {
        if (deflected && character.CanMove()) {
            sound->PlayFootStep();
        } else {
            sound->StopFootStep();
        }
    }
    const glm::vec3 direction = transform.forward() * axes.y + transform.right() * axes.x;
    const float length = glm::length(direction);
    if (length <= 0.0f) {
        return glm::vec3(0.0f);
    }
    // Dividing by the length drops the amount of deflection: at Speed 4, a stick pushed forward by
    // 0.5 or by 1 gives 4 metres per second. The check above keeps a centred stick from dividing
    // by zero.
    return direction / length * character.Speed();
}

void ManualMover::Move() {
    // Must come before SimpleMove, so that the remembered position is where the step began;
    // SetMovingState puts the dust there.
    MoveBehaviour::Move();
    const glm::vec3 velocity = GetNextPosition();
    if (characterController != nullptr) {
        characterController->SimpleMove(velocity);
    }
    Rotate();
    // Judged by the velocity asked for, not the distance covered, so pushing against a wall still
    // counts as moving.
    SetMovingState(velocity != glm::vec3(0.0f));
}

void ManualMover::Rotate() {
    const glm::vec2 d = RotationJoystick::delta;
    const float t = engine::Time::deltaTime();
    const float yaw = transform.localEulerAngles().y + d.x * sensitivityX * lookSpeed * t;
    const float tilt = (invertY ? -d.y : d.y) * sensitivityY * lookSpeed * t;
    // The tilt is summed here and not read back from the camera, so the clamp works on a plain
    // signed angle. Positive looks up, hence the minus sign when it is written to the camera.
    rotationY = glm::clamp(rotationY + tilt, minimumY, maximumY);
    transform.SetLocalEulerAngles(glm::vec3(0.0f, yaw, 0.0f));
    if (cameraTransform != nullptr) {
        cameraTransform->SetLocalEulerAngles(glm::vec3(-rotationY, 0.0f, 0.0f));
    }
}

void ManualMover::LookToward(const glm::vec3& point) {
    const glm::vec3 eye =
        cameraTransform != nullptr ? cameraTransform->position() : transform.position();
    const glm::vec3 d = point - eye;
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    if (flat < 1e-3f) {
        return;  // straight above or below: any yaw is as good
    }
    // Yaw 0 faces +z, so an offset of (1, 0, 1) gives 45 degrees. A point 3 up and 4 away would
    // need a tilt of about 37, which the clamp holds at 15.
    transform.SetLocalEulerAngles(glm::vec3(0.0f, glm::degrees(std::atan2(d.x, d.z)), 0.0f));
    rotationY = glm::clamp(glm::degrees(std::atan2(d.y, flat)), minimumY, maximumY);
    if (cameraTransform != nullptr) {
        cameraTransform->SetLocalEulerAngles(glm::vec3(-rotationY, 0.0f, 0.0f));
    }
}

}  // namespace brakko
