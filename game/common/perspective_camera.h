// PerspectiveCamera: a character's eye point, the pose the game camera takes in first person.
// It switches the character between its first-person and third-person parts (shown objects,
// shadows of every renderer under the character) and sits at a per-role offset. Offsets are
// indexed by the Role's number; a role without one keeps the old offset and logs the list.
#pragma once

#include "engine/scene/component.h"
#include "game/vocabulary/enums.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class MeshRenderer;
}

namespace brakko {

class PerspectiveCamera : public engine::Component {
public:
    // --- Scene values ---
    std::vector<engine::Ref<engine::GameObject>> firstPersonRenderers;
    std::vector<engine::Ref<engine::GameObject>> thirdPersonRenderers;
    std::vector<glm::vec3> offsetRoles;

    engine::Transform& GetCameraTransform() const { return transform(); }
    Perspective GetPerspective() const { return perspective_; }
    void SetPerspective(Perspective perspective);
    void SetRole(Role role);
    // The negated offset of the role with its height set to 0; zero for a role without one.
    glm::vec3 GetRoleOffset(Role role) const;
    // The offset entry itself; zero for a role without one.
    glm::vec3 RoleOffsetEntry(Role role) const;

private:
    void CollectRenderers();

    std::vector<engine::Ref<engine::MeshRenderer>> firstPersonRenderersx;
    Perspective perspective_ = Perspective::ThirdPerson;
};

}  // namespace brakko
