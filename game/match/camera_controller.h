// CameraController: the game's one camera. In the lobby it glides from high above the map
// towards the player; when a match starts (or a revive) it swoops into the followed character's
// eye point and then follows it in first person; once the result is decided it pulls out
// behind and above, once. Following needs a target (SetTargetFollow first). The audio listener
// always stands at the target. It drives the camera object's Transform; the renderer's Camera
// sits on the same object.
#pragma once

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

#include <glm/vec3.hpp>

#include <functional>

namespace engine {
class AudioListener;
class Camera;
}  // namespace engine

namespace brakko {

class Character;
class LevelManager;

enum class CameraState : int32_t {
    None = 0,
    FirstPerson = 1,
    ThirdPerson_MovingIn = 2,
    ThirdPerson_MovingInAndRotate = 3,  // never entered
    ThirdPerson_MovingOut = 4,
};

class CameraController : public engine::Component {
public:
    // Swoop-in and pull-out timings, seconds.
    static constexpr float kLookAtEyeSeconds = 0.5f;
    static constexpr float kTurnToEyeDelay = 0.5f;
    static constexpr float kTurnToEyeSeconds = 0.9f;
    static constexpr float kMoveToEyeSeconds = 1.5f;
    static constexpr float kFirstPersonAfterRealSeconds = 0.8f;
    static constexpr float kGroundProbeDistance = 3.0f;  // metres

    // --- Scene values ---
    glm::vec3 positionOffsetIngame{0.0f, 10.0f, -10.0f};
    engine::Ref<engine::AudioListener> audioListener;

    engine::Camera* GetCamera() const;
    Character* Target() const;
    CameraState State() const { return state; }
    bool IsFollowing() const { return isFollowing; }
    float GroundY() const { return groundY; }
    bool ForceThirdPersonCamera() const { return forceThirdPersonCamera; }

    void SetTargetFollow(Character* character);
    // On: needs a target (logs an error and follows nothing otherwise). Off: stops following.
    void SetFollow(bool on);
    void RunAnimationWhenPlay();
    // `done` [opt] runs when the glide ends.
    void SetupCameraInLobby(LevelManager& levelManager, std::function<void()> done);
    void SetGroundHeight();
    void FollowTarget();
    void FollowAsFirstPerson();
    void FollowAsThirdPerson();
    void ThirdPersonQuickZoomIn();
    void ThirdPersonZoomOut();
    void MoveAudioListener();

    void Awake() override;
    void LateUpdate() override;

private:
    engine::Routine SwoopIn();
    void StopStoredMovement();

    engine::Ref<engine::Camera> camera;
    engine::Ref<Character> target;
    glm::vec3 cameraPosition{0.0f};
    engine::TweenHandle moveToPositionTween;
    bool isFollowing = false;
    float groundY = 0.0f;
    bool forceThirdPersonCamera = false;
    CameraState state = CameraState::None;
    engine::RoutineHandle swoop_;
};

}  // namespace brakko
