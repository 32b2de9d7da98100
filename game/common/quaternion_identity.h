// QuaternionIdentity: holds its object's world rotation at `quaternion` whatever the parents
// do (labels and markers that must stay upright). Applied after every Update, before drawing.
#pragma once

#include "engine/scene/component.h"

#include <glm/gtc/quaternion.hpp>

namespace brakko {

class QuaternionIdentity : public engine::Component {
public:
    glm::quat quaternion{1.0f, 0.0f, 0.0f, 0.0f};

    void LateUpdate() override;
};

}  // namespace brakko
