/*
 * Holds the bot in place by making its own position the agent's destination, reports it as
 * standing, then requests an attack on each move.
 */
#include "game/characters/ai_attack.h"

#include "engine/nav/nav_mesh_agent.h"
#include "game/characters/character.h"

namespace brakko {

glm::vec3 AIAttack::GetNextPosition() {
    return character.transform().position();
}

void AIAttack::Move() {
    AIMover::Move();
    SetMovingState(false);
    if (engine::NavMeshAgent* agent = navMeshAgent.Get()) {
        agent->SetDestination(GetNextPosition());
    }
    character.Attack();
}

}  // namespace brakko
