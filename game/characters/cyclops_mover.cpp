/*
 * Builds the cyclops's movement machine and the test that sends it after the player. A
 * player-controlled cyclops gets a single manual behaviour and no transitions. Otherwise three
 * behaviours are wired into a loop: patrolling and chasing can both turn into an attack, and a
 * finished attack or a reached destination leads back to patrolling. The chase transition also
 * hands the chase its destination, so the condition test has a side effect when it succeeds.
 */
#include "game/characters/cyclops_mover.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "game/arena/level_state.h"
#include "game/arena/run_state.h"
#include "game/characters/ai_attack.h"
#include "game/characters/ai_move_to_position.h"
#include "game/characters/ai_patroller.h"
#include "game/characters/ai_transitions.h"
#include "game/characters/character.h"
#include "game/characters/manual_mover.h"

#include <glm/geometric.hpp>

namespace brakko {

CyclopsMover::CyclopsMover(Character& character)
    : MoverFSM(character, GetCyclopsBehaviours(character)) {}

MoveBehaviourSet CyclopsMover::GetCyclopsBehaviours(Character& character) {
    MoveBehaviourSet set;
    if (character.IsPlayer()) {
        set.push_back(std::make_unique<ManualMover>(character));
        return set;
    }
    character.NavMeshAgent();
    auto patroller = std::make_unique<AIPatroller>(character);
    auto attack = std::make_unique<AIAttack>(character);
    auto chase = std::make_unique<AIMoveToPosition>(character);
    patroller->Transitions().push_back(std::make_unique<AttackTransition>(*patroller, *attack));
    patroller->Transitions().push_back(
        std::make_unique<CyclopsChaseTransition>(*patroller, *chase));
    chase->Transitions().push_back(std::make_unique<AttackTransition>(*chase, *attack));
    chase->Transitions().push_back(
        std::make_unique<AIDestinationReachedTransision>(*chase, *patroller));
    attack->Transitions().push_back(std::make_unique<AttackOverTransition>(*attack, *patroller));
    // The transitions hold references to these behaviours. Moving a unique_ptr leaves the object
    // at its address, so the references stay valid as long as the set's behaviours live.
    set.push_back(std::move(patroller));
    set.push_back(std::move(attack));
    set.push_back(std::move(chase));
    return set;
}

CyclopsChaseTransition::CyclopsChaseTransition(CharacterBehaviour& start, AIMoveToPosition& end)
    : Transition(start, end), end_(end) {}

bool CyclopsChaseTransition::IsConditionFullfilled() {
    const float now = engine::Time::time();
    if (nextCheckTime < 0.0f) {
        nextCheckTime = now + engine::Random::Range(0.0f, 1.0f);
        return false;
    }
    if (now < nextCheckTime) {
        return false;
    }
    RunState* run = RunState::Current();
    LevelState* level = run != nullptr ? run->CurrentLevelState() : nullptr;
    Character* player = level != nullptr ? level->Player() : nullptr;
    if (player == nullptr || !player->IsAlive()) {
        return false;
    }
    const glm::vec3 d =
        player->transform().position() - start.GetCharacter().transform().position();
    // Squared lengths avoid a root: 30 m becomes 900, and a player at exactly 30 m still counts.
    // Height difference is part of the distance.
    if (glm::dot(d, d) > kChaseDistance * kChaseDistance) {
        return false;
    }
    // The goal is where the player stands at this moment, and it must be set before the machine
    // enters the chase.
    end_.SetPosition(player->transform().position());
    return true;
}

}  // namespace brakko
