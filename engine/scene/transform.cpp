/*
 * Stores a pose relative to the parent and derives world values when they are read. Each world
 * quantity has its own bit in cached_, so reading a position does not build the matrix. Setters
 * that take world values convert them to local ones through the parent, then invalidate. Changing
 * the parent drops the cached values of the subtree, since they were computed through the old
 * chain.
 */
#include "engine/scene/transform.h"

#include "engine/scene/game_object.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Maps an angle into [0, 360): 725 gives 5, and -450 gives 270 because fmod keeps the sign and
// returns -90.
float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // fmod can round a tiny negative up to exactly 360.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

glm::quat QuatFromEuler(const glm::vec3& e) {
    const glm::vec3 r = glm::radians(e);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // Applied to a vector, this turns about z first, then x, then y. EulerFromQuat undoes exactly
    // this order, so the two must change together.
    return glm::normalize(qy * qx * qz);
}

glm::vec3 EulerFromQuat(const glm::quat& q) {
    // Decomposes R = Ry * Rx * Rz; glm matrices are indexed [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // Rounding can push the element slightly past 1, where asin would return NaN.
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y;
    float z;
    // Both arguments of each atan2 below carry a factor cos(x). Within about 0.8 degrees of a
    // pitch of 90 it is nearly zero and the angles would be mostly rounding noise.
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the roll into the yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        // At pitch 90, yaw 50 with roll 20 comes back as yaw 30 with roll 0, which is the same
        // rotation.
        z = 0.0f;
    }
    return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)),
            WrapDegrees(glm::degrees(z))};
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const float length = glm::length(forward);
    // Written as a negation so that a NaN length also takes this branch and yields the identity.
    if (!(length > 1e-6f)) {
        return glm::quat(1, 0, 0, 0);
    }
    const glm::vec3 f = forward / length;
    glm::vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Looking straight along `up`: any right vector orthogonal to f will do.
        r = glm::cross(glm::vec3(0, 0, 1), f);
        // Reached when forward lies along z as well, for example when `up` is the z axis; x is
        // then perpendicular to it.
        if (glm::length(r) < 1e-6f) {
            r = glm::vec3(1, 0, 0);
        }
    }
    r = glm::normalize(r);
    // Already of unit length, since f and r are perpendicular unit vectors. This order gives a
    // right-handed basis, which quat_cast needs.
    const glm::vec3 u = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

// Descendants are reached through Invalidate, because their world values are built from this
// one's.
void Transform::MarkSubtreeDirty() {
    dirty_ = true;
    cached_ = 0;
    for (Transform* child : children_) {
        child->Invalidate();
    }
}

// Runs before a world value is cached. The walk stops at the first clear flag, so it relies on the
// ancestors of a transform with a clear flag being clear too.
void Transform::ClearDirtyUpwards() const {
    for (const Transform* t = this; t != nullptr && t->dirty_; t = t->parent_) {
        t->dirty_ = false;
    }
}

glm::vec3 Transform::position() const {
    // A root's local values are its world values, so they are returned without using the cache.
    if (parent_ == nullptr) {
        return localPosition_;
    }
    if ((cached_ & kPosition) == 0) {
        ClearDirtyUpwards();
        worldPosition_ = parent_->TransformPoint(localPosition_);
        cached_ |= kPosition;
    }
    return worldPosition_;
}

glm::quat Transform::rotation() const {
    if (parent_ == nullptr) {
        return localRotation_;
    }
    if ((cached_ & kRotation) == 0) {
        ClearDirtyUpwards();
        worldRotation_ = parent_->rotation() * localRotation_;
        cached_ |= kRotation;
    }
    return worldRotation_;
}

glm::vec3 Transform::lossyScale() const {
    if (parent_ == nullptr) {
        return localScale_;
    }
    if ((cached_ & kScale) == 0) {
        ClearDirtyUpwards();
        // A product per axis that ignores rotation: parent (2, 1, 1) and child (1, 3, 1) give (2,
        // 3, 1) however the child is turned.
        worldScale_ = parent_->lossyScale() * localScale_;
        cached_ |= kScale;
    }
    return worldScale_;
}

void Transform::SetPosition(const glm::vec3& worldPosition) {
    // With an unrotated parent at (10, 0, 0) and scale 2, world (14, 0, 0) is stored as local (2,
    // 0, 0).
    localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition;
    Invalidate();
}

void Transform::SetRotation(const glm::quat& worldRotation) {
    // World rotation is parent times local, so the parent's inverse goes on the left. Normalizing
    // keeps rounding from building up over repeated sets.
    localRotation_ =
        glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * worldRotation : worldRotation);
    Invalidate();
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
    // Both steps convert through the parent alone, so neither depends on the other's result.
    SetPosition(p);
    SetRotation(r);
}

