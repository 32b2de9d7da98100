/*
 * Switches a character between its first-person and third-person looks and places the eye point by
 * role. SetPerspective rebuilds the renderer list before it toggles objects and shadows, so newly
 * attached models are covered. SetRole and the offset getters read the same offsetRoles list but
 * drop different axes.
 */
#include "game/common/perspective_camera.h"

#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"
#include "game/vocabulary/enum_text.h"

#include <string>

namespace brakko {

// Collected again at every switch: hats and weapon models come and go with the appearance.
void PerspectiveCamera::CollectRenderers() {
    std::vector<engine::MeshRenderer*> found;
    // The search starts at the root of the hierarchy, so renderers outside this object's own
    // branch are found too.
    transform().root().gameObject().GetComponentsInChildren<engine::MeshRenderer>(found, true);
    firstPersonRenderersx.assign(found.begin(), found.end());
}

void PerspectiveCamera::SetPerspective(Perspective perspective) {
    CollectRenderers();
    perspective_ = perspective;
    const bool third = perspective == Perspective::ThirdPerson;
    const bool first = perspective == Perspective::FirstPerson;
    for (const engine::Ref<engine::GameObject>& o : thirdPersonRenderers) {
        if (o) {
            o->SetActive(third);
        }
    }
    for (const engine::Ref<engine::GameObject>& o : firstPersonRenderers) {
        if (o) {
            o->SetActive(first);
        }
    }
    // Renderers under the character come and go with its weapons: the gone ones are dropped.
    std::erase_if(firstPersonRenderersx,
                  [](const engine::Ref<engine::MeshRenderer>& r) { return !r; });
    for (const engine::Ref<engine::MeshRenderer>& r : firstPersonRenderersx) {
        // In first person none of the collected renderers casts a shadow.
        r->castShadows = third;
    }
    if (third) {
        // Identity, with w first. First person leaves the rotation as it stands.
        transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
}

void PerspectiveCamera::SetRole(Role role) {
    const size_t index = size_t(role);
    // A negative role number would turn into a huge size_t, so this one test covers both ends.
    if (index >= offsetRoles.size()) {
        std::string text;
        for (size_t i = 0; i < offsetRoles.size(); ++i) {
            const glm::vec3& o = offsetRoles[i];
            if (i > 0) {
                text += ", ";
            }
            text += "(" + std::to_string(o.x) + ", " + std::to_string(o.y) + ", " +
                    std::to_string(o.z) + ")";
        }
        engine::LogError(text + " | " + ToString(role));
        return;
    }
    glm::vec3 p = offsetRoles[index];
    // The eye keeps only the sideways and height parts: entry (0.1, 1.6, 0.3) places it at (0.1,
    // 1.6, 0), while GetRoleOffset gives (-0.1, 0, -0.3) for the same entry.
    p.z = 0.0f;
    transform().SetLocalPosition(p);
}

glm::vec3 PerspectiveCamera::RoleOffsetEntry(Role role) const {
    const size_t index = size_t(role);
    return index < offsetRoles.size() ? offsetRoles[index] : glm::vec3(0.0f);
}

glm::vec3 PerspectiveCamera::GetRoleOffset(Role role) const {
    glm::vec3 o = -RoleOffsetEntry(role);
    o.y = 0.0f;
    return o;
}

}  // namespace brakko
