// Box, sphere, capsule and mesh colliders: their sizes at the Transform's scale.
#include "engine/physics/shape_colliders.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_world.h"
#include "engine/physics/pose_compare.h"

namespace engine {
namespace {

// False for zero, negative values, infinities and NaN, so one test covers both bad settings and
// products that overflow.
bool Positive(float f) {
    return std::isfinite(f) && f > 0.0f;
}

// Largest scale factor regardless of sign: (1, -3, 2) gives 3.
float MaxAbs(glm::vec3 v) {
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

}  // namespace

// --- Box ---

void BoxCollider::SetSize(const glm::vec3& size) {
    // Checked before anything is stored, so a refused size leaves both the field and the simulated
    // shape as they were. ShapeChanged runs only after the new value is in place.
    if (!Positive(size.x) || !Positive(size.y) || !Positive(size.z)) {
        LogBadShape("BoxCollider size must be positive; kept the old size");
        return;
    }
    size_ = size;
    ShapeChanged();
}

bool BoxCollider::FillShape(physics::ColliderDef& def, glm::vec3 scale) const {
    def.shape = physics::ShapeType::Box;
    // A negative scale mirrors the object but can't give a negative size: size (2, 1, 1) at scale
    // (-1, 2, 1) becomes (2, 2, 1).
    def.size = size_ * glm::abs(scale);
    // Tested again here because a valid size can still vanish when the Transform's scale is zero
    // on some axis.
    if (!Positive(def.size.x) || !Positive(def.size.y) || !Positive(def.size.z)) {
        LogBadShape("BoxCollider size times scale is zero; it is not simulated");
        return false;
    }
    return true;
}

bool BoxCollider::ResizeShape(physics::PhysicsWorld& world, glm::vec3 scale) const {
    // The centre keeps the sign of the scale while the size drops it, so a mirrored object has its
    // offset on the other side. At scale (-2, 1, 1) a centre of (1, 0, 0) moves to (-2, 0, 0).
    return world.SetBox(id_, center_ * scale, size_ * glm::abs(scale));
}

// --- Sphere ---

void SphereCollider::SetRadius(float radius) {
    if (!Positive(radius)) {
        LogBadShape("SphereCollider radius must be positive; kept the old radius");
        return;
    }
    radius_ = radius;
    ShapeChanged();
}

bool SphereCollider::FillShape(physics::ColliderDef& def, glm::vec3 scale) const {
    def.shape = physics::ShapeType::Sphere;
    // A sphere can't be stretched, so the largest axis decides: radius 0.5 at scale (1, -3, 2)
    // becomes 1.5.
    def.radius = radius_ * MaxAbs(scale);
    if (!Positive(def.radius)) {
        LogBadShape("SphereCollider radius times scale is zero; it is not simulated");
        return false;
    }
    return true;
}

bool SphereCollider::ResizeShape(physics::PhysicsWorld& world, glm::vec3 scale) const {
    return world.SetSphere(id_, center_ * scale, radius_ * MaxAbs(scale));
}

// --- Capsule ---

void CapsuleCollider::SetRadius(float radius) {
    if (!Positive(radius)) {
        LogBadShape("CapsuleCollider radius must be positive; kept the old radius");
        return;
    }
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    // Only the sign and finiteness are checked. A height below twice the radius is stored as given
    // and raised in Scaled, so the order in which radius and height are set doesn't matter.
    if (!Positive(height)) {
        LogBadShape("CapsuleCollider height must be positive; kept the old height");
        return;
    }
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    // The value indexes the scale vector in Scaled and is cast to physics::Axis, so nothing
    // outside 0 to 2 may be stored.
    if (axis < 0 || axis > 2) {
        LogBadShape("CapsuleCollider direction must be 0, 1 or 2; kept the old one");
        return;
    }
    direction_ = axis;
    ShapeChanged();
}

// Height follows the scale along the capsule's axis and radius the larger of the other two. Radius
// 0.5 and height 2 along axis 1 at scale (1, 3, 2) give radius 1 and height 6. With 0.5 on axis 1
// the height would be 1, less than the two end caps need, so it is raised to 2 and the shape is a
// sphere.
void CapsuleCollider::Scaled(glm::vec3 scale, float* radius, float* height) const {
    const glm::vec3 s = glm::abs(scale);
    const float along = s[direction_];
    const float across = std::max(s[(direction_ + 1) % 3], s[(direction_ + 2) % 3]);
    *radius = radius_ * across;
    *height = std::max(height_ * along, 2.0f * *radius);
}

bool CapsuleCollider::FillShape(physics::ColliderDef& def, glm::vec3 scale) const {
    def.shape = physics::ShapeType::Capsule;
    def.axis = static_cast<physics::Axis>(direction_);
    Scaled(scale, &def.radius, &def.height);
    // Testing the radius also covers a zero height, since Scaled never returns a height below
    // twice the radius.
    if (!Positive(def.radius)) {
        LogBadShape("CapsuleCollider radius times scale is zero; it is not simulated");
        return false;
    }
    return true;
}

bool CapsuleCollider::ResizeShape(physics::PhysicsWorld& world, glm::vec3 scale) const {
    float radius = 0.0f, height = 0.0f;
    // Uses the same calculation as FillShape, so a resized capsule matches one built afresh at
    // that scale.
    Scaled(scale, &radius, &height);
    return world.SetCapsule(id_, center_ * scale, radius, height,
                            static_cast<physics::Axis>(direction_));
}

// --- Mesh ---

void MeshCollider::SetMesh(std::span<const glm::vec3> vertices, std::span<const uint32_t> indices) {
    // All checks run before either list is replaced, so a refused mesh leaves the old one whole.
    // An empty index list is refused too, which means a mesh can be replaced here but not removed.
    if (indices.empty() || indices.size() % 3 != 0) {
        LogBadShape("MeshCollider needs three indices per triangle; kept the old mesh");
        return;
    }
    for (uint32_t i : indices) {
        // With 4 vertices the highest index allowed is 3. FillShape passes the indices on without
        // checking them again.
        if (i >= vertices.size()) {
            LogBadShape("MeshCollider index past the vertex list; kept the old mesh");
            return;
        }
    }
    for (glm::vec3 v : vertices) {
        if (!physics::IsFiniteVec(v)) {
            LogBadShape("MeshCollider vertex is not finite; kept the old mesh");
            return;
        }
    }
    vertices_.assign(vertices.begin(), vertices.end());
    indices_.assign(indices.begin(), indices.end());
    ShapeChanged();
}

bool MeshCollider::FillShape(physics::ColliderDef& def, glm::vec3 scale) const {
    if (indices_.empty()) {
        return false;  // no mesh yet: enters the world when one is set
    }
    def.shape = physics::ShapeType::Mesh;
    // The scaled copy goes into its own buffer and vertices_ keeps the original values, so
    // repeated scale changes don't build on one another. Signs are kept, so a negative scale
    // mirrors the mesh.
    scaled_.resize(vertices_.size());
    for (size_t i = 0; i < vertices_.size(); ++i) {
        scaled_[i] = vertices_[i] * scale;
    }
    def.vertices = scaled_;
    def.indices = indices_;
    return true;
}

bool MeshCollider::ResizeShape(physics::PhysicsWorld&, glm::vec3) const {
    return false;  // triangles are baked at their scale; rebuild
}

}  // namespace engine
