// PresetPositioner: puts its object at a preset pose each time it is enabled (when canSet):
// position and rotation local or world by isLocally, scale always local. SetPosition records
// the current pose as the preset, in the same space.
#pragma once

#include "engine/scene/component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace brakko {

class PresetPositioner : public engine::Component {
public:
    glm::vec3 presetPosition{0.0f};
    glm::quat presetRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 presetScale{1.0f};
    bool canSet = false;
    bool isLocally = true;

    void OnEnable() override;
    void SetPosition();
};

}  // namespace brakko
