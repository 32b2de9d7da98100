// MergedMeshes: small translucent meshes that share a draw state (attack areas, shields, glows)
// copied in world space into one mesh a frame, so a crowd's see-through parts cost one draw
// instead of one each. The meshes are kept from frame to frame and refilled in place: a steady
// frame allocates nothing.
#pragma once

#include "engine/render/mesh.h"

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <vector>

namespace engine::render_internal {

class MergedMeshes {
public:
    // Meshes up to this many vertices are worth copying; bigger ones draw on their own.
    static constexpr size_t kMaxVertices = 1024;

    // Forgets last frame's contents (their storage stays).
    void Reset() { used_ = 0; }
    // An empty mesh to fill this frame.
    Mesh& Begin();
    // Adds `mesh` to the mesh Begin returned: positions and normals through `model`, the
    // vertex colours multiplied by `color` (each channel in 0..1).
    void Append(Mesh& merged, const Mesh& mesh, const glm::mat4& model, const glm::vec4& color);

private:
    std::vector<std::unique_ptr<Mesh>> meshes_;
    std::vector<Vertex> scratch_;
    size_t used_ = 0;
};

}  // namespace engine::render_internal
