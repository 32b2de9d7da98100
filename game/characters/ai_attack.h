// AIAttack: a bot standing and attacking. Each move halts the agent where the character stands
// and asks the character to attack; Attack() itself refuses while one runs or when the
// character may not attack.
#pragma once

#include "game/characters/ai_mover.h"

namespace brakko {

class AIAttack : public AIMover {
public:
    using AIMover::AIMover;

    // The character's own position (where it halts).
    glm::vec3 GetNextPosition() override;
    void Move() override;
};

}  // namespace brakko
