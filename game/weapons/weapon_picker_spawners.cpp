/*
 * Picks random points in a disc, a rectangle or at a fixed point, and moves them clear of
 * occupants. The derived GetRandomPosition gives the start; Search then tests a sphere there and,
 * if it is occupied, tries points around it depth first, with IsWithinRange keeping them in the
 * area. The two checked lists are shared by the whole recursion, so GetUnoccupiedPosition must
 * clear them before calling Search.
 */
#include "game/weapons/weapon_picker_spawners.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/nav/nav_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>

namespace brakko {
namespace {

std::string PointText(const glm::vec3& p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) +
           ")";
}

bool SampleNavMesh(const glm::vec3& point, float maxDistance, glm::vec3& out) {
    engine::NavWorld* nav = engine::NavSystem::Get().navWorld();
    return nav != nullptr && nav->SamplePosition(point, maxDistance, &out);
}

}  // namespace

glm::vec3 WeaponPickerSpawner::GetUnoccupiedRandomPosition(float radius) {
    const glm::vec3 start = GetRandomPosition();
    // One coordinate is enough to test, since kNoPosition is infinite in all three.
    if (std::isinf(start.x)) {
        return kNoPosition;
    }
    glm::vec3 free;
    return GetUnoccupiedPosition(start, radius, free) ? free : kNoPosition;
}

bool WeaponPickerSpawner::GetUnoccupiedPosition(const glm::vec3& position, float radius,
                                                glm::vec3& unoccupiedPosition) {
    // What an earlier search walked round may have moved or gone since; remembering it only
    // made later searches fail.
    checkedColliders_.clear();
    checkedPositions_.clear();
    return Search(position, radius, unoccupiedPosition);
}

bool WeaponPickerSpawner::Search(const glm::vec3& position, float radius,
                                 glm::vec3& unoccupiedPosition) {
    static std::array<engine::Collider*, kOverlapBufferSize> found{};
    const int count = engine::Physics::OverlapSphereNonAlloc(
        position, radius, found, engine::physics::LayerMask(kOccupiedLayerMask));
    if (count == 0) {
        unoccupiedPosition = position;
        return true;
    }
    for (int i = 0; i < count; ++i) {
        const engine::Collider* collider = found[size_t(i)];
        if (collider == nullptr || std::find(checkedColliders_.begin(), checkedColliders_.end(),
                                             collider) != checkedColliders_.end()) {
            continue;
        }
        // Noted before going deeper, so a nested Search that touches the same collider does not
        // walk round it again.
        checkedColliders_.push_back(collider);
        // The step grows with the occupant: bounds of 1 x 2 x 2 have a diagonal of 3, giving 3.6.
        // Offsets along both axes are not normalised, so those candidates lie about 5.1 away.
        const float step = 1.2f * glm::length(collider->bounds().Size());
        for (size_t k = 0; k < horizontals.size(); ++k) {
            const glm::vec3 candidate =
                position + glm::vec3(float(horizontals[k]), 0.0f, float(verticals[k])) * step;
            // The comparison is exact: a candidate that differs by a rounding error counts as new.
            if (std::find(checkedPositions_.begin(), checkedPositions_.end(), candidate) !=
                checkedPositions_.end()) {
                continue;
            }
            checkedPositions_.push_back(candidate);
            glm::vec3 ground;
            // The range test comes first and spares the mesh query and the recursion. `ground`
            // only shows that the mesh lies within 1 metre; the search goes on from the candidate
            // itself, which keeps the height of the start.
            if (IsWithinRange(candidate) && SampleNavMesh(candidate, 1.0f, ground) &&
                Search(candidate, radius, unoccupiedPosition)) {
                return true;
            }
        }
    }
    // A failed nested Search writes this too, but a later success overwrites it.
    unoccupiedPosition = kNoPosition;
    return false;
}

bool WeaponPickerCircleSpawner::IsWithinRange(const glm::vec3& position) const {
    const glm::vec3 d = position - transform().position();
    // Squared lengths avoid a root. Height counts, and the edge is outside: with radius 10 an
    // offset of (6, 0, 8) gives 100 < 100, which is false.
    return glm::dot(d, d) < radius * radius;
}

glm::vec3 WeaponPickerCircleSpawner::GetRandomPosition() {
    // Scales a point that already lies inside the unit circle, so results gather towards the
    // centre: r = 5 with u = (0.6, 0) lands 3 from it.
    const float r = engine::Random::Range(0.0f, radius);
    const glm::vec2 u = engine::Random::InsideUnitCircle();
    const glm::vec3 point = transform().TransformPoint(glm::vec3(u.x * r, 0.0f, u.y * r));
    glm::vec3 ground;
    if (!SampleNavMesh(point, radius, ground)) {
        engine::LogWarning(gameObject().name() + " " + PointText(point));
        return kNoPosition;
    }
    return ground;
}

bool WeaponPickerRectangleSpawner::IsWithinRange(const glm::vec3& position) const {
    // Measured in the spawner's own frame, so a turned rectangle works too. Height is ignored; a
    // size of 10 accepts x strictly between -5 and 5.
    const glm::vec3 local = transform().InverseTransformPoint(position);
    return std::abs(local.x) < size.x * 0.5f && std::abs(local.z) < size.z * 0.5f;
}

glm::vec3 WeaponPickerRectangleSpawner::GetRandomPosition() {
    const glm::vec3 local(engine::Random::Range(-size.x * 0.5f, size.x * 0.5f), 0.0f,
                          engine::Random::Range(-size.z * 0.5f, size.z * 0.5f));
    glm::vec3 ground;
    if (!SampleNavMesh(transform().TransformPoint(local), glm::length(size), ground)) {
        engine::LogWarning(gameObject().name() + " failed to random position " +
                           PointText(transform().position()));
        return kNoPosition;
    }
    return ground;
}

bool WeaponPickerDirectSpawner::IsWithinRange(const glm::vec3& position) const {
    // An exact match, so a candidate stepped away from the point is refused and an occupied point
    // yields no free spot.
    return position == transform().position();
}

glm::vec3 WeaponPickerDirectSpawner::GetRandomPosition() {
    return transform().position();
}

void WeaponPickerDirectSpawner::Start() {
    glm::vec3 ground;
    // On a miss the spawner stays where it was placed, and GetRandomPosition still returns that
    // place.
    if (SampleNavMesh(transform().position(), 1.0f, ground)) {
        transform().SetPosition(ground);
    } else {
        engine::LogWarning("Cannot find a position on navmesh!");
    }
}

}  // namespace brakko
