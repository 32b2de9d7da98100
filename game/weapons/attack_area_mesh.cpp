#include "game/weapons/attack_area_mesh.h"

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

#include <algorithm>
#include <cassert>

namespace brakko {
namespace {

constexpr float kAreaAlpha = 0.35f;  // see-through enough to show the floor under it

glm::vec3 SafeInverse(const glm::vec3& s) {
    auto inv = [](float v) { return v != 0.0f ? 1.0f / v : 1.0f; };
    return {inv(s.x), inv(s.y), inv(s.z)};
}

}  // namespace

AttackAreaMesh::AttackAreaMesh(engine::GameObject* holder, size_t maxVertices, size_t maxIndices)
    : holder_(holder),
      mesh_(std::make_shared<engine::Mesh>("AttackArea")),
      material_(std::make_shared<engine::Material>(engine::MaterialShader::Unlit, "AttackArea")) {
    material_->blend = engine::BlendMode::Translucent;
    material_->cullBackFaces = false;
    Reserve(maxVertices, maxIndices);
}

AttackAreaMesh::~AttackAreaMesh() {
    // The child lives under a pooled character that outlives its weapons: it goes with them.
    if (engine::GameObject* o = object_.Get(); o != nullptr && engine::World::HasCurrent()) {
        engine::World::Current().Destroy(o);
    }
}

bool AttackAreaMesh::IsEmpty() const {
    return mesh_->vertexCount() == 0;
}

size_t AttackAreaMesh::VertexCount() const {
    return mesh_->vertexCount();
}

void AttackAreaMesh::Reserve(size_t maxVertices, size_t maxIndices) {
    if (maxVertices > vertices_.capacity()) {
        vertices_.reserve(maxVertices);
    }
    if (maxVertices > mesh_->vertexCapacity() || maxIndices > mesh_->indexCapacity()) {
        mesh_->Reserve(std::max(maxVertices, mesh_->vertexCapacity()),
                       std::max(maxIndices, mesh_->indexCapacity()));
    }
}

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
    assert(points.size() <= vertices_.capacity() && triangles.size() <= mesh_->indexCapacity());
    EnsureObject();
    if (engine::GameObject* o = object_.Get()) {
        const engine::Transform& parent = holder_.Get()->transform();
        o->transform().SetLocalScale(SafeInverse(parent.lossyScale()));
    }
    material_->SetColor(glm::vec4(color.x, color.y, color.z, kAreaAlpha));
    vertices_.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        vertices_[i].position = points[i];
    }
    // Indices first go empty so the new vertex count never leaves old indices out of range.
    mesh_->SetIndices({});
    mesh_->SetVertices(vertices_);
    mesh_->SetIndices(triangles);
}

void AttackAreaMesh::Clear() {
    if (mesh_->vertexCount() != 0) {
        mesh_->SetIndices({});
        mesh_->SetVertices({});
    }
}

}  // namespace brakko
