// Geometric checks of a level scene: its navigation builds, every spawn point stands on the
// navigation mesh, and every spawn point can walk to every other. Content validation and the
// level tests run them; the match itself does not (it trusts checked content).
// Spawn points are the children of the scene's "SpawnPoints" object, in child order.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {
class AssetDatabase;
class NavWorld;
class Scene;
}  // namespace engine

namespace brakko {

// How far (metres, straight line) a spawn point may stand from the mesh.
inline constexpr float kSpawnOnMeshDistance = 0.5f;

struct LevelGeometryReport {
    int spawnPoints = 0;
    double navBuildMs = 0.0;            // time to collect the geometry and build the mesh
    std::vector<std::string> problems;  // each names the level file and the object
    bool ok() const { return problems.empty(); }
};

// World positions of the children of the scene's "SpawnPoints" object; false when the scene
// has none.
bool FindSpawnPoints(const engine::Scene& scene, std::vector<glm::vec3>* out);

// Appends a problem for every point farther than kSpawnOnMeshDistance from the mesh and for
// every point the first one has no complete path to (paths on a mesh go both ways, so this
// makes all points mutually reachable). `level` names the file in the messages.
void CheckSpawnPoints(engine::NavWorld& nav, std::span<const glm::vec3> points,
                      std::string_view level, std::vector<std::string>* problems);

// Builds the level scene at `scenePath` (content-relative) into a scratch scene that runs no
// hooks, builds its navigation from its NavMeshSurface without installing it, checks its spawn
// points, then destroys the scratch objects.
LevelGeometryReport CheckLevelGeometry(engine::AssetDatabase& assets, std::string_view scenePath);

}  // namespace brakko
