// The primitive and mesh colliders. Sizes are in the object's local space and scale with its
// Transform: box size per axis, sphere radius by the largest absolute axis, capsule radius by
// the largest of the two cross axes and height by the capsule axis. A mesh collider holds a
// static triangle list set from code (level geometry); its vertices are scaled when it enters
// the world. Degenerate sizes are refused with a logged message and the old size is kept.
#pragma once

#include <span>
#include <vector>

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    const glm::vec3& size() const { return size_; }
    void SetSize(const glm::vec3& size);  // full edge lengths, metres, > 0

protected:
    bool FillShape(physics::ColliderDef& def, glm::vec3 scale) const override;
    bool ResizeShape(physics::PhysicsWorld& world, glm::vec3 scale) const override;

private:
    glm::vec3 size_{1.0f};
};

class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);  // metres, > 0

protected:
    bool FillShape(physics::ColliderDef& def, glm::vec3 scale) const override;
    bool ResizeShape(physics::PhysicsWorld& world, glm::vec3 scale) const override;

private:
    float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);  // metres, > 0
    float height() const { return height_; }
    void SetHeight(float height);  // end to end, metres; below 2 radius it is a sphere
    // 0 = x, 1 = y, 2 = z (local).
    int direction() const { return direction_; }
    void SetDirection(int axis);

protected:
    bool FillShape(physics::ColliderDef& def, glm::vec3 scale) const override;
    bool ResizeShape(physics::PhysicsWorld& world, glm::vec3 scale) const override;

private:
    void Scaled(glm::vec3 scale, float* radius, float* height) const;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

class MeshCollider : public Collider {
public:
    // Local-space points and three indices per triangle; copied.
    void SetMesh(std::span<const glm::vec3> vertices, std::span<const uint32_t> indices);
    std::span<const glm::vec3> vertices() const { return vertices_; }
    std::span<const uint32_t> indices() const { return indices_; }

protected:
    bool FillShape(physics::ColliderDef& def, glm::vec3 scale) const override;
    bool ResizeShape(physics::PhysicsWorld& world, glm::vec3 scale) const override;

private:
    std::vector<glm::vec3> vertices_;
    std::vector<uint32_t> indices_;
    mutable std::vector<glm::vec3> scaled_;  // the scaled copy handed to the world
};

}  // namespace engine
