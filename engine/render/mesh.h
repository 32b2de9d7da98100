// Mesh: indexed triangles in the engine's one vertex layout, with local bounds. The CPU copy is
// the truth; the GL backend mirrors it and uploads again only after a change. Runtime meshes
// (attack fans, particles) Reserve() once and are rewritten every frame: SetVertices and
// SetIndices allocate nothing while the data fits, and the GPU buffer is then updated in place.
// Triangles are wound clockwise seen from their front (left-handed world).
#pragma once

#include "engine/render/internal/gpu_binding.h"
#include "engine/render/render_types.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
    uint8_t color[4] = {255, 255, 255, 255};  // RGBA, multiplies the material colour
};

class Mesh {
public:
    explicit Mesh(std::string_view name = {});
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    const std::string& name() const { return name_; }
    // Unique per mesh in the process; renderers sort and batch by it.
    uint32_t id() const { return id_; }

    // Room for this many vertices and indices; later Set calls within it allocate nothing.
    void Reserve(size_t vertexCount, size_t indexCount);
    // Replaces the vertices and recomputes the bounds. Indices must stay below the new count.
    void SetVertices(std::span<const Vertex> vertices);
    // Replaces the triangle list; the count must be a multiple of 3, every index in range.
    void SetIndices(std::span<const uint32_t> indices);
    void Clear();

    // Appending, for builders: returns the index of the first added vertex.
    uint32_t AddVertices(std::span<const Vertex> vertices);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);

    std::span<const Vertex> vertices() const { return vertices_; }
    std::span<const uint32_t> indices() const { return indices_; }
    size_t vertexCount() const { return vertices_.size(); }
    size_t triangleCount() const { return indices_.size() / 3; }
    size_t vertexCapacity() const { return vertices_.capacity(); }
    size_t indexCapacity() const { return indices_.capacity(); }
    const Bounds& bounds() const { return bounds_; }
    void RecalculateBounds();

    // Bumped by every change; the backend compares it with what it uploaded.
    uint64_t revision() const { return revision_; }
    render_internal::GpuBinding& gpuBinding() { return gpu_; }

private:
    std::string name_;
    uint32_t id_;
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    Bounds bounds_;
    uint64_t revision_ = 1;
    render_internal::GpuBinding gpu_;
};

}  // namespace engine
