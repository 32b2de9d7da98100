// CameraController: the game's one camera. In the lobby it glides from high above the map
// towards the player; when a match starts (or a revive) it swoops into the followed character's
// eye point over its head, never through its body, and then follows it in first person; once the
// result is decided it pulls out behind and above, once. Following needs a target (SetTargetFollow
// first). The audio listener always stands at the target. It drives the camera object's Transform;
// the renderer's Camera sits on the same object.
#pragma once

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

#include <glm/gtc/quaternion.hpp>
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
    static constexpr float kMoveToEyeSeconds = 1.5f;
    static constexpr float kFirstPersonAfterRealSeconds = 0.8f;
    static constexpr float kGroundProbeDistance = 3.0f;  // metres
    // The swoop's curve passes this far above the eye, and looks at a point this far ahead of
    // it (metres at scale 1); the camera counts as inside the capsule this much before it.
    static constexpr float kSwoopRise = 2.5f;
    static constexpr float kSwoopLookAhead = 8.0f;
    static constexpr float kNearPlaneMargin = 0.1f;

    // Whether `point` lies within the character's capsule (grown by kNearPlaneMargin).
    static bool InsideCapsule(const Character& character, const glm::vec3& point);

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
    void SwoopStep(float progress);
    void BecomeTheEye();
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
    glm::vec3 swoopFrom_{0.0f};
    glm::quat swoopFromRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 swoopOver_{0.0f};
};

}  // namespace brakko
