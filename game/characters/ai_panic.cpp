/*
 * Chooses where a frightened creature runs. Each move lets the base class refresh the agent and
 * then picks a destination: FleeDirection probes the mesh for an open heading, and GetNextPosition
 * either sends the agent along it or plays the cornered reaction. The stored chaser is what
 * triggers a choice; once it is cleared, further moves just let the agent finish its path until
 * SetChaser is called again.
 */
#include "game/characters/ai_panic.h"

#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_system.h"
#include "game/characters/character.h"
#include "game/characters/character_animator_hashed_key.h"

#include <glm/trigonometric.hpp>

#include <array>
#include <cmath>

namespace brakko {
namespace {

// Angle a (degrees) is the horizontal unit vector (cos a, 0, sin a).
glm::vec3 AngleVector(float degrees) {
    const float a = glm::radians(degrees);
    return glm::vec3(std::cos(a), 0.0f, std::sin(a));
}

bool IsFree(engine::NavWorld& nav, const glm::vec3& from, const glm::vec3& direction) {
    engine::NavRayHit hit;
    return !nav.Raycast(from, from + direction * AIPanic::kProbeDistance, &hit);
}

}  // namespace

void AIPanic::Move() {
    AIMover::Move();
    GetNextPosition();
}

glm::vec3 AIPanic::GetNextPosition() {
    Character* chaser = chaser_.Get();
    if (chaser == nullptr) {
        return AgentDestination();
    }
    engine::NavMeshAgent* agent = navMeshAgent.Get();
    const glm::vec3 here = character.transform().position();
    const glm::vec3 d = FleeDirection(*chaser);
    // An exact comparison is enough: failure is returned as a literal zero vector, while a found
    // direction has unit length.
    if (d != glm::vec3(0.0f)) {
        glm::vec3 destination;
        engine::NavWorld* nav = engine::NavSystem::Get().navWorld();
        if (agent != nullptr && nav != nullptr &&
            nav->SamplePosition(here + d * kFleeDistance, kFleeDistance, &destination)) {
            agent->SetDestination(destination);
        }
        // The chaser is dropped even if no mesh point was found; the agent then keeps its earlier
        // destination.
        chaser_ = nullptr;
        return AgentDestination();
    }
    if (agent != nullptr && agent->isOnNavMesh()) {
        agent->SetDestination(here);
    }
    const glm::vec3 toChaser = chaser->transform().position() - here;
    // A zero vector has no heading to turn to, so the rotation is left alone when both stand on
    // the same spot.
    if (toChaser != glm::vec3(0.0f)) {
        character.transform().SetRotation(engine::LookRotation(toChaser));
    }
    if (engine::Animator* animator = character.CharacterAnimator()) {
        animator->SetTrigger(CharacterAnimatorHashedKey::Get(CharacterAction::Tremble));
    }
    return AgentDestination();
}

glm::vec3 AIPanic::FleeDirection(const Character& chaser) const {
    engine::NavWorld* nav = engine::NavSystem::Get().navWorld();
    if (nav == nullptr) {
        return glm::vec3(0.0f);
    }
    const glm::vec3 here = character.transform().position();
    const glm::vec3 away = here - chaser.transform().position();
    // Heading straight away from the chaser. With the chaser at the origin and the creature at (0,
    // 0, 2) this is 90 degrees, and an offset of -30 gives the direction (0.5, 0, 0.87).
    const float b = glm::degrees(std::atan2(away.z, away.x));

    // +i and -i for i in 0..kSpread-1 (0 twice); drawn without replacement.
    std::array<int16_t, 2 * kSpread> offsets;
    for (int i = 0; i < kSpread; ++i) {
        offsets[size_t(2 * i)] = int16_t(i);
        offsets[size_t(2 * i + 1)] = int16_t(-i);
    }
    int remaining = int(offsets.size());
    while (remaining > 0) {
        const int pick = engine::Random::RangeInt(0, remaining);
        const glm::vec3 v = AngleVector(b + float(offsets[size_t(pick)]));
        if (IsFree(*nav, here, v)) {
            return v;
        }
        // The last unused offset takes the place of the one just tried, so the untried ones stay
        // packed in front and none is drawn twice.
        offsets[size_t(pick)] = offsets[size_t(remaining - 1)];
        --remaining;
    }
    // Wider turns are tried in fixed order after the 120 random draws fail. They stop at 90
    // degrees, so the creature is never sent back towards the chaser.
    for (const float wide : {60.0f, -60.0f, 75.0f, -75.0f, 90.0f, -90.0f}) {
        const glm::vec3 v = AngleVector(b + wide);
        if (IsFree(*nav, here, v)) {
            return v;
        }
    }
    return glm::vec3(0.0f);
}

}  // namespace brakko
