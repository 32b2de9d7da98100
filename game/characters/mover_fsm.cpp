/*
 * Owns a character's movement behaviours and runs one of them per tick. The static builders create
 * the behaviours and link them with transitions, the constructor starts with the first in the set,
 * and Move follows the transitions. Events of the behaviours are passed on through this object, so
 * a listener subscribes once, whichever behaviour is active.
 */
#include "game/characters/mover_fsm.h"

#include "game/characters/ai_attack.h"
#include "game/characters/ai_finish_path.h"
#include "game/characters/ai_panic.h"
#include "game/characters/ai_patroller.h"
#include "game/characters/ai_transitions.h"
#include "game/characters/character.h"
#include "game/characters/manual_mover.h"

#include <cassert>

namespace brakko {

MoverFSM::MoverFSM(Character& character) : MoverFSM(character, GetMoveBehaviours(character)) {}

MoverFSM::MoverFSM(Character& character, MoveBehaviourSet behaviours)
    : character(character), moveBehaviours(std::move(behaviours)) {
    // An empty set has no first behaviour to start with, and front() on it is undefined where
    // asserts are compiled out.
    assert(!moveBehaviours.empty());
    activeMoveBehaviour = moveBehaviours.front().get();
    ForwardEvents();
}

MoverFSM::~MoverFSM() = default;

void MoverFSM::ForwardEvents() {
    for (const std::unique_ptr<MoveBehaviour>& b : moveBehaviours) {
        // The handlers capture this, so the machine must stay at the same address as long as its
        // behaviours can raise events.
        b->OnStandingStill.Subscribe([this](Character& c) {
            if (OnStandingStill.HandlerCount() > 0) {
                OnStandingStill.Raise(c);
            }
        });
        b->OnMoving.Subscribe([this](Character& c) {
            if (OnMoving.HandlerCount() > 0) {
                OnMoving.Raise(c);
            }
        });
    }
}

MoveBehaviourSet MoverFSM::GetMoveBehaviours(Character& character) {
    MoveBehaviourSet set;
    if (character.IsPlayer()) {
        set.push_back(std::make_unique<ManualMover>(character));
        return set;
    }
    character.NavMeshAgent();
    auto patroller = std::make_unique<AIPatroller>(character);
    auto attack = std::make_unique<AIAttack>(character);
    // Transitions refer to the behaviours themselves. Moving the unique_ptrs into the set later
    // leaves those objects where they are, so the references stay valid.
    patroller->Transitions().push_back(std::make_unique<AttackTransition>(*patroller, *attack));
    attack->Transitions().push_back(std::make_unique<AttackOverTransition>(*attack, *patroller));
    set.push_back(std::move(patroller));
    set.push_back(std::move(attack));
    return set;
}

// Builds the loop patrol, panic, finish path, patrol; while finishing its path the creature can
// also fall back into panic. The patroller is pushed first because the constructor takes the front
// of the set as the starting behaviour.
MoveBehaviourSet MoverFSM::GetFleeingCreatureBehaviours(Character& character) {
    character.NavMeshAgent();
    auto patroller = std::make_unique<AIPatroller>(character);
    auto panic = std::make_unique<AIPanic>(character);
    auto finish = std::make_unique<AIFinishPath>(character);
    patroller->Transitions().push_back(std::make_unique<PanicTransition>(*patroller, *panic));
    panic->Transitions().push_back(std::make_unique<PanicOverTransition>(*panic, *finish));
    finish->Transitions().push_back(
        std::make_unique<AIDestinationReachedTransision>(*finish, *patroller));
    finish->Transitions().push_back(std::make_unique<PanicTransition>(*finish, *panic));
    MoveBehaviourSet set;
    set.push_back(std::move(patroller));
    set.push_back(std::move(panic));
    set.push_back(std::move(finish));
    return set;
}

void MoverFSM::Move() {
    // The switch comes before the move, so a newly chosen behaviour already acts in this tick. The
    // cast is unchecked: each transition target must be a MoveBehaviour, and one kept in this set
    // so that it lives long enough.
    activeMoveBehaviour = static_cast<MoveBehaviour*>(&activeMoveBehaviour->GetNextBehaviour());
    activeMoveBehaviour->Move();
}

// Null when the set holds no ManualMover, as with both bot sets built above. The machine keeps
// ownership of the result.
ManualMover* MoverFSM::GetManualMover() const {
    for (const std::unique_ptr<MoveBehaviour>& b : moveBehaviours) {
        if (auto* manual = dynamic_cast<ManualMover*>(b.get())) {
            return manual;
        }
    }
    return nullptr;
}

}  // namespace brakko
