/*
 * Works out a bearer's reach, builds the fan for it and tests bodies and boxes against the same
 * sector. SetParameter sizes the arrays, UpdateFOV computes the reach and DrawFieldOfView fills in
 * the points. The range tests read the stored reach, so a change of scale counts only after the
 * next UpdateFOV. The search for boxes also reads the arc ends of the fan, so DrawFieldOfView has
 * to run before it.
 */
#include "game/characters/field_of_view.h"

#include "engine/core/log.h"
#include "engine/physics/shape_colliders.h"
#include "engine/scene/transform.h"
#include "game/common/intersection.h"
#include "game/common/vector_ulti.h"
#include "game/weapons/cone_fov_data.h"
#include "game/weapons/weapon_bearer.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <string>

namespace brakko {
namespace {

constexpr float kPlayerExtraReach = 2.0f;  // metres added to the player's base reach

float HorizontalDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

glm::vec2 Ground(const glm::vec3& p) {
    return VectorUlti::ToVectorXZ(p);
}

}  // namespace

FieldOfView::FieldOfView(const WeaponBearer* character, engine::GameObject& meshFilter)
    : character(character), meshFilter(&meshFilter) {}

// Dropping isDrawn_ first keeps DrawFieldOfView from taking its early exit when the new data
// happens to have the same reach and opening, since the arrays are refilled with zeros here.
void FieldOfView::SetParameter(const ConeFOVData* data) {
    parameter = data;
    isDrawn_ = false;
    rayCount_ = 0;
    if (data == nullptr) {
        vertices.clear();
        uv.clear();
        triangles.clear();
        return;
    }
    rayCount_ = data->rayCount;
    // The fan's step is fov / (rayCount - 1), so a single ray would divide by zero.
    if (rayCount_ < 2) {
        engine::LogError("ConeFOVData '" + data->path() + "': rayCount is " +
                         std::to_string(data->rayCount) + ", needs at least 2; using 2");
        rayCount_ = 2;
    }
    const size_t n = static_cast<size_t>(rayCount_);
    vertices.assign(n + 1, glm::vec3(0.0f));
    uv.assign(n + 1, glm::vec2(0.0f));
    triangles.assign(n * 3, 0u);
}

float FieldOfView::FovAngle() const {
    return parameter != nullptr ? parameter->fov : 0.0f;
}

void FieldOfView::UpdateFOV() {
    if (parameter == nullptr) {
        viewDistance_ = 0.0f;
        return;
    }
    if (character == nullptr) {
        viewDistance_ = parameter->viewDistance;
        return;
    }
    const float base = parameter->viewDistance + (character->IsPlayer() ? kPlayerExtraReach : 0.0f);
    // The scale changes the reach only by the share attackRangeScale lets through. A player with
    // viewDistance 5 has a base of 7; at scale 1.5 and attackRangeScale 0.5 the reach is 7 + 7 *
    // 0.5 * 0.5 = 8.75.
    viewDistance_ = base + base * (character->ScaleRatio() - 1.0f) * parameter->attackRangeScale;
}

bool FieldOfView::DrawFieldOfView() {
    UpdateFOV();
    if (parameter == nullptr) {
        return false;
    }
    const float r = viewDistance_;
    const float fov = parameter->fov;
    if (isDrawn_ && r == drawnDistance_ && fov == drawnFov_) {
        return false;  // the same fan: the points already in the arrays are the ones it gives
    }
    const int32_t n = rayCount_;
    vertices[0] = glm::vec3(0.0f);
    uv[0] = glm::vec2(0.0f);
    // The bounds start at the apex, which the loop does not visit, so they enclose the whole fan.
    boundsMin_ = boundsMax_ = vertices[0];
    float angle = 90.0f + fov / 2.0f;
    // Both edges get a ray, so n rays leave n - 1 gaps: fov 90 with 4 rays steps by 30 and gives
    // 135, 105, 75 and 45 degrees, where 90 is straight ahead.
    const float step = fov / static_cast<float>(n - 1);
    for (int32_t k = 1; k <= n; ++k) {
        const size_t i = static_cast<size_t>(k);
        vertices[i] = vertices[0] + VectorUlti::GetVectorFromAngle(angle) * r;
        // The arc lies at R, so this is (1, 1) there; a zero reach puts it at the apex.
        uv[i] = glm::vec2(r > 0.0f ? glm::length(vertices[i]) / r : 0.0f);
        // For k = 1 the indices are 0, 0, 1, a triangle without area; the visible wedges begin at
        // k = 2 with 0, 1, 2.
        const size_t t = static_cast<size_t>(k - 1) * 3;
        triangles[t] = 0;
        triangles[t + 1] = static_cast<uint32_t>(k - 1);
        triangles[t + 2] = static_cast<uint32_t>(k);
        boundsMin_ = glm::min(boundsMin_, vertices[i]);
        boundsMax_ = glm::max(boundsMax_, vertices[i]);
        angle -= step;
    }
    isDrawn_ = true;
    drawnDistance_ = r;
    drawnFov_ = fov;
    return true;
}

engine::Transform* FieldOfView::SectorTransform() const {
    engine::GameObject* holder = meshFilter.Get();
    return holder != nullptr ? &holder->transform() : nullptr;
}

bool FieldOfView::IsInRange(const glm::vec3& point, float size) const {
    const engine::Transform* sector = SectorTransform();
    if (sector == nullptr) {
        return false;
    }
    const float d = HorizontalDistance(sector->position(), point);
    if (d - size > viewDistance_) {
        return false;
    }
    const float bearerSize = character != nullptr ? character->Size() : 0.0f;
    if (d - size <= bearerSize) {
        return true;
    }
    return IsInRangeIgnoreDistance(point, size);
}

bool FieldOfView::IsInRangeIgnoreDistance(const glm::vec3& point, float size) const {
    const engine::Transform* sector = SectorTransform();
    if (sector == nullptr) {
        return false;
    }
    const float fov = FovAngle();
    const glm::vec3 apex = sector->position();
    const glm::vec3 right = sector->right();
    // The body is reduced to two points, its centre moved by size along the sector's own right
    // axis. Angles grow to the left, so with fov 60 the opening runs from 60 to 120; a body with
    // edges at 65 and 50 is in, because its left edge passes 60.
    const glm::vec3 left = point - right * size;
    const glm::vec3 rightEdge = point + right * size;
    const float angleLeft =
        VectorUlti::GetAngleFromVector(sector->InverseTransformDirection(left - apex));
    const float angleRight =
        VectorUlti::GetAngleFromVector(sector->InverseTransformDirection(rightEdge - apex));
    if (angleLeft < 90.0f - fov / 2.0f) {
        return false;
    }
    return angleRight <= 90.0f + fov / 2.0f;
}

std::span<const int32_t> FieldOfView::FindBreakableObjectsInView(
    std::span<engine::BoxCollider* const> boxes) {
    // Cleared before the early return, so a lost holder gives an empty list and not the last
    // result. The returned span views this member, and the next call overwrites what it shows.
    breakableObjectsInView.clear();
    if (breakableObjectsInView.capacity() < boxes.size()) {
        breakableObjectsInView.reserve(boxes.size());
    }
    const engine::Transform* sector = SectorTransform();
    // IsBoxInView reads vertices[1] and vertices.back(), which do not exist while no parameter is
    // set.
    if (sector == nullptr || vertices.empty()) {
        return breakableObjectsInView;
    }
    for (size_t i = 0; i < boxes.size(); ++i) {
        const engine::BoxCollider* box = boxes[i];
        if (box != nullptr && box->isActiveAndEnabled() && IsBoxInView(*box, *sector)) {
            breakableObjectsInView.push_back(static_cast<int32_t>(i));
        }
    }
    return breakableObjectsInView;
}

bool FieldOfView::IsBoxInView(const engine::BoxCollider& box,
                              const engine::Transform& sector) const {
    const glm::vec3 apex = sector.position();
    // One nearest-point query rejects far boxes before any corner or edge work.
    const glm::vec3 nearest = box.ClosestPoint(apex);
    if (glm::length(nearest - apex) > viewDistance_) {
        return false;
    }
    const engine::Transform& frame = box.transform();
    const float hx = box.size().x / 2.0f;
    const float hz = box.size().z / 2.0f;
    glm::vec3 corners[4] = {{-hx, 0.0f, -hz}, {hx, 0.0f, -hz}, {hx, 0.0f, hz}, {-hx, 0.0f, hz}};
    for (glm::vec3& c : corners) {
        c = frame.TransformPoint(c);
        // Levelled with the apex so that the angle test compares directions without a height
        // difference.
        c.y = apex.y;
    }
    for (const glm::vec3& c : corners) {
        if (IsInRange(c, 0.0f)) {
            return true;
        }
    }
    // The nearest point has already passed the distance check above, so only the opening is left
    // to test. This finds a box whose side faces the apex while its corners lie outside the
    // sector.
    if (IsInRangeIgnoreDistance(nearest, 0.0f)) {
        return true;
    }
    const glm::vec2 origin = Ground(apex);
    // The sector's two straight sides, from the apex to the first and last arc points. They catch
    // a box that a side cuts through though none of the points tested above is inside. After
    // SetParameter both ends sit at the apex until the fan is drawn.
    const glm::vec2 sectorEdges[2] = {Ground(sector.TransformPoint(vertices[1])),
                                      Ground(sector.TransformPoint(vertices.back()))};
    glm::vec2 meeting;
    for (const glm::vec2& edgeEnd : sectorEdges) {
        for (int k = 0; k < 4; ++k) {
            // The modulo closes the outline: k = 3 joins corner 3 back to corner 0.
            if (Intersection::IsLineIntersection(Ground(corners[k]), Ground(corners[(k + 1) % 4]),
                                                 origin, edgeEnd, meeting)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace brakko
