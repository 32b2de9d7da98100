/*
 * Owns the current NavWorld and the lists of registered agents and obstacles, and runs them each
 * frame. Update steps the world before the agents sync their transforms; LateUpdate then passes on
 * the obstacles' poses, so a cut moved there reaches the mesh in the next Update at the earliest.
 * Obstacles register on enable whether or not a world exists, and SetNavWorld attaches whatever is
 * registered.
 */
#include "engine/nav/nav_system.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_obstacle.h"

namespace engine {

NavSystem& NavSystem::Get() {
    World& world = World::Current();
    if (NavSystem* system = world.GetSystem<NavSystem>()) {
        return *system;
    }
    return *world.AddSystem(std::make_unique<NavSystem>());
}

NavSystem::NavSystem() {
    // Registration happens on enable; reserving keeps a level's worth from allocating.
    agents_.reserve(64);
    obstacles_.reserve(128);
}

void NavSystem::SetNavWorld(std::unique_ptr<NavWorld> world) {
    // Forget handles first: a new world may reuse the old one's address.
    for (NavMeshAgent* agent : agents_) {
        agent->world_ = nullptr;
        agent->id_ = {};
    }
    for (NavMeshObstacle* obstacle : obstacles_) {
        obstacle->world_ = nullptr;
        obstacle->id_ = {};
    }
    world_ = std::move(world);
    ++installCount_;
    // Registered components get new handles within this same call, without being enabled again.
    if (world_) {
        for (NavMeshAgent* agent : agents_) {
            agent->Attach();
        }
        for (NavMeshObstacle* obstacle : obstacles_) {
            obstacle->Attach();
        }
    }
}

void NavSystem::Update() {
    if (!world_) {
        return;
    }
    const float dt = Time::deltaTime();
    world_->Update(dt);
    for (NavMeshAgent* agent : agents_) {
        agent->SyncTransform(dt);
    }
}

void NavSystem::LateUpdate() {
    for (NavMeshObstacle* obstacle : obstacles_) {
        // With no world installed, Follow finds its obstacle inactive and does nothing.
        obstacle->Follow();
    }
}

void NavSystem::Add(NavMeshAgent* agent) {
    // An agent listed twice would be synced twice a frame.
    if (std::find(agents_.begin(), agents_.end(), agent) == agents_.end()) {
        agents_.push_back(agent);
    }
}

void NavSystem::Remove(NavMeshAgent* agent) {
    std::erase(agents_, agent);
}

void NavSystem::Add(NavMeshObstacle* obstacle) {
    if (std::find(obstacles_.begin(), obstacles_.end(), obstacle) == obstacles_.end()) {
        obstacles_.push_back(obstacle);
    }
}

void NavSystem::Remove(NavMeshObstacle* obstacle) {
    std::erase(obstacles_, obstacle);
}

}  // namespace engine
