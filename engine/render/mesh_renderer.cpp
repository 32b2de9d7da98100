/*
 * Finds the mesh and materials one object is drawn with, and works out its world box. The mesh
 * comes from the MeshFilter beside it through a cached reference, and materials stay shared until
 * material() swaps the first for a private clone. Enabling and disabling add and remove the
 * renderer in the RenderSystem, if there is one.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/render/render_system.h"
#include "engine/scene/game_object.h"

#include <glm/common.hpp>

#include <cmath>

namespace engine {

MeshRenderer::MeshRenderer(std::shared_ptr<Material> m) {
    SetSharedMaterial(std::move(m));
}

Material* MeshRenderer::sharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials.front().get();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    // The new material counts as shared again, so the next material() call clones it rather than
    // handing out the shared one.
    ownsMaterial_ = false;
    if (sharedMaterials.empty()) {
        sharedMaterials.push_back(std::move(m));
    } else {
        sharedMaterials.front() = std::move(m);
    }
}

Material* MeshRenderer::material() {
    if (sharedMaterials.empty() || !sharedMaterials.front()) {
        return nullptr;
    }
    if (!ownsMaterial_) {
        sharedMaterials.front() = sharedMaterials.front()->Clone();
        ownsMaterial_ = true;
    }
    return sharedMaterials.front().get();
}

Mesh* MeshRenderer::mesh() const {
    MeshFilter* f = filter_.Get();
    if (f == nullptr) {
        f = GetComponent<MeshFilter>();
        filter_ = f;
    }
    return f ? f->sharedMesh.get() : nullptr;
}

Bounds MeshRenderer::bounds() const {
    const Mesh* m = mesh();
    if (m == nullptr) {
        return Bounds{transform().position(), glm::vec3(0.0f)};
    }
    const glm::mat4 model = transform().localToWorldMatrix();
    const Bounds& local = m->bounds();
    Bounds world;
    world.center = glm::vec3(model * glm::vec4(local.center, 1.0f));
    // Absolute values make each local axis add its full reach: extents (2, 1, 0.5) turned 90°
    // about y become (0.5, 1, 2).
    for (int axis = 0; axis < 3; ++axis) {
        world.extents[axis] = std::abs(model[0][axis]) * local.extents.x +
                              std::abs(model[1][axis]) * local.extents.y +
                              std::abs(model[2][axis]) * local.extents.z;
    }
    return world;
}

void MeshRenderer::OnEnable() {
    if (RenderSystem* system = RenderSystem::Find()) {
        system->Register(*this);
    }
}

void MeshRenderer::OnDisable() {
    if (RenderSystem* system = RenderSystem::Find()) {
        system->Unregister(*this);
    }
}
}  // namespace engine
