// AIMoveToPosition: walks to a point given from outside (the cyclops chasing the player).
// SetPosition snaps the point onto the mesh (within kSnapDistance), or keeps the character
// where it is when the mesh is not near.
#pragma once

#include "game/characters/ai_mover.h"

namespace brakko {

class AIMoveToPosition : public AIMover {
public:
    static constexpr float kSnapDistance = 2.0f;  // metres

    using AIMover::AIMover;

    // Makes the mesh point nearest to p the destination and returns it.
    glm::vec3 SetPosition(const glm::vec3& p);
    glm::vec3 GetNextPosition() override { return position; }
    void Move() override;

private:
    glm::vec3 position{0.0f};
};

}  // namespace brakko
