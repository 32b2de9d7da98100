// Camera: a view of the world drawn by the RenderSystem into a rectangle of its target.
// Camera space is left-handed like the world: +z forward, +x right, +y up. Viewport points are
// (x, y) in [0, 1] across the camera's own rect, z the distance in metres in front of the
// camera; a point behind it gets z < 0 and mirrored x, y (the perspective divide by a negative
// depth). Screen points are pixels from the target's bottom-left corner. A camera registers with
// the RenderSystem while enabled; `main()` is the first enabled one tagged "MainCamera".
#pragma once

#include "engine/render/render_types.h"
#include "engine/scene/component.h"

#include <glm/mat4x4.hpp>

#include <cstdint>

namespace engine {

enum class CameraClear {
    Sky,         // the render settings' sky material, or the background colour without one
    SolidColor,  // backgroundColor
    DepthOnly,   // keep colour, clear depth (a camera drawn over another)
    Nothing,
};

class Camera : public Component {
public:
    static Camera* main();

    bool orthographic = false;
    float fieldOfView = 60.0f;      // vertical, degrees, (0, 180)
    float orthographicSize = 5.0f;  // half the view height, metres
    float nearClipPlane = 0.3f;     // metres, > 0
    float farClipPlane = 1000.0f;   // metres, > near
    Rect rect;                      // normalised viewport rect in the target
    CameraClear clearFlags = CameraClear::Sky;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    float depth = 0.0f;          // cameras draw in increasing depth
    uint32_t cullingMask = ~0u;  // bit n draws objects of layer n

    // Width over height of the pixel rect, unless set.
    float aspect() const;
    void SetAspect(float aspect) { aspectOverride_ = aspect; }
    void ResetAspect() { aspectOverride_ = 0.0f; }

    // The size in pixels of what the camera renders into. The RenderSystem sets it every
    // frame; before the first frame it is 1280x720.
    void SetTargetSize(int width, int height);
    RectInt pixelRect() const;
    int pixelWidth() const { return pixelRect().width; }
    int pixelHeight() const { return pixelRect().height; }

    // World to camera space (scale of the transform ignored), and camera to clip space
    // (GL convention, depth -1..1).
    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 projectionMatrix() const;

    // A jolt of the picture alone (a camera shake): an offset in camera space (metres) and a
    // turn (degrees about the camera's x, y and z) that the renderer applies when it builds a
    // frame's view. The transform, rays, screen points and whatever aims or moves ignore it.
    glm::vec3 viewJoltOffset{0.0f};
    glm::vec3 viewJoltDegrees{0.0f};
    // worldToCameraMatrix() with the jolt: what a frame is drawn from.
    glm::mat4 renderViewMatrix() const;

    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // (x, y) viewport, z metres in front of the camera.
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    // From the near plane through the point; z of the point is ignored.
    Ray ViewportPointToRay(const glm::vec3& viewport) const;
    Ray ScreenPointToRay(const glm::vec3& screen) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    float aspectOverride_ = 0.0f;
    int targetWidth_ = 1280;
    int targetHeight_ = 720;
    int registryIndex_ = -1;
};

}  // namespace engine
