// Spinner: turns its object at a constant rate.
#pragma once

#include "engine/scene/component.h"

#include <glm/vec3.hpp>

namespace brakko {

class Spinner : public engine::Component {
public:
    glm::vec3 rotationSpeed{0.0f, 120.0f, 0.0f};  // degrees per second per axis
    // Real time: it keeps turning while game time stands still (the no-connection popup).
    bool unscaledTime = false;
    void Update() override;
};

}  // namespace brakko
