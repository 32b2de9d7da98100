// Private state of a NavWorld, shared by its source files (and the benchmark that compares it
// with raw Detour). Never included by a public header.
#pragma once

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>

#include <cmath>
#include <vector>

#include "engine/nav/nav_build.h"
#include "engine/nav/nav_types.h"

namespace engine {

struct NavAgentSlot {
    uint32_t generation = 1;
    bool alive = false;
    bool enabled = true;
    bool stopped = false;
    int crowdIndex = -1;  // -1 while disabled
    NavAgentParams params;
    glm::vec3 position{0.0f};     // last known position, kept while out of the crowd
    glm::vec3 destination{0.0f};  // last accepted destination
    uint32_t nextFree = 0;        // index1 of the next free slot
};

struct NavObstacleSlot {
    uint32_t generation = 1;
    bool alive = false;
    NavObstacleDef def;
    glm::vec3 carvedCenter{0.0f};  // pose the current carve was made at
    float carvedYaw = 0.0f;
    dtObstacleRef carveRef = 0;  // tile cache obstacle while carving
    int crowdIndex = -1;         // crowd stand-in of an enabled non-carving obstacle
    bool pendingCarve = false;   // carve request waiting for room in the tile cache queue
    uint32_t nextFree = 0;
};

struct NavWorldImpl {
    NavBuildSettings settings;
    NavMeshData mesh;  // tile cache + navmesh
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    dtQueryFilter filter;  // every area
    float placementExtents[3] = {2.0f, 1.5f, 2.0f};

    std::vector<NavAgentSlot> agents;
    uint32_t freeAgent = 0;  // index1 of the first free slot, 0 when full
    std::vector<NavObstacleSlot> obstacles;
    uint32_t freeObstacle = 0;
    bool tileCacheDirty = false;

    // Scratch for queries; sized at creation so queries allocate nothing.
    std::vector<dtPolyRef> pathPolys;
    std::vector<float> straightPath;

    ~NavWorldImpl();

    NavAgentSlot* Agent(NavAgentId id);
    const NavAgentSlot* Agent(NavAgentId id) const;
    NavObstacleSlot* Obstacle(NavObstacleId id);
    const NavObstacleSlot* Obstacle(NavObstacleId id) const;
    // The crowd agent of an enabled agent, or null.
    const dtCrowdAgent* CrowdAgent(const NavAgentSlot& slot) const;

    // Nearest polygon to p within the placement box; 0 when none.
    dtPolyRef Place(glm::vec3 p, glm::vec3* onMesh) const;
    // Adds the agent to the crowd at its position (it may land off the mesh).
    void JoinCrowd(NavAgentSlot& slot);
    void LeaveCrowd(NavAgentSlot& slot);
    void ApplyCrowdParams(NavAgentSlot& slot);

    void ApplyObstacle(NavObstacleSlot& slot);  // brings carve/stand-in in line with the def
    void ClearObstacle(NavObstacleSlot& slot);
};

inline const float* Ptr(const glm::vec3& v) {
    return &v.x;
}
inline glm::vec3 Vec(const float* p) {
    return {p[0], p[1], p[2]};
}
inline bool IsFinite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace engine
