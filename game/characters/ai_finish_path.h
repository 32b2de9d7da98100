// AIFinishPath: keeps going to the destination the agent already has (after a flight).
#pragma once

#include "game/characters/ai_mover.h"

namespace brakko {

class AIFinishPath : public AIMover {
public:
    using AIMover::AIMover;

    glm::vec3 GetNextPosition() override { return AgentDestination(); }
    void Move() override { AIMover::Move(); }
};

}  // namespace brakko
