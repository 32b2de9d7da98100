/*
 * Tells the bots' state machine when to leave one behaviour for another. Each condition reads the
 * live state of the start behaviour's character or nav agent when it is asked. Two of them also
 * write: AttackTransition keeps the time its target was first seen from one call to the next, and
 * PanicTransition stores the threat in its AIPanic, where PanicOverTransition looks for a chaser.
 */
#include "game/characters/ai_transitions.h"

#include "engine/core/time.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game/arena/level_state.h"
#include "game/arena/run_state.h"
#include "game/characters/ai_panic.h"
#include "game/characters/character.h"
#include "game/collectibles/collector.h"
#include "game/weapons/weapon.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace brakko {
namespace {

// Null without a run or without a level in it. The callers cope differently: the attack wait falls
// back to kDefaultDelay, the threat search finds nobody.
LevelState* CurrentLevel() {
    RunState* gm = RunState::Current();
    return gm != nullptr ? gm->CurrentLevelState() : nullptr;
}

}  // namespace

bool AttackTransition::IsConditionFullfilled() {
    Character& character = start.GetCharacter();
    // Returns before the weapon is asked, so a wait already begun keeps its start time.
    if (!character.CanKill()) {
        return false;
    }
    Weapon* weapon = character.GetWeapon();
    // An unarmed character takes the SHOULD_NOT_ATTACK path, which also clears the wait.
    const AttackType advice =
        weapon != nullptr ? weapon->ShouldAIAttack() : AttackType::SHOULD_NOT_ATTACK;
    switch (advice) {
        case AttackType::BREAK_OBJECT:
            return true;
        case AttackType::SHOULD_NOT_ATTACK:
            lastTimeFoundTarget = -1.0f;
            return false;
        case AttackType::ATTACK_CHARACTER:
            break;
    }
    const float now = engine::Time::time();
    // The first call with a target just stamps the time. Seen at 10.0 with a delay of 0.5, the
    // answer stays false until 10.5; even a zero delay needs a second call.
    if (lastTimeFoundTarget == -1.0f) {
        lastTimeFoundTarget = now;
        return false;
    }
    const LevelState* level = CurrentLevel();
    const float delay = level != nullptr ? level->AIDelayAttackTime() : kDefaultDelay;
    return now - lastTimeFoundTarget >= delay;
}

bool AttackOverTransition::IsConditionFullfilled() {
    return !start.GetCharacter().IsAttacking();
}

PanicTransition::PanicTransition(CharacterBehaviour& start, AIPanic& end)
    : Transition(start, end), panic_(end) {}

bool PanicTransition::IsConditionFullfilled() {
    Character* threat = FindNearestThreat(start.GetCharacter());
    if (threat == nullptr) {
        return false;
    }
    // Set before true is returned, so the panic mover knows its chaser before the switch.
    panic_.SetChaser(threat);
    return true;
}

Character* PanicTransition::FindNearestThreat(Character& creature) {
    const LevelState* level = CurrentLevel();
    if (level == nullptr) {
        return nullptr;
    }
    const float hearing = creature.HearingRadius();
    const glm::vec3 here = creature.transform().position();
    Character* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (const engine::Ref<Character>& entry : level->Characters()) {
        Character* candidate = entry.Get();
        if (candidate == nullptr || candidate == &creature || !candidate->IsAlive()) {
            continue;
        }
        // Clamped at zero: hearing 8 less 3 leaves 5, less 10 leaves 0, and a range of 0 hides the
        // candidate even at distance 0.
        const float range = std::max(0.0f, hearing - candidate->GetCollector().GetResource(
                                                         CollectibleType::ReduceDetectRange));
        const float distance = glm::distance(candidate->transform().position(), here);
        if (range > 0.0f && distance <= range &&
            (nearest == nullptr || distance < nearestDistance)) {
            nearest = candidate;
            nearestDistance = distance;
        }
    }
    return nearest;
}

PanicOverTransition::PanicOverTransition(AIPanic& start, CharacterBehaviour& end)
    : Transition(start, end), panic_(start) {}

bool PanicOverTransition::IsConditionFullfilled() {
    if (panic_.Chaser() == nullptr) {
        return true;
    }
    const engine::NavMeshAgent* agent = panic_.NavMeshAgent();
    // Without an agent the panic lasts as long as there is a chaser.
    return agent != nullptr && agent->remainingDistance() < kNearlyThere;
}

AIDestinationReachedTransision::AIDestinationReachedTransision(AIMover& start, AIMover& end)
    : Transition(start, end), mover_(start) {}

bool AIDestinationReachedTransision::IsConditionFullfilled() {
    const engine::NavMeshAgent* agent = mover_.NavMeshAgent();
    if (agent == nullptr) {
        return true;  // nothing left to reach
    }
    // An incomplete path may end short of the goal, where the distance test alone could leave the
    // bot waiting.
    return agent->remainingDistance() < kArrived ||
           agent->pathStatus() != engine::NavPathStatus::Complete;
}

}  // namespace brakko
