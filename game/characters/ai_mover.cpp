/*
 * Connects a behaviour to its character's navigation agent and stops that agent on two events, the
 * character's death and the end of the level. The constructor subscribes and the destructor
 * unsubscribes, which matters because the handlers capture this.
 */
#include "game/characters/ai_mover.h"

#include "engine/nav/nav_mesh_agent.h"
#include "game/arena/run_state.h"
#include "game/characters/character.h"

namespace brakko {

AIMover::AIMover(Character& character)
    : MoveBehaviour(character), navMeshAgent(character.NavMeshAgent()) {
    dieToken_ = Character::OnDie.Subscribe([this](Character& dead) { StopMoving(dead); });
    if (RunState* gm = RunState::Current()) {
        // Remembered so that the destructor unsubscribes from this same run, even if another one
        // is current by then.
        run_ = gm;
        levelEndToken_ = gm->OnLevelEnd.Subscribe([this](LevelResult r) { StopMoving(r); });
    }
}

AIMover::~AIMover() {
    Character::OnDie.Unsubscribe(dieToken_);
    if (RunState* gm = run_.Get()) {
        gm->OnLevelEnd.Unsubscribe(levelEndToken_);
    }
}

engine::NavMeshAgent* AIMover::NavMeshAgent() const {
    return navMeshAgent.Get();
}

void AIMover::StopMoving(Character& dead) {
    engine::NavMeshAgent* agent = navMeshAgent.Get();
    // OnDie is shared by all characters, so deaths of others are filtered out here.
    if (&dead == &character && agent != nullptr && agent->isOnNavMesh()) {
        agent->SetStopped(true);
    }
}

void AIMover::StopMoving(LevelResult) {
    engine::NavMeshAgent* agent = navMeshAgent.Get();
    if (agent == nullptr) {
        if (RunState* gm = run_.Get()) {
            // With the agent gone there is nothing left to stop, so the handler drops its own
            // subscription.
            gm->OnLevelEnd.Unsubscribe(levelEndToken_);
        }
        return;
    }
    if (agent->isOnNavMesh()) {
        agent->SetStopped(true);
    }
}

void AIMover::Move() {
    if (engine::NavMeshAgent* agent = navMeshAgent.Get()) {
        if (agent->isStopped()) {
            agent->SetStopped(false);
        }
        agent->SetSpeed(character.Speed());
    }
    MoveBehaviour::Move();
}

glm::vec3 AIMover::AgentDestination() const {
    const engine::NavMeshAgent* agent = navMeshAgent.Get();
    return agent != nullptr ? agent->destination() : character.transform().position();
}

}  // namespace brakko
