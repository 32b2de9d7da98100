/*
 * Keeps a mesh's vertex and index arrays on the CPU together with a local box stored as centre and
 * half-size. Each edit of the arrays ends by raising revision_, which tells the backend that its
 * upload is stale. RecalculateBounds rescans the whole array, while AddVertices widens the box
 * from the old one. Triangles refer to vertices by index, so vertices have to be in place before
 * the triangles that use them.
 */
#include "engine/render/mesh.h"

#include <glm/common.hpp>

#include <atomic>
#include <cassert>

namespace engine {

namespace {
// Atomic, so meshes built on different threads still get different ids.
std::atomic<uint32_t> g_nextMeshId{1};
}

Mesh::Mesh(std::string_view name) : name_(name), id_(g_nextMeshId++) {}

Mesh::~Mesh() {
    render_internal::ReleaseMeshBinding(gpu_);
}

void Mesh::Reserve(size_t vertexCount, size_t indexCount) {
    vertices_.reserve(vertexCount);
    indices_.reserve(indexCount);
}

void Mesh::SetVertices(std::span<const Vertex> vertices) {
    vertices_.assign(vertices.begin(), vertices.end());
    RecalculateBounds();
    ++revision_;
}

void Mesh::SetIndices(std::span<const uint32_t> indices) {
    assert(indices.size() % 3 == 0 && "a triangle list needs three indices per triangle");
#ifndef NDEBUG
    // Checked against the vertices held now, so a new vertex set goes in first.
    for (uint32_t i : indices) {
        assert(i < vertices_.size() && "mesh index out of range");
    }
#endif
    indices_.assign(indices.begin(), indices.end());
    ++revision_;
}

void Mesh::Clear() {
    vertices_.clear();
    indices_.clear();
    bounds_ = Bounds{};
    ++revision_;
}

uint32_t Mesh::AddVertices(std::span<const Vertex> vertices) {
    const auto first = static_cast<uint32_t>(vertices_.size());
    if (vertices.empty()) {
        return first;
    }
    // Grow the bounds by the new points only, so builders adding face by face stay linear.
    glm::vec3 lo = first == 0 ? vertices[0].position : bounds_.center - bounds_.extents;
    glm::vec3 hi = first == 0 ? vertices[0].position : bounds_.center + bounds_.extents;
    for (const Vertex& v : vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    // Holding x from -1 to 3 (centre 1, extent 2) and adding x = 5 gives lo -1 and hi 5, hence
    // centre 2 and extent 3.
    bounds_.center = (lo + hi) * 0.5f;
    bounds_.extents = (hi - lo) * 0.5f;
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    ++revision_;
    return first;
}

void Mesh::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    assert(a < vertices_.size() && b < vertices_.size() && c < vertices_.size());
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
    ++revision_;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds{};
        return;
    }
    glm::vec3 lo = vertices_[0].position;
    glm::vec3 hi = lo;
    for (const Vertex& v : vertices_) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    bounds_.center = (lo + hi) * 0.5f;
    bounds_.extents = (hi - lo) * 0.5f;
}

}  // namespace engine
