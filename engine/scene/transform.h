// Transform: an object's place in the hierarchy and its local pose (position, rotation, scale).
// World values are derived from the parent chain and cached until the local pose of the object
// or of an ancestor changes (a change marks the subtree dirty; a cached value is the very one
// the chain gives); writes of world values are converted to local ones. Euler angles are degrees
// applied z, then x, then y; a yaw of +90 turns +z towards +x. A Transform belongs to exactly one
// GameObject and dies with it.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// Euler angles (degrees, z then x then y) to a rotation and back; angles read back in [0, 360).
glm::quat QuatFromEuler(const glm::vec3& eulerDegrees);
glm::vec3 EulerFromQuat(const glm::quat& rotation);
// The rotation whose forward (+z) looks along `forward` with `up` as close to up as possible.
// A zero `forward` gives the identity.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));

class Transform {
public:
    explicit Transform(GameObject& owner) : gameObject_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return gameObject_; }

    // Local pose, relative to the parent.
    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    glm::vec3 localEulerAngles() const { return EulerFromQuat(localRotation_); }
    void SetLocalPosition(const glm::vec3& p) {
        localPosition_ = p;
        Invalidate();
    }
    void SetLocalRotation(const glm::quat& r) {
        localRotation_ = glm::normalize(r);
        Invalidate();
    }
    void SetLocalScale(const glm::vec3& s) {
        localScale_ = s;
        Invalidate();
    }
    void SetLocalEulerAngles(const glm::vec3& e) {
        localRotation_ = QuatFromEuler(e);
        Invalidate();
    }

    // World pose.
    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
    // Scale of the whole chain, ignoring rotation skew.
    glm::vec3 lossyScale() const;
    void SetPosition(const glm::vec3& worldPosition);
    void SetRotation(const glm::quat& worldRotation);
    void SetEulerAngles(const glm::vec3& e) { SetRotation(QuatFromEuler(e)); }
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& r);

    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;
    // Turns the object so +z points along `direction` (world); a zero direction changes nothing.
    void SetForward(const glm::vec3& direction);

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    // Directions are rotated only; vectors are rotated and scaled.
    glm::vec3 TransformDirection(const glm::vec3& local) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;
    glm::vec3 TransformVector(const glm::vec3& local) const;

    void Translate(const glm::vec3& worldOffset) { SetPosition(position() + worldOffset); }
    // Rotates by Euler degrees in local space (like an editor's rotate tool in local mode).
    void Rotate(const glm::vec3& eulerDegrees);
    void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& up = glm::vec3(0, 1, 0));

    // Hierarchy. A null parent makes the object a root. With `worldPositionStays` the world
    // pose is kept and the local one recomputed. Parenting onto a descendant is refused.
    Transform* parent() const { return parent_; }
    bool SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_[static_cast<size_t>(index)]; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform& ancestor) const;
    Transform& root();
    // A direct child by name, or a path of names separated by '/'; null when not found.
    Transform* Find(std::string_view path) const;

private:
    friend class GameObject;
    friend class World;
    void DetachFromParent();
    // Marks this subtree's cached world values stale. A dirty transform's descendants are all
    // dirty, so the walk stops at the first one already marked.
    void Invalidate() {
        if (!dirty_) {
            MarkSubtreeDirty();
        }
    }
    void MarkSubtreeDirty();
    // Before a value is cached: this transform and its ancestors stop being dirty (their cached
    // values stay invalid), so the next change reaches this one again.
    void ClearDirtyUpwards() const;

    enum CacheBit : uint8_t { kPosition = 1, kRotation = 2, kScale = 4, kMatrix = 8 };

    GameObject& gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    // The world values as last derived; `cached_` says which are valid.
    mutable bool dirty_ = true;
    mutable uint8_t cached_ = 0;
    mutable glm::vec3 worldPosition_{0.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 worldScale_{1.0f};
    mutable glm::mat4 worldMatrix_{1.0f};
};

}  // namespace engine
