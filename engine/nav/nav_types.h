// Navigation types: the level geometry a mesh is built from, build settings, agent and obstacle
// definitions and their handles. Plain data only; no Recast/Detour type appears here.
// Units are metres, seconds and degrees; y is up. A handle with index 0 is the null handle.
#pragma once

#include <cstdint>
#include <span>

#include <glm/vec3.hpp>

namespace engine {

// A solid box of the level (wall, crate, ramp block). Its faces join the walkable geometry, so
// its top is walkable when it is large and level enough.
struct NavBox {
    glm::vec3 center{0.0f};
    glm::vec3 halfExtents{0.5f};  // > 0 on every axis; a box with a non-positive extent is skipped
    float yawDegrees = 0.0f;      // about +y; +90 turns +z towards +x
};

// The walkable geometry of a level: a triangle soup plus boxes. Viewed, not kept: the spans
// only have to live during NavWorld::Create.
struct NavGeometry {
    std::span<const glm::vec3> vertices;
    std::span<const uint32_t>
        indices;  // three per triangle; a triangle with a bad index is skipped
    std::span<const NavBox> boxes;
};

// How the mesh is voxelised and how many agents and obstacles the world holds.
struct NavBuildSettings {
    float agentRadius = 0.5f;       // the walkable area keeps this far from walls
    float agentHeight = 2.0f;       // minimum ceiling clearance
    float agentClimb = 0.4f;        // highest step an agent walks up
    float maxSlopeDegrees = 45.0f;  // steeper triangles are not walkable
    float cellSize = 0.25f;         // horizontal voxel size; smaller is finer and slower to build
    float cellHeight = 0.1f;        // vertical voxel size
    int tileSizeCells = 48;         // tile edge in cells; an obstacle change rebuilds whole tiles
    int maxAgents = 64;             // capacity of the crowd, fixed at creation
    int maxObstacles = 128;         // capacity for obstacles, carving or not
    float maxAgentRadius = 1.0f;    // largest agent radius planned for (crowd neighbour grid)
};

enum class NavPathStatus : uint8_t {
    Complete,  // the path reaches the target
    Partial,   // the path ends at the reachable point nearest to the target
    Invalid,   // no path: an end is off the mesh or the input is bad
};

// The result of a mesh ray. `hit` is true when the ray stopped at a mesh edge before its end,
// or when its start is off the mesh (then position is the start and distance 0).
struct NavRayHit {
    bool hit = false;
    glm::vec3 position{0.0f};  // where the ray stopped (its end when nothing was hit)
    glm::vec3 normal{0.0f};    // horizontal normal of the edge hit; zero when nothing was hit
    float distance = 0.0f;     // horizontal distance travelled from the start, metres
};

struct NavAgentId {
    uint32_t index1 = 0;  // slot + 1; 0 is the null handle
    uint32_t generation = 0;
    bool IsNull() const { return index1 == 0; }
    friend bool operator==(NavAgentId, NavAgentId) = default;
};

struct NavObstacleId {
    uint32_t index1 = 0;
    uint32_t generation = 0;
    bool IsNull() const { return index1 == 0; }
    friend bool operator==(NavObstacleId, NavObstacleId) = default;
};

// Steering parameters of one agent; changed at any time through NavWorld::SetAgentParams.
struct NavAgentParams {
    float speed = 3.5f;             // top speed, m/s, >= 0
    float acceleration = 8.0f;      // m/s^2, > 0
    float angularSpeed = 120.0f;    // turn rate of the agent's object, degrees/s
    float radius = 0.5f;            // metres, > 0; used for avoidance between agents
    float height = 2.0f;            // metres, > 0
    bool obstacleAvoidance = true;  // off: the agent neither steers around nor pushes others
};

enum class NavObstacleShape : uint8_t { Capsule, Box };

// An obstacle. A carving obstacle cuts its footprint out of the walkable area while enabled
// (paths route around it); a non-carving one is only steered around by agents with avoidance.
struct NavObstacleDef {
    NavObstacleShape shape = NavObstacleShape::Capsule;
    glm::vec3 center{0.0f};       // centre of the shape
    float radius = 0.5f;          // capsule radius, metres
    float height = 2.0f;          // capsule height, metres
    glm::vec3 halfExtents{0.5f};  // box half size, metres
    float yawDegrees = 0.0f;      // box turn about +y
    bool carve = false;
    bool enabled = true;
};

}  // namespace engine