glm::vec3 Transform::forward() const {
    return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::right() const {
    return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::up() const {
    return rotation() * glm::vec3(0, 1, 0);
}

void Transform::SetForward(const glm::vec3& direction) {
    // A direction of almost no length leaves the rotation unchanged.
    if (glm::length(direction) > 1e-6f) {
        SetRotation(LookRotation(direction));
    }
}

glm::mat4 Transform::localToWorldMatrix() const {
    if ((cached_ & kMatrix) == 0) {
        ClearDirtyUpwards();
        // Scales first, then rotates, then translates, the same order as TransformPoint.
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) *
                                glm::mat4_cast(localRotation_) *
                                glm::scale(glm::mat4(1.0f), localScale_);
        worldMatrix_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        cached_ |= kMatrix;
    }
    return worldMatrix_;
}

glm::mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    // Climbs one level per call: local (1, 0, 0) with scale 2 and position (5, 0, 0), unrotated,
    // becomes (7, 0, 0) in the parent's space.
    const glm::vec3 inParent = localPosition_ + localRotation_ * (localScale_ * local);
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    // The ancestors are undone first, from the root down; then this level's translation, rotation
    // and scale, in that order.
    const glm::vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    const glm::vec3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
    // An axis scaled to zero has lost its coordinate, so 0 is returned where a division would give
    // infinity or NaN.
    const auto safeDiv = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
    return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
            safeDiv(unrotated.z, localScale_.z)};
}

glm::vec3 Transform::TransformDirection(const glm::vec3& local) const {
    // Uses rotation alone, so the vector keeps its length; TransformVector applies scale as well.
    return rotation() * local;
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(rotation()) * world;
}

glm::vec3 Transform::TransformVector(const glm::vec3& local) const {
    const glm::vec3 inParent = localRotation_ * (localScale_ * local);
    return parent_ ? parent_->TransformVector(inParent) : inParent;
}

void Transform::Rotate(const glm::vec3& eulerDegrees) {
    // Multiplying on the right turns about the transform's own axes; on the left it would turn
    // about the parent's.
    localRotation_ = glm::normalize(localRotation_ * QuatFromEuler(eulerDegrees));
    Invalidate();
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    if (glm::length(axis) < 1e-6f) {
        return;
    }
    const glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    // The offset from the point is turned, then the orientation by the same angle. Around the
    // origin, 90 degrees about y takes (1, 0, 0) to (0, 0, -1).
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& up) {
    const glm::vec3 direction = worldTarget - position();
    if (glm::length(direction) > 1e-6f) {
        SetRotation(LookRotation(direction, up));
    }
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at the transform itself, so it counts as its own child and SetParent refuses to make
    // it its own parent.
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

bool Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) {
        return true;
    }
    // Refuses a parent from this subtree, which would close a loop and leave the upward walks
    // without an end. Nothing has changed at this point.
    if (newParent != nullptr && newParent->IsChildOf(*this)) {
        return false;
    }
    // Read before detaching, while the old parent chain still defines them.
    const glm::vec3 worldPosition = position();
    const glm::quat worldRotation = rotation();
    const glm::vec3 worldScale = lossyScale();
    DetachFromParent();
    parent_ = newParent;
    if (newParent != nullptr) {
        newParent->children_.push_back(this);
    }
    MarkSubtreeDirty();  // a new chain, whatever this one's flag said
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const glm::vec3 parentScale = newParent ? newParent->lossyScale() : glm::vec3(1.0f);
        // A world scale of 3 under a parent scale of 2 becomes 1.5. Under a zero parent scale the
        // world value is kept as the local one.
        const auto safeDiv = [](float v, float s) { return s != 0.0f ? v / s : v; };
        localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)};
        Invalidate();
    }
    gameObject_.OnParentChanged();
    return true;
}

void Transform::DetachFromParent() {
    if (parent_ != nullptr) {
        std::erase(parent_->children_, this);
        parent_ = nullptr;
        MarkSubtreeDirty();
    }
}

int Transform::GetSiblingIndex() const {
    if (parent_ == nullptr) {
        return 0;
    }
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (parent_ == nullptr) {
        return;
    }
    auto& siblings = parent_->children_;
    std::erase(siblings, this);
    // The transform has already been removed, so the upper limit means last place: with four
    // children, index 10 clamps to 3, after the three others.
    const size_t at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(siblings.size())));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), this);
}

void Transform::SetAsLastSibling() {
    // A deliberately huge index that relies on the clamp in SetSiblingIndex.
    SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_ != nullptr) {
        t = t->parent_;
    }
    return *t;
}

Transform* Transform::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    // For "arm/hand" this finds the child "arm", then searches it for "hand". The first child with
    // a matching name decides the result; a later sibling of the same name is not tried.
    for (Transform* child : children_) {
        if (child->gameObject_.name() == head) {
            return slash == std::string_view::npos ? child : child->Find(path.substr(slash + 1));
        }
    }
    return nullptr;
}

}  // namespace engine
