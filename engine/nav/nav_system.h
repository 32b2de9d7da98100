// NavSystem: the World's navigation frame system. It holds the navigation of the current level
// and, each frame after Update, moves every agent and then the objects of the NavMeshAgents
// that drive their transform; obstacles follow their objects in LateUpdate.
// Rules: one NavWorld at a time; replacing it drops every agent and obstacle of the old one
// (their components re-create them on the new world the next frame they are enabled).
#pragma once

#include <memory>
#include <vector>

#include "engine/nav/nav_world.h"
#include "engine/scene/world.h"

namespace engine {

class NavMeshAgent;
class NavMeshObstacle;

class NavSystem : public FrameSystem {
public:
    NavSystem();
    // The system of the current World, added on first use.
    static NavSystem& Get();

    // Takes the level's navigation; null clears it.
    void SetNavWorld(std::unique_ptr<NavWorld> world);
    NavWorld* navWorld() const { return world_.get(); }
    // Counts SetNavWorld calls: tells whether the world installed at some count is still in
    // (an address could be reused by a later world).
    uint64_t installCount() const { return installCount_; }

    void Update() override;
    void LateUpdate() override;

private:
    friend class NavMeshAgent;
    friend class NavMeshObstacle;
    void Add(NavMeshAgent* agent);
    void Remove(NavMeshAgent* agent);
    void Add(NavMeshObstacle* obstacle);
    void Remove(NavMeshObstacle* obstacle);

    std::unique_ptr<NavWorld> world_;
    uint64_t installCount_ = 0;
    std::vector<NavMeshAgent*> agents_;
    std::vector<NavMeshObstacle*> obstacles_;
};

}  // namespace engine
