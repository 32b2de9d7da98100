// NavWorld: the navigation of one level. A tiled navigation mesh built from the level's
// geometry, the queries over it, one crowd that moves every agent together, and obstacles.
// Rules: main thread only; queries use every mesh area; agents move only in Update(), which
// allocates nothing unless obstacles changed (then the touched tiles are rebuilt). A handle of
// a destroyed agent or obstacle is stale: functions given one do nothing and return the empty
// result. Bad input (non-finite points, points far off the mesh) never crashes: it gives the
// empty result documented on each function.
#pragma once

#include <memory>

#include "engine/nav/nav_types.h"

namespace engine {

struct NavWorldImpl;

class NavWorld {
public:
    // Builds the mesh. Degenerate geometry (no usable triangle, bad indices, non-finite
    // vertices) is logged and gives a world with an empty mesh, where nothing is found.
    // Returns null only when Detour itself cannot be set up (logged).
    static std::unique_ptr<NavWorld> Create(const NavGeometry& geometry,
                                            const NavBuildSettings& settings = {});
    ~NavWorld();
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    // True when the build produced at least one walkable polygon.
    bool HasMesh() const;

    // ---- Queries ----
    // Nearest mesh point within maxDistance (metres, straight-line; may be infinite) of point.
    // Writes it to *outPoint and returns true; returns false and leaves *outPoint alone when
    // there is none, maxDistance is negative or NaN, or point is not finite.
    bool SamplePosition(glm::vec3 point, float maxDistance, glm::vec3* outPoint);

    // The placement box: points handed to rays, paths and agents are mapped to the nearest mesh
    // point within 2 x maxAgentRadius horizontally and 1.5 x maxAgentRadius vertically of them.

    // Walks the mesh surface from `from` straight towards `to` (horizontally) and reports the
    // first mesh edge crossed. Returns hit->hit. A zero-length ray from a point on the mesh
    // hits nothing; a ray whose start is off the mesh counts as hit at its start.
    bool Raycast(glm::vec3 from, glm::vec3 to, NavRayHit* hit);

    // Path from `from` to `to`, both mapped to the nearest mesh point within the placement box.
    // Writes up to maxCorners corners (first = start, last = end of the path) to corners[opt]
    // and their number to *cornerCount[opt]. A path longer than the buffer keeps its first
    // corners and its status. Invalid gives zero corners.
    NavPathStatus CalculatePath(glm::vec3 from, glm::vec3 to, glm::vec3* corners, int maxCorners,
                                int* cornerCount);

    // ---- Agents ----
    // Creates an agent at position (mapped to the mesh when near it). Returns the null handle
    // when all maxAgents slots are taken (logged).
    NavAgentId CreateAgent(glm::vec3 position, const NavAgentParams& params = {});
    void DestroyAgent(NavAgentId agent);
    bool IsValid(NavAgentId agent) const;

    // A disabled agent leaves the crowd and forgets its path; enabling it places it again at
    // its last position.
    void SetAgentEnabled(NavAgentId agent, bool enabled);
    bool IsAgentEnabled(NavAgentId agent) const;

    // Moves the agent to the mesh point nearest to position and clears its path. Returns false
    // (the agent then stays off the mesh at position) when no mesh is near.
    bool WarpAgent(NavAgentId agent, glm::vec3 position);

    // Plans a path to the mesh point nearest to target. Returns false, keeping the current
    // path, when no mesh point is near target or the agent is not on the mesh.
    bool SetAgentDestination(NavAgentId agent, glm::vec3 target);
    // Forgets the path; the agent brakes to a halt.
    void ResetAgentPath(NavAgentId agent);

    // A stopped agent keeps its path but brakes and stays; un-stopping resumes the path.
    void SetAgentStopped(NavAgentId agent, bool stopped);
    bool IsAgentStopped(NavAgentId agent) const;

    NavAgentParams GetAgentParams(NavAgentId agent) const;
    void SetAgentParams(NavAgentId agent, const NavAgentParams& params);

    // Where the simulation has the agent (its next position); its last position when off the
    // mesh or disabled.
    glm::vec3 GetAgentPosition(NavAgentId agent) const;
    glm::vec3 GetAgentVelocity(NavAgentId agent) const;
    glm::vec3 GetAgentDestination(NavAgentId agent) const;
    // Moves the simulated agent along the mesh surface towards position, as an object moved by
    // its own code would drag its agent (for agents whose object is not moved by the agent).
    void SetAgentNextPosition(NavAgentId agent, glm::vec3 position);

    // Distance along the current path to its end, metres; infinity while the path is pending
    // or when the agent has none.
    float GetAgentRemainingDistance(NavAgentId agent);
    NavPathStatus GetAgentPathStatus(NavAgentId agent) const;
    bool IsAgentOnNavMesh(NavAgentId agent) const;
    bool AgentHasPath(NavAgentId agent) const;
    bool IsAgentPathPending(NavAgentId agent) const;

    // ---- Obstacles ----
    // Returns the null handle when maxObstacles are in use (logged).
    NavObstacleId CreateObstacle(const NavObstacleDef& def);
    void DestroyObstacle(NavObstacleId obstacle);
    bool IsValid(NavObstacleId obstacle) const;
    void SetObstacleEnabled(NavObstacleId obstacle, bool enabled);
    // Moves the obstacle. A carving obstacle re-carves only once it moved or turned past a
    // small threshold (5 cm, 2 degrees), as tile rebuilds are costly.
    void SetObstaclePose(NavObstacleId obstacle, glm::vec3 center, float yawDegrees);

    // ---- Simulation ----
    // Applies obstacle changes to the mesh (until the tile cache is up to date), then moves
    // every agent by dt seconds. dt <= 0 or non-finite only applies the obstacle changes.
    void Update(float dt);

    NavWorldImpl& Impl() { return *impl_; }

private:
    explicit NavWorld(std::unique_ptr<NavWorldImpl> impl);
    std::unique_ptr<NavWorldImpl> impl_;
};

}  // namespace engine
