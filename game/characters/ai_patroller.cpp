/*
 * Alternates between travelling and resting, driven by one timestamp: -1 means under way, other
 * values are the time the rest began. Move reports the state and then lets GetNextPosition advance
 * it, so the tick of arrival still counts as moving and standing is reported from the next one.
 */
#include "game/characters/ai_patroller.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_system.h"
#include "game/arena/level_state.h"
#include "game/arena/run_state.h"
#include "game/characters/character.h"
#include "game/collectibles/stealth_resource_processor.h"

#include <algorithm>

namespace brakko {

float AIPatroller::MaxTravelRadius(float mapSize) {
    // A map size of 80 gives 50, and 140 gives 70.
    return std::max(kMaxTravelRadius, mapSize * 0.5f);
}

// Asked again on each tick, so a rest can shorten while it runs: if hiding stops being possible
// 1.5 seconds in, the limit falls from 4 to 0.2 and the bot leaves at once.
float AIPatroller::RestTime() const {
    const StealthResourseProcessor* stealth = StealthResourseProcessor::Of(character);
    const bool canHide =
        stealth != nullptr && (stealth->IsInStealthMode() || stealth->CanEnterStealthMode());
    return canHide ? kHideRestTime : DESTINATION_REST_TIME;
}

void AIPatroller::Move() {
    AIMover::Move();
    const float now = engine::Time::time();
    const bool resting =
        reachDestinationTimeStamp != -1.0f && now - reachDestinationTimeStamp <= RestTime();
    SetMovingState(!resting);
    GetNextPosition();
}

glm::vec3 AIPatroller::GetNextPosition() {
    engine::NavMeshAgent* agent = navMeshAgent.Get();
    if (agent == nullptr) {
        return character.transform().position();
    }
    const float now = engine::Time::time();
    if (agent->remainingDistance() > kArrivedDistance) {
        return agent->destination();
    }
    if (reachDestinationTimeStamp == -1.0f) {
        reachDestinationTimeStamp = now;
        // Aiming at its own position halts the agent and keeps the remaining distance small, so
        // later ticks reach the rest test below.
        agent->SetDestination(character.transform().position());
    } else if (now - reachDestinationTimeStamp > RestTime()) {
        SetRandomDestination();
        reachDestinationTimeStamp = -1.0f;
    }
    return agent->destination();
}

// Expects a live agent, which GetNextPosition has checked before calling.
void AIPatroller::SetRandomDestination() {
    float mapSize = 0.0f;
    if (RunState* gm = RunState::Current()) {
        if (LevelState* level = gm->CurrentLevelState()) {
            mapSize = level->MapSize();
        }
    }
    const float r = engine::Random::Range(kMinTravelRadius, MaxTravelRadius(mapSize));
    const glm::vec2 u = engine::Random::InsideUnitCircle();
    // The point in the unit circle scales r down, so r is an upper bound on the distance: r = 20
    // with u = (0.5, 0) lands 10 metres away along x.
    const glm::vec3 candidate =
        character.transform().position() + glm::vec3(u.x * r, 0.0f, u.y * r);
    engine::NavWorld* nav = engine::NavSystem::Get().navWorld();
    glm::vec3 destination;
    // Without a mesh point near the candidate the agent keeps what it has (it is halted); the
    // next tick's arrival test decides again.
    if (nav != nullptr && nav->SamplePosition(candidate, r, &destination)) {
        navMeshAgent->SetDestination(destination);
    }
}

}  // namespace brakko
