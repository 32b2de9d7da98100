/*
 * Builds one mesh from two layers: the caller's triangles at a low alpha, and behind them in the
 * same arrays a quad along each outer edge at a high alpha. Room is reserved for the worst case up
 * front, so a redraw refills the arrays in place. The child object that shows the mesh is made on
 * the first draw that finds a holder. Between draws, the cheaper path updates just the tint and
 * the child's scale, while clearing empties the mesh and leaves the child in place.
 */
#include "game/weapons/attack_area_mesh.h"

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cassert>
#include <vector>

namespace brakko {
namespace {

// The fill is see-through enough to show the floor under it; a band along the area's outer
// edge is nearly opaque, so the area reads on any floor, light or dark, green or white.
constexpr uint8_t kFillAlpha = 84;
constexpr uint8_t kEdgeAlpha = 215;
constexpr float kEdgeWidth = 0.16f;  // metres
// Outline room per reserved triangle index: an edge used by one triangle gets a quad.
constexpr size_t kEdgeVerticesPerIndex = 4;
// Two triangles per quad. A lone triangle has three outer edges, so its outline takes 12 vertices
// and 18 indices.
constexpr size_t kEdgeIndicesPerIndex = 6;

// Whether the edge a-b belongs to exactly one triangle of the list.
bool IsOuterEdge(std::span<const uint32_t> triangles, uint32_t a, uint32_t b) {
    // Both directions count, since neighbouring triangles may run along a shared edge in opposite
    // order. In {0,1,2, 0,2,3} the edge 0-2 is used twice and is inner, while 0-1 is used once and
    // is outer. Edges match by index, not position, so triangles that should join must share their
    // points.
    int uses = 0;
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        for (int e = 0; e < 3; ++e) {
            const uint32_t p = triangles[t + size_t(e)];
            const uint32_t q = triangles[t + size_t((e + 1) % 3)];
            if ((p == a && q == b) || (p == b && q == a)) {
                ++uses;
            }
        }
    }
    return uses == 1;
}

// Bands across u: opaque, then faint; sampled along x + z, they run diagonally over the floor.
const std::shared_ptr<engine::Texture>& StripeTexture() {
    // Built on the first patterned draw and then shared by all areas. Of the eight texels, 0 to 3
    // keep alpha 255 and 4 to 7 get 70; if the texture cannot be made, plain white stands in.
    static const std::shared_ptr<engine::Texture> stripes = [] {
        constexpr int kWidth = 8;
        std::vector<uint8_t> rgba(kWidth * 4, 255);
        for (int x = kWidth / 2; x < kWidth; ++x) {
            rgba[size_t(x) * 4 + 3] = 70;
        }
        std::shared_ptr<engine::Texture> t =
            engine::Texture::FromRgba(kWidth, 1, rgba, "AttackAreaStripes");
        return t != nullptr ? t : engine::Texture::White();
    }();
    return stripes;
}

// An axis of zero gives 1 instead of an infinite scale: (2, 4, 0) becomes (0.5, 0.25, 1).
glm::vec3 SafeInverse(const glm::vec3& s) {
    auto inv = [](float v) { return v != 0.0f ? 1.0f / v : 1.0f; };
    return {inv(s.x), inv(s.y), inv(s.z)};
}

}  // namespace

void AttackAreaMesh::CancelParentScale(engine::Transform& child) {
    const engine::Transform* parent = child.parent();
    if (parent == nullptr) {
        return;
    }
    const glm::vec3 inverse = SafeInverse(parent->lossyScale());
    // An unchanged parent scale gives exactly the same quotient, so the exact comparison skips the
    // write on steady frames.
    if (child.localScale() != inverse) {
        child.SetLocalScale(inverse);
    }
}

void AttackAreaMesh::FollowHolderScale() {
    if (engine::GameObject* o = object_.Get()) {
        CancelParentScale(o->transform());
    }
}

AttackAreaMesh::AttackAreaMesh(engine::GameObject* holder, size_t maxVertices, size_t maxIndices)
    : holder_(holder),
      mesh_(std::make_shared<engine::Mesh>("AttackArea")),
      material_(std::make_shared<engine::Material>(engine::MaterialShader::Unlit, "AttackArea")) {
    material_->blend = engine::BlendMode::Translucent;
    // With both faces drawn, the winding of the caller's triangles and of the outline quads does
    // not matter.
    material_->cullBackFaces = false;
    Reserve(maxVertices, maxIndices);
}

// Goes through the world only if there is still a current one, as this mesh may be destroyed after
// it.
AttackAreaMesh::~AttackAreaMesh() {
    // The child lives under a pooled character that outlives its weapons: it goes with them.
    if (engine::GameObject* o = object_.Get(); o != nullptr && engine::World::HasCurrent()) {
        engine::World::Current().Destroy(o);
    }
}

bool AttackAreaMesh::IsEmpty() const {
    return mesh_->vertexCount() == 0;
}

// Clear leaves points_ as it was, so the mesh itself decides whether anything is drawn.
size_t AttackAreaMesh::VertexCount() const {
    return mesh_->vertexCount() == 0 ? 0 : points_;
}

