// AIPanic: flight from a chaser. A move picks a free direction roughly away from the chaser
// (probing the mesh kProbeDistance ahead), sends the agent kFleeDistance that way and forgets
// the chaser. A cornered creature halts, faces its chaser and trembles, keeping the chaser so
// it tries again next tick. At most 126 mesh rays per move, usually one.
#pragma once

#include "game/characters/ai_mover.h"

namespace brakko {

class AIPanic : public AIMover {
public:
    static constexpr float kFleeDistance = 3.0f;   // metres
    static constexpr float kProbeDistance = 2.5f;  // metres
    static constexpr int kSpread = 60;             // offsets -59..59 degrees around "away"

    using AIMover::AIMover;

    Character* Chaser() const { return chaser_.Get(); }
    void SetChaser(Character* chaser) { chaser_ = chaser; }

    // The flee destination choice; returns the agent's destination.
    glm::vec3 GetNextPosition() override;
    void Move() override;

    // Unit horizontal direction to flee along, or zero when every probe hits a mesh edge.
    glm::vec3 FleeDirection(const Character& chaser) const;

private:
    engine::Ref<Character> chaser_;
};

}  // namespace brakko
