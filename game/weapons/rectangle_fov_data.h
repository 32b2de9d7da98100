// RectangleFOVData: the role data of the Gunner's rectangle weapon: the strike rectangle's
// width (x) and length (y) at scale 1, and how strongly each grows with the bearer's scale.
// Its AttackRangeScale is the two-float growth; the inherited float plays no part here.
#pragma once

#include "game/weapons/role_data.h"

#include <glm/vec2.hpp>

namespace brakko {

class RectangleFOVData : public RoleData {
public:
    glm::vec2 size{0.0f};                  // metres: x width, y length
    glm::vec2 attackRectRangeScale{1.0f};  // growth of width (x) and length (y)

    const glm::vec2& Size() const { return size; }
    const glm::vec2& AttackRangeScale() const { return attackRectRangeScale; }
};

}  // namespace brakko
