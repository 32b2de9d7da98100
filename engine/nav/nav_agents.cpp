// Agents: slots with generations over dtCrowd agents. The crowd index changes whenever an agent
// re-enters the crowd (enable, warp), so it is only ever reached through its slot.
#include <DetourCommon.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/log.h"
#include "engine/nav/nav_internal.h"
#include "engine/nav/nav_world.h"

namespace engine {
namespace {

// Translates our parameters into Detour's. A stopped agent gets a top speed of 0 instead of losing
// its target, so it can walk on along the same path once released.
dtCrowdAgentParams CrowdParams(const NavAgentParams& p, bool stopped) {
    dtCrowdAgentParams c;
    // Fields not set below, such as the separation weight, stay zero.
    std::memset(&c, 0, sizeof(c));
    c.radius = p.radius;
    c.height = p.height;
    c.maxAcceleration = p.acceleration;
    c.maxSpeed = stopped ? 0.0f : p.speed;
    // Both ranges grow with the agent: a radius of 0.5 gives 15 for path optimization and, with
    // avoidance on, 6 for the neighbour query.
    c.pathOptimizationRange = p.radius * 30.0f;
    c.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (p.obstacleAvoidance) {
        // No separation: it would keep pushing agents off destinations near each other.
        c.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        c.collisionQueryRange = p.radius * 12.0f;
    } else {
        // The crowd pushes apart every pair of neighbours it finds; a tiny range finds none.
        c.collisionQueryRange = 0.01f;
    }
    c.obstacleAvoidanceType = 3;
    return c;
}

// Replaces each unusable value with its default and logs a warning, so no NaN or infinity from
// these fields reaches the crowd. The other fields keep what the caller gave.
NavAgentParams Checked(const NavAgentParams& in) {
    NavAgentParams p = in;
    const NavAgentParams d;
    auto fix = [](const char* field, float& v, float fallback) {
        EngineLogWarning(std::string("nav agent: ") + field + " is out of range; using " +
                         std::to_string(fallback));
        v = fallback;
    };
    // Zero speed is allowed, whereas acceleration, radius and height must be above zero.
    // angularSpeed only has to be finite, so negative values pass.
    if (!(std::isfinite(p.speed) && p.speed >= 0))
        fix("speed", p.speed, d.speed);
    if (!(std::isfinite(p.acceleration) && p.acceleration > 0)) {
        fix("acceleration", p.acceleration, d.acceleration);
    }
    if (!std::isfinite(p.angularSpeed))
        fix("angularSpeed", p.angularSpeed, d.angularSpeed);
    if (!(std::isfinite(p.radius) && p.radius > 0))
        fix("radius", p.radius, d.radius);
    if (!(std::isfinite(p.height) && p.height > 0))
        fix("height", p.height, d.height);
    return p;
}

}  // namespace

// Null when the slot is outside the crowd, which happens when the agent is disabled or the crowd
// had no room for it. Callers therefore check the result even for a valid id.
const dtCrowdAgent* NavWorldImpl::CrowdAgent(const NavAgentSlot& slot) const {
    return slot.crowdIndex >= 0 ? crowd->getAgent(slot.crowdIndex) : nullptr;
}

// Adds a fresh crowd agent at the slot's position, with no target. The slot must have left the
// crowd first, or its old index would be overwritten and that agent never removed. A full crowd
// returns -1, which leaves the slot outside.
void NavWorldImpl::JoinCrowd(NavAgentSlot& slot) {
    const dtCrowdAgentParams params = CrowdParams(slot.params, slot.stopped);
    slot.crowdIndex = crowd->addAgent(Ptr(slot.position), &params);
}

void NavWorldImpl::LeaveCrowd(NavAgentSlot& slot) {
    if (const dtCrowdAgent* ag = CrowdAgent(slot)) {
        // Saves where the agent had walked to, so that enabling it again resumes there. An agent
        // that found no mesh has no useful crowd position and keeps the slot's own.
        if (ag->state != DT_CROWDAGENT_STATE_INVALID) {
            slot.position = Vec(ag->npos);
        }
        crowd->removeAgent(slot.crowdIndex);
    }
    slot.crowdIndex = -1;
}

// A slot outside the crowd needs nothing here, since JoinCrowd builds the parameters from the slot
// when it enters.
void NavWorldImpl::ApplyCrowdParams(NavAgentSlot& slot) {
    if (slot.crowdIndex >= 0) {
        const dtCrowdAgentParams params = CrowdParams(slot.params, slot.stopped);
        crowd->updateAgentParameters(slot.crowdIndex, &params);
    }
}

NavAgentId NavWorld::CreateAgent(glm::vec3 position, const NavAgentParams& params) {
    NavWorldImpl& w = *impl_;
    // Free slots form a list linked by 1-based index, with 0 as its end: index 5 stands for
    // agents[4].
    if (w.freeAgent == 0) {
        EngineLogError("nav: all " + std::to_string(w.agents.size()) +
                       " agent slots are in use; no agent created");
        return {};
    }
    const uint32_t index1 = w.freeAgent;
    NavAgentSlot& slot = w.agents[index1 - 1];
    w.freeAgent = slot.nextFree;
    slot.alive = true;
    slot.enabled = true;
    slot.stopped = false;
    slot.params = Checked(params);
    slot.position = IsFinite(position) ? position : glm::vec3(0.0f);
    slot.destination = slot.position;
    glm::vec3 onMesh;
    // Snaps to the mesh when there is some nearby; otherwise the agent is still created at the
    // position asked for.
    if (w.Place(slot.position, &onMesh)) {
        slot.position = onMesh;
    }
    w.JoinCrowd(slot);
    return {index1, slot.generation};
}

void NavWorld::DestroyAgent(NavAgentId agent) {
    NavAgentSlot* slot = impl_->Agent(agent);
    if (!slot) {
        return;
    }
    // Must run while the slot still holds its crowd index, or the crowd agent would stay behind.
    impl_->LeaveCrowd(*slot);
    slot->alive = false;
    // Ids handed out earlier carry the old generation, so they no longer match when the slot is
    // reused. The slot goes to the front of the free list and is the next one given out.
    ++slot->generation;
    slot->nextFree = impl_->freeAgent;
    impl_->freeAgent = agent.index1;
}

bool NavWorld::IsValid(NavAgentId agent) const {
    return impl_->Agent(agent) != nullptr;
}

void NavWorld::SetAgentEnabled(NavAgentId agent, bool enabled) {
    NavAgentSlot* slot = impl_->Agent(agent);
    // Enabling twice would add a second crowd agent and lose track of the first. Disabling drops
    // the move target with the crowd agent, so a destination has to be set again after enabling.
    if (!slot || slot->enabled == enabled) {
        return;
    }
    slot->enabled = enabled;
    if (enabled) {
        impl_->JoinCrowd(*slot);
    } else {
        impl_->LeaveCrowd(*slot);
    }
}

bool NavWorld::IsAgentEnabled(NavAgentId agent) const {
    const NavAgentSlot* slot = impl_->Agent(agent);
    return slot && slot->enabled;
}

// Returns whether the point was on the mesh, not whether the agent moved: off the mesh it is still
// put at the raw position. Only a bad id or a non-finite position leaves it where it was.
bool NavWorld::WarpAgent(NavAgentId agent, glm::vec3 position) {
    NavAgentSlot* slot = impl_->Agent(agent);
    if (!slot || !IsFinite(position)) {
        return false;
    }
    // Comes before the new position is written, because LeaveCrowd stores the agent's old crowd
    // position in the slot. Rejoining also discards the old path and velocity.
    impl_->LeaveCrowd(*slot);
    glm::vec3 onMesh;
    const bool placed = impl_->Place(position, &onMesh) != 0;
    slot->position = placed ? onMesh : position;
    slot->destination = slot->position;
    if (slot->enabled) {
        impl_->JoinCrowd(*slot);
    }
    return placed;
}

// Works only for an agent that is in the crowd and on the mesh. Success means the request was
// accepted; the path is found later, during which IsAgentPathPending is true.
bool NavWorld::SetAgentDestination(NavAgentId agent, glm::vec3 target) {
    NavAgentSlot* slot = impl_->Agent(agent);
    const dtCrowdAgent* ag = slot ? impl_->CrowdAgent(*slot) : nullptr;
    if (!ag || ag->state == DT_CROWDAGENT_STATE_INVALID) {
        return false;
    }
    glm::vec3 onMesh;
    const dtPolyRef ref = impl_->Place(target, &onMesh);
    if (ref == 0 || !impl_->crowd->requestMoveTarget(slot->crowdIndex, ref, Ptr(onMesh))) {
        return false;
    }
    // Stores the snapped point, not the raw target, and only after the crowd accepts it, so a
    // refused request keeps the earlier destination.
    slot->destination = onMesh;
    return true;
}

// Drops the crowd's target but leaves the stored destination as it was.
void NavWorld::ResetAgentPath(NavAgentId agent) {
    NavAgentSlot* slot = impl_->Agent(agent);
    if (slot && slot->crowdIndex >= 0) {
        impl_->crowd->resetMoveTarget(slot->crowdIndex);
    }
}

void NavWorld::SetAgentStopped(NavAgentId agent, bool stopped) {
    NavAgentSlot* slot = impl_->Agent(agent);
    if (!slot || slot->stopped == stopped) {
        return;
    }
    slot->stopped = stopped;
    // Only the top speed changes; the target and path stay in the crowd.
    impl_->ApplyCrowdParams(*slot);
}

bool NavWorld::IsAgentStopped(NavAgentId agent) const {
    const NavAgentSlot* slot = impl_->Agent(agent);
    return slot && slot->stopped;
}

NavAgentParams NavWorld::GetAgentParams(NavAgentId agent) const {
    const NavAgentSlot* slot = impl_->Agent(agent);
    // These are the values after Checked, so they can differ from what was passed in. An unknown
    // id gives the defaults.
    return slot ? slot->params : NavAgentParams{};
}

void NavWorld::SetAgentParams(NavAgentId agent, const NavAgentParams& params) {
    NavAgentSlot* slot = impl_->Agent(agent);
    if (!slot) {
        return;
    }
    slot->params = Checked(params);
    // Updates the crowd agent in place, so it keeps its position and path.
    impl_->ApplyCrowdParams(*slot);
}

glm::vec3 NavWorld::GetAgentPosition(NavAgentId agent) const {
    const NavAgentSlot* slot = impl_->Agent(agent);
    if (!slot) {
        return glm::vec3(0.0f);
    }
    const dtCrowdAgent* ag = impl_->CrowdAgent(*slot);
    // The crowd moves the agent without writing to the slot, so its position wins while the agent
    // is on the mesh. The slot's copy serves when disabled or off the mesh.
    return ag && ag->state != DT_CROWDAGENT_STATE_INVALID ? Vec(ag->npos) : slot->position;
}

glm::vec3 NavWorld::GetAgentVelocity(NavAgentId agent) const {
    const NavAgentSlot* slot = impl_->Agent(agent);
    const dtCrowdAgent* ag = slot ? impl_->CrowdAgent(*slot) : nullptr;
    return ag ? Vec(ag->vel) : glm::vec3(0.0f);
}

glm::vec3 NavWorld::GetAgentDestination(NavAgentId agent) const {
    const NavAgentSlot* slot = impl_->Agent(agent);
    return slot ? slot->destination : glm::vec3(0.0f);
}

// Adds up the straight segments left to walk. Not const, because it may fill the shared
// straightPath buffer, which the next such call overwrites.
float NavWorld::GetAgentRemainingDistance(NavAgentId agent) {
    const NavAgentSlot* slot = impl_->Agent(agent);
    const dtCrowdAgent* ag = slot ? impl_->CrowdAgent(*slot) : nullptr;
    if (!ag || ag->state == DT_CROWDAGENT_STATE_INVALID) {
        return 0.0f;
    }
    switch (ag->targetState) {
        case DT_CROWDAGENT_TARGET_REQUESTING:
        case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
        case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH:
            // Infinity while the path is pending, so a test such as "distance below 0.5" does not
            // report arrival before the walk has begun.
            return std::numeric_limits<float>::infinity();
        case DT_CROWDAGENT_TARGET_VALID:
            break;
        default:
            return 0.0f;  // no path, or it failed: nothing left to walk
    }
    // The crowd's few corners often already end the path; otherwise straighten the corridor.
    const float* corners = ag->cornerVerts;
    int count = ag->ncorners;
    // The count is tested first because the flag lookup needs at least one corner. Without the end
    // flag on the last corner, the list covers only the stretch just ahead and the sum would be
    // too short.
    if (count == 0 || !(ag->cornerFlags[count - 1] & DT_STRAIGHTPATH_END)) {
        const dtPathCorridor& corridor = ag->corridor;
        float* buffer = impl_->straightPath.data();
        // Three floats a corner: a buffer of 768 floats holds 256. A path with more corners is
        // measured only as far as the buffer reaches.
        const int maxCorners = static_cast<int>(impl_->straightPath.size() / 3);
        count = 0;
        impl_->query->findStraightPath(ag->npos, corridor.getTarget(), corridor.getPath(),
                                       corridor.getPathCount(), buffer, nullptr, nullptr, &count,
                                       maxCorners, 0);
        corners = buffer;
    }
    float distance = 0.0f;
    const float* previous = ag->npos;
    for (int i = 0; i < count; ++i) {
        // From (0,0,0) by way of (3,0,4) to (3,0,10) this adds 5 and then 6, giving 11.
        distance += dtVdist(previous, corners + i * 3);
        previous = corners + i * 3;
    }
    return distance;
}

NavPathStatus NavWorld::GetAgentPathStatus(NavAgentId agent) const {
    const NavAgentSlot* slot = impl_->Agent(agent);
    const dtCrowdAgent* ag = slot ? impl_->CrowdAgent(*slot) : nullptr;
    if (!ag || ag->state == DT_CROWDAGENT_STATE_INVALID ||
        ag->targetState == DT_CROWDAGENT_TARGET_FAILED) {
        return NavPathStatus::Invalid;
    }
    // Partial means the crowd's path stops short of the target because it could not reach it.
    return ag->partial ? NavPathStatus::Partial : NavPathStatus::Complete;
}

bool NavWorld::IsAgentOnNavMesh(NavAgentId agent) const {
    const NavAgentSlot* slot = impl_->Agent(agent);
    const dtCrowdAgent* ag = slot ? impl_->CrowdAgent(*slot) : nullptr;
    // The crowd marks an agent invalid when it finds no mesh near it, so being in the crowd is not
    // enough.
    return ag && ag->state != DT_CROWDAGENT_STATE_INVALID;
}

bool NavWorld::AgentHasPath(NavAgentId agent) const {
    const NavAgentSlot* slot = impl_->Agent(agent);
    const dtCrowdAgent* ag = slot ? impl_->CrowdAgent(*slot) : nullptr;
    // False while a path is still being searched for; IsAgentPathPending covers that time.
    return ag && ag->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavWorld::IsAgentPathPending(NavAgentId agent) const {
    const NavAgentSlot* slot = impl_->Agent(agent);
    const dtCrowdAgent* ag = slot ? impl_->CrowdAgent(*slot) : nullptr;
    // The same three states for which GetAgentRemainingDistance returns infinity; keep the two
    // lists in step.
    return ag && (ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
                  ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                  ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH);
}

}  // namespace engine
