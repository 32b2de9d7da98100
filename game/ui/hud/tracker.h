// Tracker: an off-screen pointer to one target. Viewport space is the camera's normalised
// screen (0..1 on screen, mirrored behind the camera); display space is canvas units inside
// displayRectTransform, (0, 0) at its lower-left corner. A target within a 10% margin round
// the screen hides the pointer; otherwise the pointer sits where the line from the target to
// the player first crosses the display's edges (top, right, left, bottom), kept wholly inside,
// turned back towards the player. The player's display point is fixed when the centre is set.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace brakko {

class Tracker : public engine::Component {
public:
    static constexpr float kViewMargin = 0.1f;  // viewport units round the screen

    // Empty: GameManager's main camera.
    engine::Ref<engine::Camera> mainCamera;
    // Its size is the screen in canvas units.
    engine::Ref<engine::RectTransform> screenBoundRectransform;
    // The area pointers may occupy.
    engine::Ref<engine::RectTransform> displayRectTransform;
    // The pointer itself, anchored at the display's lower-left corner.
    engine::Ref<engine::RectTransform> rectTransform;
    // The player's display point, fixed when the centre object is set.
    glm::vec3 centerAnchorPosition{0.0f};

    engine::GameObject* CenterObject() const { return centerObject.Get(); }
    // Setting an existing object also fixes centerAnchorPosition.
    void SetCenterObject(engine::GameObject* center);
    engine::GameObject* TrackingTarget() const { return trackingTarget.Get(); }
    void SetTrackingTarget(engine::GameObject* target) { trackingTarget = target; }
    // Half the pointer's size, canvas units.
    glm::vec2 PositionOffset();

    void OnUpdate();
    static bool IsOutOfView(const glm::vec3& viewportPosition);
    // The first display edge the segment from `targetAnchorPos` to the centre crosses, clamped
    // half the pointer's size inside; z is 0.
    glm::vec3 GetCloseEdgePosition(const glm::vec3& targetAnchorPos);
    // x and y negated when the point is behind the camera (z < 0); (0.5, 0.5, 0) with no camera.
    glm::vec3 GetViewportPosition(const glm::vec3& worldPosition);
    glm::vec3 GetAnchoredPosition(const glm::vec3& viewportPosition);
    // Degrees: the direction from b to a, in 0..360, minus 90.
    static float GetAngle(const glm::vec3& a, const glm::vec3& b);
    void SetPosition(const glm::vec3& position, const glm::vec3& eulerAngle);

    void Start() override;

private:
    engine::Camera* Cam();

    engine::Ref<engine::GameObject> centerObject;
    engine::Ref<engine::GameObject> trackingTarget;
};

}  // namespace brakko
