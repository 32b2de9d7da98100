// The AI movers' transitions. AttackTransition decides when a bot attacks: at once for an
// object to break, or once a character has stayed in reach for the level's aiDelayAttackTime
// (a single tick without a target restarts the wait; an attack does not). PanicTransition
// notices the nearest threat within hearing range and hands it to the panic mover.
#pragma once

#include "game/characters/character_behaviour.h"

namespace brakko {

class AIMover;
class AIPanic;

// any behaviour -> AIAttack
class AttackTransition : public Transition {
public:
    using Transition::Transition;
    bool IsConditionFullfilled() override;

private:
    float lastTimeFoundTarget = -1.0f;  // game seconds; -1: no target seen
};

// AIAttack -> any behaviour, once the attack is over (or was refused).
class AttackOverTransition : public Transition {
public:
    using Transition::Transition;
    bool IsConditionFullfilled() override;
};

// any behaviour -> AIPanic
class PanicTransition : public Transition {
public:
    PanicTransition(CharacterBehaviour& start, AIPanic& end);
    bool IsConditionFullfilled() override;

    // The nearest alive character of the level, other than `creature`, within its hearing
    // radius less the candidate's ReduceDetectRange; the earlier in the level's list on a tie.
    static Character* FindNearestThreat(Character& creature);

private:
    AIPanic& panic_;
};

// AIPanic -> any behaviour, once a flee destination is set or the panic's path is nearly done.
class PanicOverTransition : public Transition {
public:
    static constexpr float kNearlyThere = 0.4f;  // metres of path left

    PanicOverTransition(AIPanic& start, CharacterBehaviour& end);
    bool IsConditionFullfilled() override;

private:
    AIPanic& panic_;
};

// an AIMover -> an AIMover, once its agent has arrived or cannot get there.
class AIDestinationReachedTransision : public Transition {
public:
    static constexpr float kArrived = 0.2f;  // metres of path left

    AIDestinationReachedTransision(AIMover& start, AIMover& end);
    bool IsConditionFullfilled() override;

private:
    AIMover& mover_;
};

}  // namespace brakko
