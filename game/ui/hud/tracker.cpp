/*
 * Points from the edge of the display back to a centre object when the target is out of view.
 * World positions go to viewport space, then to canvas units, where the line from target to centre
 * is cut with the display's edges. SetCenterObject has to come before OnUpdate can do anything,
 * since it stores both the centre and its canvas position. The camera is found on first need and
 * kept.
 */
#include "game/ui/hud/tracker.h"

#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/rect_transform.h"
#include "game/common/intersection.h"
#include "game/match/camera_controller.h"
#include "game/match/game_manager.h"

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace brakko {
namespace {

glm::vec2 SizeOf(engine::RectTransform* rt) {
    return rt != nullptr ? rt->rect().size : glm::vec2(0.0f);
}

}  // namespace

engine::Camera* Tracker::Cam() {
    if (mainCamera.Get() == nullptr && GameManager::Instance != nullptr) {
        if (CameraController* controller = GameManager::Instance->mainCamera.Get()) {
            mainCamera = controller->GetCamera();
        }
    }
    return mainCamera.Get();
}

void Tracker::Start() {
    Cam();
}

// The canvas point is taken once, here, so a centre that moves on screen needs another call to
// bring it up to date.
void Tracker::SetCenterObject(engine::GameObject* center) {
    centerObject = center;
    if (center != nullptr) {
        centerAnchorPosition =
            GetAnchoredPosition(GetViewportPosition(center->transform().position()));
    }
}

glm::vec2 Tracker::PositionOffset() {
    return SizeOf(rectTransform.Get()) * 0.5f;
}

// With the target, centre or pointer gone it returns early and leaves the pointer as it last was.
void Tracker::OnUpdate() {
    engine::GameObject* target = trackingTarget.Get();
    engine::RectTransform* pointer = rectTransform.Get();
    if (target == nullptr || centerObject.Get() == nullptr || pointer == nullptr) {
        return;
    }
    const glm::vec3 viewport = GetViewportPosition(target->transform().position());
    const glm::vec3 anchored = GetAnchoredPosition(viewport);
    if (!IsOutOfView(viewport)) {
        pointer->gameObject().SetActive(false);
        return;
    }
    pointer->gameObject().SetActive(true);
    // The angle is measured from the clamped edge point, where the pointer really sits, and not
    // from the target.
    const glm::vec3 edge = GetCloseEdgePosition(anchored);
    SetPosition(edge, glm::vec3(0.0f, 0.0f, GetAngle(centerAnchorPosition, edge)));
}

bool Tracker::IsOutOfView(const glm::vec3& v) {
    return v.x > 1.0f + kViewMargin || v.y > 1.0f + kViewMargin || v.y < -kViewMargin ||
           v.x < -kViewMargin;
}

// With an 800 x 600 display, centre (400, 300), target (1200, 300) and a pointer 40 wide, the top
// edge is missed, the right one gives (800, 300), and the clamp pulls x in to 780.
glm::vec3 Tracker::GetCloseEdgePosition(const glm::vec3& targetAnchorPos) {
    const glm::vec2 size = SizeOf(displayRectTransform.Get());
    const glm::vec2 t(targetAnchorPos);
    const glm::vec2 c(centerAnchorPosition);
    const float w = size.x;
    const float h = size.y;
    // Edge order decides where a line through a corner lands.
    const glm::vec2 edges[4][2] = {
        {{w, h}, {0.0f, h}},        // top
        {{w, h}, {w, 0.0f}},        // right
        {{0.0f, 0.0f}, {0.0f, h}},  // left
        {{0.0f, 0.0f}, {w, 0.0f}},  // bottom
    };
    glm::vec2 point(0.0f);
    for (const auto& edge : edges) {
        if (Intersection::IsLineIntersection(t, c, edge[0], edge[1], point)) {
            break;
        }
    }
    const glm::vec2 o = PositionOffset();
    // std::clamp needs its low bound no greater than its high one; the max keeps that true when
    // the display is smaller than the pointer.
    point.x = std::clamp(point.x, o.x, std::max(o.x, w - o.x));
    point.y = std::clamp(point.y, o.y, std::max(o.y, h - o.y));
    return {point, 0.0f};
}

glm::vec3 Tracker::GetViewportPosition(const glm::vec3& worldPosition) {
    engine::Camera* cam = Cam();
    if (cam == nullptr) {
        return {0.5f, 0.5f, 0.0f};
    }
    glm::vec3 v = cam->WorldToViewportPoint(worldPosition);
    if (v.z < 0.0f) {
        v.x = -v.x;
        v.y = -v.y;
    }
    return v;
}

// Scales by the whole screen, then moves the origin to the display: a 1000 x 600 screen with the
// display anchored at (50, 30) takes viewport (0.5, 0.5) to (450, 270).
glm::vec3 Tracker::GetAnchoredPosition(const glm::vec3& v) {
    const glm::vec2 s = SizeOf(screenBoundRectransform.Get());
    engine::RectTransform* display = displayRectTransform.Get();
    const glm::vec2 a = display != nullptr ? display->anchoredPosition : glm::vec2(0.0f);
    return {s.x * v.x - a.x, s.y * v.y - a.y, 0.0f};
}

// atan2 gives -180..180, so negative angles are lifted by a full turn first. Less 90, the result
// suits a pointer that faces up when unrotated: centre (400, 300) and edge (780, 300) give 180 -
// 90 = 90, which faces left.
float Tracker::GetAngle(const glm::vec3& a, const glm::vec3& b) {
    float angle = glm::degrees(std::atan2(a.y - b.y, a.x - b.x));
    if (angle < 0.0f) {
        angle += 360.0f;
    }
    return angle - 90.0f;
}

void Tracker::SetPosition(const glm::vec3& position, const glm::vec3& eulerAngle) {
    if (engine::RectTransform* pointer = rectTransform.Get()) {
        pointer->anchoredPosition = glm::vec2(position);
        pointer->transform().SetLocalEulerAngles(eulerAngle);
    }
}

}  // namespace brakko
