// MeshFilter holds the mesh of an object; MeshRenderer draws it with its materials (each
// material draws the whole mesh, in list order). A renderer registers with the RenderSystem
// while enabled and active, and is culled by its world bounds. Rigs are trees of MeshRenderers
// (one primitive per part) posed by the animator through their transforms: renderers sharing a
// mesh and a material are drawn as one instanced batch, so there is no skinned renderer.
#pragma once

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"

#include <memory>
#include <vector>

namespace engine {

class MeshFilter : public Component {
public:
    MeshFilter() = default;
    explicit MeshFilter(std::shared_ptr<Mesh> mesh) : sharedMesh(std::move(mesh)) {}
    std::shared_ptr<Mesh> sharedMesh;
};

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Material> material);

    std::vector<std::shared_ptr<Material>> sharedMaterials;
    bool castShadows = true;
    bool receiveShadows = true;

    // The first material, or null.
    Material* sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own copy of its first material, made on first use (it stops batching with
    // the renderers that share the original). Null without a material.
    Material* material();

    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    const MaterialPropertyBlock& propertyBlock() const { return block_; }
    void ClearPropertyBlock() { block_.Clear(); }

    // The mesh of this object's MeshFilter, or null.
    Mesh* mesh() const;
    // The world-space box around the mesh bounds.
    Bounds bounds() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    MaterialPropertyBlock block_;
    bool ownsMaterial_ = false;
    mutable Ref<MeshFilter> filter_;
    int registryIndex_ = -1;
};

}  // namespace engine
