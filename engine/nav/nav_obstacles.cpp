// Obstacles. A carving obstacle is a tile cache obstacle, grown by the agent radius so agent
// centres keep clear of it, and reaching down by the climb height so it always meets the floor
// it stands on. A non-carving one is a motionless crowd member that avoiding agents steer round.
#include <DetourCommon.h>

#include <cmath>
#include <cstring>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/log.h"
#include "engine/nav/nav_internal.h"
#include "engine/nav/nav_world.h"

namespace engine {
namespace {

// Both limits compare with the last applied pose, not with last frame's, so slow drift adds up: at
// 0.02 m a frame the third frame reaches 0.06 and re-carves. Smaller moves cost no tile rebuild.
constexpr float kRecarveDistance = 0.05f;  // metres
constexpr float kRecarveYaw = 2.0f;        // degrees

// A pose that is not finite refuses the obstacle, while bad sizes are replaced by the defaults.
// Sizes are tested whatever the shape, and one bad axis resets all three half extents.
bool Checked(NavObstacleDef* def) {
    auto positive = [](float v) { return std::isfinite(v) && v > 0.0f; };
    if (!IsFinite(def->center) || !std::isfinite(def->yawDegrees)) {
        EngineLogError("nav obstacle: center or yawDegrees is not finite; no obstacle created");
        return false;
    }
    const NavObstacleDef d;
    if (!positive(def->radius)) {
        EngineLogWarning("nav obstacle: radius is out of range; using 0.5");
        def->radius = d.radius;
    }
    if (!positive(def->height)) {
        EngineLogWarning("nav obstacle: height is out of range; using 2");
        def->height = d.height;
    }
    if (!positive(def->halfExtents.x) || !positive(def->halfExtents.y) ||
        !positive(def->halfExtents.z)) {
        EngineLogWarning("nav obstacle: halfExtents is out of range; using 0.5");
        def->halfExtents = d.halfExtents;
    }
    return true;
}

}  // namespace

void NavWorldImpl::ClearObstacle(NavObstacleSlot& slot) {
    if (slot.carveRef != 0) {
        // A full request queue leaves the ref behind; the next Update retries.
        if (dtStatusSucceed(mesh.tileCache->removeObstacle(slot.carveRef))) {
            slot.carveRef = 0;
        }
        // Set in both cases: even a queued removal changes the mesh only when Update runs the tile
        // cache.
        tileCacheDirty = true;
    }
    if (slot.crowdIndex >= 0) {
        crowd->removeAgent(slot.crowdIndex);
        slot.crowdIndex = -1;
    }
}

// Brings the tile cache and the crowd in line with the slot's definition. Update calls it again
// while pendingCarve is set, so it has to cope with work half done by an earlier call.
void NavWorldImpl::ApplyObstacle(NavObstacleSlot& slot) {
    const NavObstacleDef& def = slot.def;
    const bool wanted = slot.alive && def.enabled;
    const bool moved = glm::distance(def.center, slot.carvedCenter) > kRecarveDistance ||
                       std::fabs(def.yawDegrees - slot.carvedYaw) > kRecarveYaw;
    if (wanted && !def.carve && slot.crowdIndex >= 0 && !moved) {
        return;  // the stand-in is where it should be
    }
    if (!wanted || !def.carve) {
        ClearObstacle(slot);
        slot.pendingCarve = slot.carveRef != 0;
        if (wanted) {
            dtCrowdAgentParams params;
            std::memset(&params, 0, sizeof(params));
            params.radius = def.shape == NavObstacleShape::Capsule
                                ? def.radius
                                : std::hypot(def.halfExtents.x, def.halfExtents.z);
            params.height =
                def.shape == NavObstacleShape::Capsule ? def.height : def.halfExtents.y * 2.0f;
            params.collisionQueryRange = 0.01f;  // finds no neighbours, so nothing pushes it
            // Crowd positions are at the feet: centre y 1 with height 2 puts the base at 0.
            glm::vec3 base = def.center;
            base.y -= 0.5f * params.height;
            slot.crowdIndex = crowd->addAgent(Ptr(base), &params);
            slot.carvedCenter = def.center;
            slot.carvedYaw = def.yawDegrees;
        }
        return;
    }
    if (slot.crowdIndex >= 0) {
        crowd->removeAgent(slot.crowdIndex);
        slot.crowdIndex = -1;
    }
    // The cut on record still fits. This also cancels a removal that found the queue full if the
    // obstacle is enabled again in the same place.
    if (slot.carveRef != 0 && !moved) {
        slot.pendingCarve = false;
        return;
    }
    tileCacheDirty = true;
    slot.pendingCarve = true;
    if (slot.carveRef != 0) {
        if (dtStatusFailed(mesh.tileCache->removeObstacle(slot.carveRef))) {
            return;
        }
        slot.carveRef = 0;
    }
    const float grow = settings.agentRadius;
    // Only the underside moves: a capsule centred at y 1 with height 2 and reach 0.4 spans -0.4 to
    // 2.0. A box gets the same effect by lowering its centre by half the reach and growing its
    // half height by as much.
    const float reach = settings.agentClimb;
    dtStatus status;
    if (def.shape == NavObstacleShape::Capsule) {
        const float bottom[3] = {def.center.x, def.center.y - 0.5f * def.height - reach,
                                 def.center.z};
        status = mesh.tileCache->addObstacle(bottom, def.radius + grow, def.height + reach,
                                             &slot.carveRef);
    } else {
        const float center[3] = {def.center.x, def.center.y - 0.5f * reach, def.center.z};
        const float half[3] = {def.halfExtents.x + grow, def.halfExtents.y + 0.5f * reach,
                               def.halfExtents.z + grow};
        // Detour's box angle turns +z towards +x, as our yaw does.
        status = mesh.tileCache->addBoxObstacle(center, half, glm::radians(def.yawDegrees),
                                                &slot.carveRef);
    }
    if (dtStatusFailed(status)) {
        slot.carveRef = 0;
        // A full request queue drains when Update runs, so pendingCarve stays on for a retry;
        // running out of obstacles is reported and not left pending.
        if (!dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) {
            EngineLogError("nav obstacle: the tile cache holds no more obstacles; not carved");
            slot.pendingCarve = false;
        }
        return;
    }
    slot.carvedCenter = def.center;
    slot.carvedYaw = def.yawDegrees;
    slot.pendingCarve = false;
}

NavObstacleId NavWorld::CreateObstacle(const NavObstacleDef& def) {
    NavWorldImpl& w = *impl_;
    NavObstacleDef checked = def;
    if (!Checked(&checked)) {
        return {};
    }
    if (w.freeObstacle == 0) {
        EngineLogError("nav: all " + std::to_string(w.obstacles.size()) +
                       " obstacle slots are in use; no obstacle created");
        return {};
    }
    // Handles carry slot + 1, so 0 can end the free list and 1 means obstacles[0].
    const uint32_t index1 = w.freeObstacle;
    NavObstacleSlot& slot = w.obstacles[index1 - 1];
    w.freeObstacle = slot.nextFree;
    slot.alive = true;
    slot.def = checked;
    // Any finite yaw then counts as moved, so a leftover cut from the slot's last owner is
    // replaced instead of being taken for this one.
    slot.carvedYaw = INFINITY;  // no carve at this pose yet (an old removal may still be queued)
    w.ApplyObstacle(slot);
    return {index1, slot.generation};
}

void NavWorld::DestroyObstacle(NavObstacleId obstacle) {
    NavObstacleSlot* slot = impl_->Obstacle(obstacle);
    if (!slot) {
        return;
    }
    // Cleared first so that ApplyObstacle takes the removal path. The raised generation then
    // outdates the handle before the slot goes to the head of the free list.
    slot->alive = false;
    impl_->ApplyObstacle(*slot);
    ++slot->generation;
    slot->nextFree = impl_->freeObstacle;
    impl_->freeObstacle = obstacle.index1;
}

bool NavWorld::IsValid(NavObstacleId obstacle) const {
    return impl_->Obstacle(obstacle) != nullptr;
}

void NavWorld::SetObstacleEnabled(NavObstacleId obstacle, bool enabled) {
    NavObstacleSlot* slot = impl_->Obstacle(obstacle);
    if (!slot || slot->def.enabled == enabled) {
        return;
    }
    slot->def.enabled = enabled;
    impl_->ApplyObstacle(*slot);
}

void NavWorld::SetObstaclePose(NavObstacleId obstacle, glm::vec3 center, float yawDegrees) {
    NavObstacleSlot* slot = impl_->Obstacle(obstacle);
    if (!slot || !IsFinite(center) || !std::isfinite(yawDegrees)) {
        return;
    }
    // The newest pose is kept even when it is too close to re-carve, so a retry or later carve
    // uses it. A non-finite pose leaves the old one in force.
    slot->def.center = center;
    slot->def.yawDegrees = yawDegrees;
    impl_->ApplyObstacle(*slot);
}

}  // namespace engine