// Sized as if each triangle index began an outer edge: 3 points and 3 indices need 3 + 3 * 4 = 15
// vertices and 3 * 7 = 21 indices. Room grows and never shrinks.
void AttackAreaMesh::Reserve(size_t maxVertices, size_t maxIndices) {
    maxPoints_ = std::max(maxPoints_, maxVertices);
    maxTriangleIndices_ = std::max(maxTriangleIndices_, maxIndices);
    const size_t vertices = maxVertices + maxIndices * kEdgeVerticesPerIndex;
    const size_t indices = maxIndices * (1 + kEdgeIndicesPerIndex);
    if (vertices > vertices_.capacity()) {
        vertices_.reserve(vertices);
    }
    if (indices > indices_.capacity()) {
        indices_.reserve(indices);
    }
    if (vertices > mesh_->vertexCapacity() || indices > mesh_->indexCapacity()) {
        // Either count may be the one that grew, so the larger of old and new is asked for on
        // both.
        mesh_->Reserve(std::max(vertices, mesh_->vertexCapacity()),
                       std::max(indices, mesh_->indexCapacity()));
    }
}

// Runs on each draw: it does nothing while the child lives, and makes a new one if the old child
// is gone but the holder is not.
void AttackAreaMesh::EnsureObject() {
    engine::GameObject* holder = holder_.Get();
    if (object_.Get() != nullptr || holder == nullptr) {
        return;
    }
    engine::GameObject* o = engine::World::Current().CreateObject("AttackArea", holder->scene());
    o->transform().SetParent(&holder->transform(), false);
    o->AddComponent<engine::MeshFilter>(mesh_);
    auto* renderer = o->AddComponent<engine::MeshRenderer>(material_);
    renderer->castShadows = false;
    renderer->receiveShadows = false;
    object_ = o;
}

void AttackAreaMesh::Draw(std::span<const glm::vec3> points, std::span<const uint32_t> triangles,
                          const glm::vec4& color) {
    assert(points.size() <= maxPoints_ && triangles.size() <= maxTriangleIndices_);
    EnsureObject();
    FollowHolderScale();
    // The tint is opaque because the translucency is carried by the vertex alphas, which differ
    // between fill and band.
    material_->SetColor(glm::vec4(color.x, color.y, color.z, 1.0f));
    const std::shared_ptr<engine::Texture>& texture =
        patterned ? StripeTexture() : engine::Texture::White();
    // Checked here and not in Follow, so a change of the pattern setting shows at the next Draw.
    if (material_->mainTexture() != texture) {
        material_->SetTexture("_MainTex", texture);
    }
    points_ = points.size();
    // Drops the outline vertices of the last draw. The fill comes first, so the caller's indices
    // can be used unshifted.
    vertices_.resize(points.size());
    glm::vec3 centre(0.0f);
    for (size_t i = 0; i < points.size(); ++i) {
        vertices_[i].position = points[i];
        vertices_[i].uv = glm::vec2((points[i].x + points[i].z) * kStripesPerMetre, 0.0f);
        vertices_[i].color[3] = kFillAlpha;
        centre += points[i];
    }
    // The lower bound of 1 avoids dividing by zero when no points are given.
    centre /= float(std::max<size_t>(points.size(), 1));
    indices_.assign(triangles.begin(), triangles.end());
    // The outline: a band inside every outer edge, turned towards the area's centre.
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        for (int e = 0; e < 3; ++e) {
            const uint32_t a = triangles[t + size_t(e)];
            const uint32_t b = triangles[t + size_t((e + 1) % 3)];
            if (!IsOuterEdge(triangles, a, b)) {
                continue;
            }
            const glm::vec3 pa = points[a];
            const glm::vec3 pb = points[b];
            // The edge turned a quarter in the ground plane. From (0,0,0) to (2,0,0) it gives
            // (0,0,2), normalised to (0,0,1); with the centre at z = -1 the dot product below is
            // negative and it flips to (0,0,-1).
            glm::vec3 inward(-(pb.z - pa.z), 0.0f, pb.x - pa.x);
            const float length = glm::length(inward);
            // Coinciding points, or points one above the other, have no direction on the ground to
            // divide by.
            if (length < 1e-5f) {
                continue;
            }
            inward /= length;
            if (glm::dot(inward, centre - (pa + pb) * 0.5f) < 0.0f) {
                inward = -inward;
            }
            const auto first = static_cast<uint32_t>(vertices_.size());
            for (const glm::vec3& p :
                 {pa, pb, pb + inward * kEdgeWidth, pa + inward * kEdgeWidth}) {
                engine::Vertex v;
                v.position = p;
                v.uv = glm::vec2((p.x + p.z) * kStripesPerMetre, 0.0f);
                v.color[3] = kEdgeAlpha;
                vertices_.push_back(v);
            }
            // The corners go round the quad, outer pair then inner pair, so these two triangles
            // share the diagonal from corner 0 to corner 2.
            for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) {
                indices_.push_back(first + k);
            }
        }
    }
    // Indices first go empty so the new vertex count never leaves old indices out of range.
    mesh_->SetIndices({});
    mesh_->SetVertices(vertices_);
    mesh_->SetIndices(indices_);
}

void AttackAreaMesh::Follow(const glm::vec4& color) {
    FollowHolderScale();
    material_->SetColor(glm::vec4(color.x, color.y, color.z, 1.0f));
}

// Cheap to call each tick on an area that is already empty. Indices go first here too, so none
// point at removed vertices.
void AttackAreaMesh::Clear() {
    if (mesh_->vertexCount() != 0) {
        mesh_->SetIndices({});
        mesh_->SetVertices({});
    }
}

}  // namespace brakko
