/*
 * Ties a scene component to one agent in the current NavWorld. Enabling registers the component
 * with NavSystem and creates the agent, SyncTransform copies the simulated position and heading to
 * the transform, and disabling undoes both. Each access to the agent goes through Live(), so
 * without a usable agent commands do nothing or return false and getters return a fallback. The
 * params and the stopped flag are kept here and given to the next agent that Attach creates.
 */
#include "engine/nav/nav_mesh_agent.h"

#include <cmath>
#include <limits>

#include <glm/trigonometric.hpp>

#include "engine/nav/nav_system.h"
#include "engine/nav/nav_world.h"
#include "engine/scene/transform.h"

namespace engine {

// Returns the world only if it is the one the agent was created in and still knows the id. world_
// is merely compared, so it may point at a world that is already gone.
NavWorld* NavMeshAgent::Live() const {
    NavWorld* current = NavSystem::Get().navWorld();
    return current && current == world_ && current->IsValid(id_) ? current : nullptr;
}

void NavMeshAgent::OnEnable() {
    NavSystem::Get().Add(this);
    Attach();
}

// Does nothing while there is no world or the agent is still live, so it can be called repeatedly.
// After a change of world it creates a new agent at the transform's position; an earlier
// destination is not carried over.
void NavMeshAgent::Attach() {
    NavWorld* world = NavSystem::Get().navWorld();
    if (world && !Live()) {
        world_ = world;
        id_ = world->CreateAgent(transform().position(), params);
        world->SetAgentStopped(id_, stopped_);
    }
}

void NavMeshAgent::OnDisable() {
    NavSystem& system = NavSystem::Get();
    // An id from a former world is not handed to the current one, where it could name another
    // agent.
    if (NavWorld* world = Live()) {
        world->DestroyAgent(id_);
    }
    world_ = nullptr;
    id_ = {};
    system.Remove(this);
}

void NavMeshAgent::SyncTransform(float dt) {
    NavWorld* world = Live();
    // Off the mesh the transform is left as it is, free for other code to move.
    if (!world || !world->IsAgentOnNavMesh(id_)) {
        return;
    }
    Transform& t = transform();
    if (updatePosition) {
        t.SetPosition(world->GetAgentPosition(id_));
    }
    const glm::vec3 v = world->GetAgentVelocity(id_);
    // The limit is on squared horizontal speed, so below 0.001 the heading is kept; the direction
    // of a near-zero velocity is mostly noise.
    if (updateRotation && v.x * v.x + v.z * v.z > 1e-6f) {
        // Yaw 0 faces +z; +90 faces +x.
        glm::vec3 euler = t.eulerAngles();
        const float target = glm::degrees(std::atan2(v.x, v.z));
        // The remainder picks the shorter way round, within -180 to 180. From 350 to 10 the
        // difference is -340, which becomes +20; a step of 12 then gives 362, and the next call
        // copes with that unwrapped value.
        float delta = std::remainder(target - euler.y, 360.0f);
        const float step = params.angularSpeed * dt;
        delta = std::fabs(delta) <= step ? delta : std::copysign(step, delta);
        euler.y += delta;
        t.SetEulerAngles(euler);
    }
}

// The target is not stored here, so a call without a live agent is lost and has to be repeated
// after Attach.
bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    NavWorld* world = Live();
    return world && world->SetAgentDestination(id_, target);
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
    NavWorld* world = Live();
    if (!world) {
        return false;
    }
    const bool placed = world->WarpAgent(id_, position);
    // Reads the position back from the world instead of using the argument, so the transform
    // matches where the agent was actually placed.
    if (placed && updatePosition) {
        transform().SetPosition(world->GetAgentPosition(id_));
    }
    return placed;
}

void NavMeshAgent::ResetPath() {
    if (NavWorld* world = Live()) {
        world->ResetAgentPath(id_);
    }
}

// Without a live agent the values stay in params as given and reach the world when Attach creates
// one.
void NavMeshAgent::ApplyParams() {
    if (NavWorld* world = Live()) {
        world->SetAgentParams(id_, params);
        params = world->GetAgentParams(id_);  // keeps the checked values
    }
}

void NavMeshAgent::SetSpeed(float v) {
    params.speed = v;
    ApplyParams();
}
void NavMeshAgent::SetAcceleration(float v) {
    params.acceleration = v;
    ApplyParams();
}
void NavMeshAgent::SetRadius(float v) {
    params.radius = v;
    ApplyParams();
}
void NavMeshAgent::SetHeight(float v) {
    params.height = v;
    ApplyParams();
}
void NavMeshAgent::SetObstacleAvoidance(bool on) {
    params.obstacleAvoidance = on;
    ApplyParams();
}

bool NavMeshAgent::isStopped() const {
    return stopped_;
}

void NavMeshAgent::SetStopped(bool stopped) {
    // Stored even without an agent, so Attach can apply it later.
    stopped_ = stopped;
    if (NavWorld* world = Live()) {
        world->SetAgentStopped(id_, stopped);
    }
}

// The 0 returned without an agent looks like arrival; pathStatus() tells the two apart by
// returning Invalid.
float NavMeshAgent::remainingDistance() const {
    NavWorld* world = Live();
    return world ? world->GetAgentRemainingDistance(id_) : 0.0f;
}

NavPathStatus NavMeshAgent::pathStatus() const {
    NavWorld* world = Live();
    return world ? world->GetAgentPathStatus(id_) : NavPathStatus::Invalid;
}

bool NavMeshAgent::isOnNavMesh() const {
    NavWorld* world = Live();
    return world && world->IsAgentOnNavMesh(id_);
}

bool NavMeshAgent::hasPath() const {
    NavWorld* world = Live();
    return world && world->AgentHasPath(id_);
}

bool NavMeshAgent::pathPending() const {
    NavWorld* world = Live();
    return world && world->IsAgentPathPending(id_);
}

glm::vec3 NavMeshAgent::velocity() const {
    NavWorld* world = Live();
    return world ? world->GetAgentVelocity(id_) : glm::vec3(0.0f);
}

// With updatePosition off, this is where the simulated position can be read, as the transform no
// longer follows it.
glm::vec3 NavMeshAgent::nextPosition() const {
    NavWorld* world = Live();
    return world ? world->GetAgentPosition(id_) : transform().position();
}

glm::vec3 NavMeshAgent::destination() const {
    NavWorld* world = Live();
    return world ? world->GetAgentDestination(id_) : transform().position();
}

}  // namespace engine
