// NavMeshSurface: builds the navigation of its scene when the scene starts. It gathers the
// solid colliders (boxes and meshes, not triggers, not under a Rigidbody) of the whole scene or
// of its own object's subtree, builds a NavWorld from their world-space triangles and installs
// it in the NavSystem. Rules: geometry is read once, in Start (later moves are not seen); on
// destroy it clears the navigation only if its own world is still the installed one.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/nav/nav_types.h"
#include "engine/scene/component.h"

namespace engine {

class NavWorld;

enum class NavCollectObjects : uint8_t {
    All,       // every active collider of the surface's scene
    Children,  // the surface's object and its descendants only
};

// World-space triangles of a scene's solid colliders; kept so the spans of a NavGeometry stay
// valid during the build.
struct NavSceneGeometry {
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> indices;
    int colliderCount = 0;
    NavGeometry Geometry() const { return {vertices, indices, {}}; }
};

// Appends the solid colliders of `root` and its active descendants to *out.
void CollectNavGeometry(const GameObject& root, NavSceneGeometry* out);

class NavMeshSurface : public Component {
public:
    NavCollectObjects collectObjects = NavCollectObjects::All;
    NavBuildSettings settings;  // agents of radius 0.5 m, height 2 m, climb 0.4 m by default

    // Collects the geometry and builds a world from it without installing it. Null when no
    // walkable mesh results, after an error naming the scene. *buildMs[opt] gets the time taken.
    std::unique_ptr<NavWorld> BuildNavWorld(double* buildMs = nullptr) const;
    // Builds and installs; true when a mesh with walkable polygons went in. On failure the
    // navigation is cleared, so no older level's mesh lingers.
    bool BuildNavMesh();
    // The world this surface installed, while it is still the NavSystem's.
    NavWorld* installedWorld() const;

    void Start() override;
    void OnDestroy() override;

private:
    uint64_t installed_ = 0;  // the NavSystem's installCount when this surface's world went in
};

}  // namespace engine
