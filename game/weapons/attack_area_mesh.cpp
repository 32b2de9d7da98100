#include "game/weapons/attack_area_mesh.h"

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

#include <algorithm>
#include <cassert>
#include <vector>

namespace brakko {
namespace {

constexpr float kAreaAlpha = 0.35f;  // see-through enough to show the floor under it

// Bands across u: opaque, then faint; sampled along x + z, they run diagonally over the floor.
const std::shared_ptr<engine::Texture>& StripeTexture() {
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
    FollowHolderScale();
    material_->SetColor(glm::vec4(color.x, color.y, color.z, kAreaAlpha));
    const std::shared_ptr<engine::Texture>& texture =
        patterned ? StripeTexture() : engine::Texture::White();
    if (material_->mainTexture() != texture) {
        material_->SetTexture("_MainTex", texture);
    }
    vertices_.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        vertices_[i].position = points[i];
        vertices_[i].uv = glm::vec2((points[i].x + points[i].z) * kStripesPerMetre, 0.0f);
    }
    // Indices first go empty so the new vertex count never leaves old indices out of range.
    mesh_->SetIndices({});
    mesh_->SetVertices(vertices_);
    mesh_->SetIndices(triangles);
}

void AttackAreaMesh::Follow(const glm::vec4& color) {
    FollowHolderScale();
    material_->SetColor(glm::vec4(color.x, color.y, color.z, kAreaAlpha));
}

void AttackAreaMesh::Clear() {
    if (mesh_->vertexCount() != 0) {
        mesh_->SetIndices({});
        mesh_->SetVertices({});
    }
}

}  // namespace brakko
