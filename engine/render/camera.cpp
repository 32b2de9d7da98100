/*
 * Registers cameras with the RenderSystem and converts points between world, viewport and screen
 * pixels. Nothing is cached: each call works from the current transform, lens fields and target
 * size. Screen functions go through the viewport ones, with pixelRect as the link between them,
 * and rays are built from two unprojected points or the camera's forward axis. Only
 * renderViewMatrix includes the view jolt, so picking stays steady while the picture shakes.
 */
#include "engine/render/camera.h"

#include "engine/render/render_system.h"
#include "engine/scene/game_object.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

Camera* Camera::main() {
    RenderSystem* system = RenderSystem::Find();
    return system ? system->mainCamera() : nullptr;
}

void Camera::OnEnable() {
    if (RenderSystem* system = RenderSystem::Find()) {
        system->Register(*this);
    }
}

void Camera::OnDisable() {
    if (RenderSystem* system = RenderSystem::Find()) {
        system->Unregister(*this);
    }
}

void Camera::SetTargetSize(int width, int height) {
    targetWidth_ = std::max(width, 1);
    targetHeight_ = std::max(height, 1);
}

// Scales the normalised rect to whole target pixels: a width of 0.5 on a 1280 target gives 640.
// Width and height stay at least 1, because aspect() and ScreenToViewportPoint divide by them.
RectInt Camera::pixelRect() const {
    RectInt r;
    r.x = int(std::lround(rect.x * float(targetWidth_)));
    r.y = int(std::lround(rect.y * float(targetHeight_)));
    r.width = std::max(1, int(std::lround(rect.width * float(targetWidth_))));
    r.height = std::max(1, int(std::lround(rect.height * float(targetHeight_))));
    return r;
}

float Camera::aspect() const {
    if (aspectOverride_ > 0.0f) {
        return aspectOverride_;
    }
    const RectInt r = pixelRect();
    return float(r.width) / float(r.height);
}

// Inverse of the camera's placement: move the world by minus the position, then undo the rotation.
// The conjugate equals the inverse only for a unit quaternion.
glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    const glm::mat4 rotation = glm::mat4_cast(glm::conjugate(t.rotation()));
    return glm::translate(rotation, -t.position());
}

glm::mat4 Camera::renderViewMatrix() const {
    const glm::mat4 view = worldToCameraMatrix();
    if (viewJoltOffset == glm::vec3(0.0f) && viewJoltDegrees == glm::vec3(0.0f)) {
        return view;
    }
    // The jolted eye sits at the offset, turned by the jolt, in the camera's own frame; the
    // view is that eye's inverse applied after the camera's own view.
    const glm::quat turn(glm::radians(viewJoltDegrees));
    const glm::mat4 eye = glm::translate(glm::mat4(1.0f), viewJoltOffset) * glm::mat4_cast(turn);
    return glm::inverse(eye) * view;
}

glm::mat4 Camera::projectionMatrix() const {
    if (orthographic) {
        const float h = orthographicSize;
        // The size is half the height, so size 5 at aspect 2 spans -10..10 across and -5..5 up.
        const float w = h * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projectionMatrix() * view;
    // clip.w is the view depth for a perspective camera, so behind it x and y flip, as the
    // callers expect; a point exactly on the camera plane has no projection.
    const float w = clip.w == 0.0f ? 1e-6f : clip.w;
    // Maps -1..1 to 0..1, and returns the view depth in metres instead of the projected depth,
    // which lets ViewportToWorldPoint reverse the result.
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 v = WorldToViewportPoint(world);
    const RectInt r = pixelRect();
    return {float(r.x) + v.x * float(r.width), float(r.y) + v.y * float(r.height), v.z};
}

// Undoes the projection by hand, without a matrix inverse. With a 60 degree field of view tanHalf
// is about 0.577, so the top edge at depth 10 lies 5.77 m above the axis.
glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    const float nx = viewport.x * 2.0f - 1.0f;
    const float ny = viewport.y * 2.0f - 1.0f;
    glm::vec3 local;
    if (orthographic) {
        local = {nx * orthographicSize * aspect(), ny * orthographicSize, viewport.z};
    } else {
        const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
        local = {nx * tanHalf * aspect() * viewport.z, ny * tanHalf * viewport.z, viewport.z};
    }
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
    const RectInt r = pixelRect();
    return {(screen.x - float(r.x)) / float(r.width), (screen.y - float(r.y)) / float(r.height),
            screen.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const glm::vec3& viewport) const {
    Ray ray;
    ray.origin = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    if (orthographic) {
        ray.direction = transform().forward();
    } else {
        // Any positive depth would do: all points of one viewport position lie on a line through
        // the eye, which also holds the near-plane origin.
        const glm::vec3 far = ViewportToWorldPoint({viewport.x, viewport.y, 1.0f});
        ray.direction = glm::normalize(far - transform().position());
    }
    return ray;
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace engine
