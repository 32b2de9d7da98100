// CyclopsMover: the cyclops's movement machine. It patrols, walks to the player once the player
// comes within 30 m (CyclopsChaseTransition), attacks whoever is in reach, and patrols again
// when it arrives or the attack is over. A player-controlled cyclops gets the manual mover.
#pragma once

#include "game/characters/character_behaviour.h"
#include "game/characters/mover_fsm.h"

namespace brakko {

class AIMoveToPosition;

class CyclopsMover : public MoverFSM {
public:
    explicit CyclopsMover(Character& character);

    static MoveBehaviourSet GetCyclopsBehaviours(Character& character);
};

// patroller -> move-to-position: the player is within kChaseDistance. The first test only
// schedules the first check a random 0 to 1 s later; from then on every tick tests.
class CyclopsChaseTransition : public Transition {
public:
    static constexpr float kChaseDistance = 30.0f;  // metres

    CyclopsChaseTransition(CharacterBehaviour& start, AIMoveToPosition& end);
    bool IsConditionFullfilled() override;

private:
    AIMoveToPosition& end_;
    float nextCheckTime = -1.0f;  // game seconds; -1 until first used
};

}  // namespace brakko
