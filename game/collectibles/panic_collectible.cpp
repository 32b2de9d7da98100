/*
 * Moves a collectible about on its creature's nav mesh agent. Awake looks the agent up and
 * switches it off, Respawn switches it on, and GetCollected switches it off again. Start builds
 * the mover that OnUpdate then steps.
 */
#include "game/collectibles/panic_collectible.h"

#include "engine/nav/nav_mesh_agent.h"
#include "game/arena/run_state.h"
#include "game/characters/character.h"
#include "game/characters/mover_fsm.h"
#include "game/services/analytics.h"

namespace brakko {

PanicCollectible::PanicCollectible() = default;
PanicCollectible::~PanicCollectible() = default;

void PanicCollectible::Awake() {
    Collectible::Awake();
    if (Character* c = character.Get()) {
        navMeshAgent = c->NavMeshAgent();
        navMeshAgent->SetEnabled(false);
    }
}

void PanicCollectible::Start() {
    Character* c = character.Get();
    if (c == nullptr) {
        return;
    }
    // No role data: the creature runs at the default bot speed.
    c->UpdateSpeed();
    // Start returns before this line when no character is set, so mover_ can stay null;
    // ActiveMoveBehaviour and OnUpdate both check for that.
    mover_ = std::make_unique<MoverFSM>(*c, MoverFSM::GetFleeingCreatureBehaviours(*c));
}

MoveBehaviour* PanicCollectible::ActiveMoveBehaviour() const {
    return mover_ != nullptr ? mover_->ActiveMoveBehaviour() : nullptr;
}

void PanicCollectible::OnUpdate() {
    if (mover_ != nullptr) {
        mover_->Move();
    }
}

void PanicCollectible::GetCollected(Collector* collector) {
    Collectible::GetCollected(collector);
    if (engine::NavMeshAgent* agent = navMeshAgent.Get()) {
        agent->SetEnabled(false);
    }
    // Outside a run the level is logged as 0.
    const int32_t level = RunState::Current() != nullptr ? RunState::Current()->CurrentLevel() : 0;
    Analytics::LogLevelCollectRainBowTheFirst(level);
    Analytics::LogLevelCollectRainBowTheSecond(level);
}

void PanicCollectible::Respawn() {
    Collectible::Respawn();
    if (engine::NavMeshAgent* agent = navMeshAgent.Get()) {
        agent->SetEnabled(true);
        // The agent is enabled before the warp, and starts from the collectible's own position.
        agent->Warp(transform().position());
    }
}

}  // namespace brakko
