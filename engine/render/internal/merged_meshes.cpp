/*
 * Bakes several meshes into pooled ones, moving each vertex by its transform and tinting it. Reset
 * rewinds the pool, Begin hands out the next mesh emptied, and Append then adds to it.
 */
#include "engine/render/internal/merged_meshes.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include <cmath>

namespace engine::render_internal {

Mesh& MergedMeshes::Begin() {
    if (used_ == meshes_.size()) {
        meshes_.push_back(std::make_unique<Mesh>("Merged translucent"));
    }
    Mesh& mesh = *meshes_[used_++];
    mesh.Clear();
    return mesh;
}

void MergedMeshes::Append(Mesh& merged, const Mesh& mesh, const glm::mat4& model,
                          const glm::vec4& color) {
    // The inverse transpose keeps normals perpendicular to their surfaces under uneven scale.
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(model));
    scratch_.clear();
    for (const Vertex& v : mesh.vertices()) {
        Vertex w = v;
        w.position = glm::vec3(model * glm::vec4(v.position, 1.0f));
        const glm::vec3 n = normalMatrix * v.normal;
        const float length = glm::length(n);
        // A zero-length normal keeps its source value, as dividing would give NaN.
        w.normal = length > 0.0f ? n / length : v.normal;
        for (int c = 0; c < 4; ++c) {
            // Rounds to nearest: 255 with a factor of 0.5 is 127.5, stored as 128.
            w.color[c] = uint8_t(std::lround(float(v.color[c]) * color[c]));
        }
        scratch_.push_back(w);
    }
    const uint32_t first = merged.AddVertices(scratch_);
    // A mirroring transform turns the winding over; keep the front faces in front.
    const bool mirrored = glm::determinant(glm::mat3(model)) < 0.0f;
    const std::span<const uint32_t> indices = mesh.indices();
    // The bound skips an incomplete triangle at the end.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const uint32_t b = first + indices[i + 1];
        const uint32_t c = first + indices[i + 2];
        merged.AddTriangle(first + indices[i], mirrored ? c : b, mirrored ? b : c);
    }
}

}  // namespace engine::render_internal
