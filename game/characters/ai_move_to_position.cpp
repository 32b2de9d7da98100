/*
 * Stores a snapped target and hands it to the agent in SetPosition; Move only refreshes the agent
 * and reports walking, so a new target takes effect without waiting for a move.
 */
#include "game/characters/ai_move_to_position.h"

#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_system.h"
#include "game/characters/character.h"

namespace brakko {

glm::vec3 AIMoveToPosition::SetPosition(const glm::vec3& p) {
    glm::vec3 target = character.transform().position();
    if (engine::NavWorld* nav = engine::NavSystem::Get().navWorld()) {
        nav->SamplePosition(p, kSnapDistance, &target);  // leaves target alone on failure
    }
    position = target;
    if (engine::NavMeshAgent* agent = navMeshAgent.Get()) {
        agent->SetDestination(position);
    }
    return position;
}

void AIMoveToPosition::Move() {
    AIMover::Move();
    SetMovingState(true);
}

}  // namespace brakko
