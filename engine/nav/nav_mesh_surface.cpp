/*
 * Turns a scene's static colliders into one triangle soup and has NavWorld build a navigation mesh
 * from it. Start runs collection, build and installation in one go; the collected arrays are
 * locals of BuildNavWorld and outlive the NavWorld::Create call that reads them. The surface then
 * remembers the NavSystem's install count rather than a pointer, and that count decides at
 * destruction whether the installed navigation is still its own to clear.
 */
#include "engine/nav/nav_mesh_surface.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "engine/core/log.h"
#include "engine/nav/nav_system.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_colliders.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

// Corner i of a unit cube: bit 2 picks +x, bit 1 +y, bit 0 +z.
glm::vec3 Corner(int i) {
    return {(i & 4) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 1) ? 0.5f : -0.5f};
}

void AddBox(const BoxCollider& box, NavSceneGeometry* out) {
    static const int kFaces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                     {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    const glm::mat4 m = box.transform().localToWorldMatrix();
    // Colliders share one vertex array, so indices are offset by what is already there: after one
    // box the next starts at 8.
    const uint32_t base = static_cast<uint32_t>(out->vertices.size());
    for (int i = 0; i < 8; ++i) {
        out->vertices.push_back(glm::vec3(m * glm::vec4(box.center() + Corner(i) * box.size(), 1)));
    }
    const glm::vec3 middle = glm::vec3(m * glm::vec4(box.center(), 1.0f));
    for (const auto& f : kFaces) {
        // Each quad is split as a fan from its first corner: {0, 4, 5, 1} gives 0-4-5 and 0-5-1.
        for (int t = 0; t < 2; ++t) {
            uint32_t tri[3] = {base + f[0], base + f[1 + t], base + f[2 + t]};
            // Face outwards whatever the scale's signs, so the top reads as floor.
            const glm::vec3 a = out->vertices[tri[0]], b = out->vertices[tri[1]],
                            c = out->vertices[tri[2]];
            // The cross product is the face normal and the other vector runs from the box's middle
            // to the triangle; a negative dot means the normal points inwards, so two corners
            // trade places.
            if (glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - middle) < 0) {
                std::swap(tri[1], tri[2]);
            }
            out->indices.insert(out->indices.end(), {tri[0], tri[1], tri[2]});
        }
    }
}

void AddMesh(const MeshCollider& mesh, NavSceneGeometry* out) {
    const glm::mat4 m = mesh.transform().localToWorldMatrix();
    // A mirroring scale reverses the winding; turn it back so up-facing stays up-facing.
    const bool mirrored = glm::determinant(glm::mat3(m)) < 0;
    const uint32_t base = static_cast<uint32_t>(out->vertices.size());
    for (const glm::vec3& v : mesh.vertices()) {
        out->vertices.push_back(glm::vec3(m * glm::vec4(v + mesh.center(), 1.0f)));
    }
    const auto indices = mesh.indices();
    // An incomplete last triangle is dropped: with 7 indices the loop uses the first six.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        out->indices.push_back(base + indices[i]);
        out->indices.push_back(base + indices[i + (mirrored ? 2 : 1)]);
        out->indices.push_back(base + indices[i + (mirrored ? 1 : 2)]);
    }
}

bool IsSolid(const Collider& c) {
    // A body above the collider could carry it away after the geometry was read, and the mesh
    // would not follow.
    return c.enabled() && !c.isTrigger() && c.GetComponentInParent<Rigidbody>() == nullptr;
}

}  // namespace

void CollectNavGeometry(const GameObject& root, NavSceneGeometry* out) {
    std::vector<BoxCollider*> boxes;
    root.GetComponentsInChildren<BoxCollider>(boxes);
    for (const BoxCollider* box : boxes) {
        if (IsSolid(*box)) {
            AddBox(*box, out);
            ++out->colliderCount;
        }
    }
    std::vector<MeshCollider*> meshes;
    root.GetComponentsInChildren<MeshCollider>(meshes);
    for (const MeshCollider* mesh : meshes) {
        if (IsSolid(*mesh) && !mesh->indices().empty()) {
            AddMesh(*mesh, out);
            ++out->colliderCount;
        }
    }
}

std::unique_ptr<NavWorld> NavMeshSurface::BuildNavWorld(double* buildMs) const {
    const auto started = std::chrono::steady_clock::now();
    const Scene* scene = gameObject().scene();
    const std::string sceneName = scene == nullptr        ? std::string("(no scene)")
                                  : scene->path().empty() ? scene->name()
                                                          : scene->path();

    NavSceneGeometry geometry;
    // An object in no scene has no roots to walk, so the surface falls back to its own subtree.
    if (collectObjects == NavCollectObjects::Children || scene == nullptr) {
        CollectNavGeometry(gameObject(), &geometry);
    } else {
        std::vector<GameObject*> roots;
        scene->GetRootObjects(roots);
        for (const GameObject* root : roots) {
            CollectNavGeometry(*root, &geometry);
        }
    }

    std::unique_ptr<NavWorld> world = NavWorld::Create(geometry.Geometry(), settings);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
    // The time is handed out before the result is checked, so a failed build reports it too.
    if (buildMs != nullptr) {
        *buildMs = ms;
    }
    if (world == nullptr || !world->HasMesh()) {
        EngineLogError("nav surface: scene '" + sceneName + "', object '" + gameObject().name() +
                       "': no walkable navigation mesh from " +
                       std::to_string(geometry.colliderCount) +
                       " colliders; the level has no navigation and agents stay put");
        return nullptr;
    }
    char timing[32];
    std::snprintf(timing, sizeof(timing), "%.1f ms", ms);
    EngineLogInfo("nav surface: scene '" + sceneName + "': built from " +
                  std::to_string(geometry.colliderCount) + " colliders in " + timing);
    return world;
}

bool NavMeshSurface::BuildNavMesh() {
    std::unique_ptr<NavWorld> world = BuildNavWorld();
    NavSystem& system = NavSystem::Get();
    const bool built = world != nullptr;
    // A null world is passed on as well, which clears the old navigation. The count is read after
    // the call because SetNavWorld raises it: a first install leaves 1, so 0 is free to mean that
    // this surface has nothing installed.
    system.SetNavWorld(std::move(world));
    installed_ = built ? system.installCount() : 0;
    return built;
}

NavWorld* NavMeshSurface::installedWorld() const {
    const NavSystem& system = NavSystem::Get();
    // A later SetNavWorld call, even with null, raises the count and makes this return null.
    return installed_ != 0 && system.installCount() == installed_ ? system.navWorld() : nullptr;
}

void NavMeshSurface::Start() {
    BuildNavMesh();
}

void NavMeshSurface::OnDestroy() {
    // If another surface has installed its world before this one is destroyed, the counts differ
    // and the newer mesh stays.
    if (installedWorld() != nullptr) {
        NavSystem::Get().SetNavWorld(nullptr);
    }
    installed_ = 0;
}

}  // namespace engine
