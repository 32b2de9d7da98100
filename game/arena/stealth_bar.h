// StealthBar: the hiding-time bar that floats above a stealth holder, a world-space pair of thin
// boxes (a dark frame and a fill that shrinks towards its left end). SetValue takes the share
// of hiding time left, 0 to 1; SetColor tints the fill (green ready, red on cooldown).
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <glm/vec4.hpp>

namespace engine {
class MeshRenderer;
}

namespace brakko {

class StealthBar : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> background;
    engine::Ref<engine::MeshRenderer> bar;
    float width = 1.6f;  // metres of the full fill

    void SetValue(float share);
    float Value() const { return value; }
    void SetColor(const glm::vec4& color);
    void SetBackgroundColor(const glm::vec4& color);

private:
    float value = 1.0f;
};

}  // namespace brakko
