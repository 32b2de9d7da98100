// NavMeshAgent: a path-following agent on its object. While enabled it has an agent in the
// level's crowd; it moves its transform when updatePosition is on and turns it towards its
// velocity when updateRotation is on; otherwise it only plans (read nextPosition).
// Rules: set the steering fields, then call ApplyParams() (or use the setters); functions that
// need the mesh return false or the empty value while the agent is not on it.
#pragma once

#include "engine/nav/nav_types.h"
#include "engine/scene/component.h"

namespace engine {

class NavWorld;

class NavMeshAgent : public Component {
public:
    // Steering, as a designer sets it; see NavAgentParams for units.
    NavAgentParams params;
    bool updatePosition = true;
    bool updateRotation = true;

    bool SetDestination(const glm::vec3& target);
    bool Warp(const glm::vec3& position);
    void ResetPath();
    void ApplyParams();

    void SetSpeed(float metresPerSecond);
    void SetAcceleration(float metresPerSecond2);
    void SetAngularSpeed(float degreesPerSecond) { params.angularSpeed = degreesPerSecond; }
    void SetRadius(float metres);
    void SetHeight(float metres);
    void SetObstacleAvoidance(bool on);

    bool isStopped() const;
    void SetStopped(bool stopped);
    float remainingDistance() const;  // see NavWorld::GetAgentRemainingDistance
    NavPathStatus pathStatus() const;
    bool isOnNavMesh() const;
    bool hasPath() const;
    bool pathPending() const;
    glm::vec3 velocity() const;
    glm::vec3 nextPosition() const;  // the simulated position
    glm::vec3 destination() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavSystem;
    void Attach();  // makes its agent/obstacle on the current navigation if it has none
    // The agent on the current level's navigation, made again if the level changed.
    NavWorld* Live() const;
    void SyncTransform(float dt);

    mutable NavWorld* world_ = nullptr;
    mutable NavAgentId id_;
    bool stopped_ = false;
};

}  // namespace engine
