/*
 * Checks a level scene's spawn points against its navigation mesh. CheckLevelGeometry builds the
 * scene into a scratch object, collects the spawn points, builds the navigation world and hands
 * both to CheckSpawnPoints. Findings gather as text in the report's problem list instead of
 * stopping at the first; only a scene that does not load ends the check at once.
 */
#include "game/vocabulary/level_checks.h"

#include <cstdio>
#include <memory>

#include "engine/content/asset_database.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/nav/nav_world.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"

namespace brakko {
namespace {

std::string Point(glm::vec3 p) {
    char text[64];
    std::snprintf(text, sizeof(text), "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    return text;
}

// Counts from one: index 0 prints as "spawn point 1", the name the unreachable message uses for
// the starting point.
std::string SpawnName(size_t index) {
    char text[32];
    std::snprintf(text, sizeof(text), "spawn point %zu", index + 1);
    return text;
}

engine::NavMeshSurface* FindSurface(const engine::Scene& scene) {
    for (size_t i = 0; i < scene.objectCount(); ++i) {
        if (auto* surface = scene.object(i).GetComponent<engine::NavMeshSurface>()) {
            return surface;
        }
    }
    return nullptr;
}

}  // namespace

// Takes the first object named SpawnPoints and its direct children only. Positions are appended to
// out, and a group with no children still returns true.
bool FindSpawnPoints(const engine::Scene& scene, std::vector<glm::vec3>* out) {
    for (size_t i = 0; i < scene.objectCount(); ++i) {
        const engine::GameObject& group = scene.object(i);
        if (group.name() != "SpawnPoints") {
            continue;
        }
        const engine::Transform& t = group.transform();
        for (int c = 0; c < t.childCount(); ++c) {
            out->push_back(t.GetChild(c)->position());
        }
        return true;
    }
    return false;
}

void CheckSpawnPoints(engine::NavWorld& nav, std::span<const glm::vec3> points,
                      std::string_view level, std::vector<std::string>* problems) {
    const std::string prefix = std::string(level) + ": ";
    std::vector<bool> onMesh(points.size(), false);
    for (size_t i = 0; i < points.size(); ++i) {
        glm::vec3 nearest;
        onMesh[i] = nav.SamplePosition(points[i], kSpawnOnMeshDistance, &nearest);
        if (!onMesh[i]) {
            problems->push_back(prefix + SpawnName(i) + " at " + Point(points[i]) +
                                " is not on the navigation mesh");
        }
    }
    // Point 0 is the start of every path test, so when it is off the mesh there is nothing to
    // measure from; its own problem is already listed.
    if (points.empty() || !onMesh[0]) {
        return;
    }
    for (size_t i = 1; i < points.size(); ++i) {
        // Points off the mesh were reported above and are skipped, so each point yields at most
        // one problem. No path buffer is passed, as only the status is used.
        if (onMesh[i] && nav.CalculatePath(points[0], points[i], nullptr, 0, nullptr) !=
                             engine::NavPathStatus::Complete) {
            problems->push_back(prefix + SpawnName(i) + " at " + Point(points[i]) +
                                " cannot be reached from spawn point 1");
        }
    }
}

LevelGeometryReport CheckLevelGeometry(engine::AssetDatabase& assets, std::string_view scenePath) {
    LevelGeometryReport report;
    const std::string path(scenePath);
    engine::Scene scratch(path, path, -1, false);
    if (!assets.BuildScene(scratch)) {
        report.problems.push_back(path + ": the scene does not load");
        return report;
    }
    std::vector<glm::vec3> points;
    if (!FindSpawnPoints(scratch, &points)) {
        report.problems.push_back(path + ": no \"SpawnPoints\" object");
    }
    report.spawnPoints = static_cast<int>(points.size());
    if (engine::NavMeshSurface* surface = FindSurface(scratch)) {
        std::unique_ptr<engine::NavWorld> nav = surface->BuildNavWorld(&report.navBuildMs);
        if (nav != nullptr) {
            CheckSpawnPoints(*nav, points, path, &report.problems);
        } else {
            report.problems.push_back(path + ": the navigation mesh does not build");
        }
    } else {
        report.problems.push_back(path + ": no NavMeshSurface");
    }
    // Roots are gathered into a separate vector first, so destroying them does not disturb the
    // walk. The navigation world has already gone out of scope here.
    std::vector<engine::GameObject*> roots;
    scratch.GetRootObjects(roots);
    for (engine::GameObject* root : roots) {
        assets.world().DestroyImmediate(root);
    }
    assets.ReleaseScene(scratch);
    return report;
}

}  // namespace brakko
