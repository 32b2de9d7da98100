// TransformStorage: a snapshot of a transform's local pose, optionally with its whole subtree,
// to put a rig back the way it was (the character's animated body). Children are matched by
// index: loading into a hierarchy that changed shape restores the indices both share.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <optional>
#include <vector>

namespace engine {
class Transform;
}

namespace brakko {

struct TransformStorage {
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};
    // One snapshot per child in child order; empty (nothing) when saved without children.
    std::optional<std::vector<TransformStorage>> children;

    // Copies the local pose; with `includeChild`, every child's subtree too, else `children`
    // becomes nothing. Saving again into the same snapshot reuses its storage.
    void Save(const engine::Transform& transform, bool includeChild);
    // Writes the local pose back; with `includeChild`, snapshot i into child i for every index
    // present in both (recursively). Without, the stored children are dropped.
    void Load(engine::Transform& transform, bool includeChild);
};

}  // namespace brakko
