#include "game/appearance/pet_controller.h"

#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/characters/character.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace brakko {

int32_t PetController::ActionHash() {
    static const int32_t hash = engine::Animator::StringToHash("Action");
    return hash;
}

int32_t PetController::RunHash() {
    static const int32_t hash = engine::Animator::StringToHash("Run");
    return hash;
}

void PetController::Awake() {
    if (!navMeshAgent) {
        navMeshAgent = GetComponent<engine::NavMeshAgent>();
    }
    if (engine::NavMeshAgent* agent = navMeshAgent.Get()) {
        agent->updatePosition = false;
        agent->updateRotation = false;
    }
}

glm::vec3 PetController::Offset(float dt) {
    offsetTimeCounter_ -= dt;
    if (offsetTimeCounter_ > 0.0f) {
        return offsetLastPosition_;
    }
    offsetTimeCounter_ = offsetTimeDelay;
    glm::vec3 back(0.0f, 0.0f, -1.0f);
    if (engine::GameObject* player = transPlayer_.Get()) {
        back = -player->transform().forward();
    }
    const float degrees = float(engine::Random::RangeInt(-90, 90));
    const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
    glm::vec3 flat = turn * back;
    flat.y = 0.0f;
    const float length = glm::length(flat);
    flat = length > 1e-5f ? flat / length : glm::vec3(0.0f, 0.0f, -1.0f);
    offsetLastPosition_ = flat * radiusBehindOwner;
    return offsetLastPosition_;
}

float PetController::SpeedAt(float ownerSpeed, float distance) const {
    const float radius = std::max(radiusBehindOwner, 1e-3f);
    return std::max(ownerSpeed, speed) * (distance / (2.0f * radius));
}

void PetController::Init(Character& player) {
    transPlayer_ = &player.gameObject();
    const glm::vec3 place = player.transform().position() + Offset(0.0f);
    transform().SetPosition(place);
    if (engine::NavMeshAgent* agent = navMeshAgent.Get(); agent != nullptr && agent->enabled()) {
        agent->Warp(place);
    }
    owner = &player;
    if (engine::Animator* a = animator.Get()) {
        a->SetTrigger(ActionHash());
    }
}

void PetController::Update() {
    Character* master = owner.Get();
    engine::GameObject* player = transPlayer_.Get();
    if (master == nullptr || player == nullptr) {
        return;
    }
    const glm::vec3 ownerPosition = player->transform().position();
    target = ownerPosition + Offset(engine::Time::deltaTime());
    engine::NavMeshAgent* agent = navMeshAgent.Get();
    if (agent == nullptr || !agent->enabled() || !agent->isOnNavMesh()) {
        return;
    }
    agent->SetDestination(target);
    const glm::vec3 position = transform().position();
    agent->SetSpeed(SpeedAt(master->Speed(), glm::distance(ownerPosition, position)));
    const glm::vec3 next = agent->nextPosition();
    if (engine::Animator* a = animator.Get()) {
        a->SetBool(RunHash(), next != position);
    }
    glm::vec3 direction = next - position;
    direction.y = 0.0f;
    if (glm::length(direction) > 1e-5f) {
        const glm::quat want = engine::LookRotation(glm::normalize(direction));
        const glm::quat have = transform().rotation();
        const float angle = glm::degrees(glm::angle(glm::inverse(have) * want));
        const float t = angle > kMaxTurnDegreesPerFrame ? kMaxTurnDegreesPerFrame / angle : 1.0f;
        transform().SetRotation(glm::slerp(have, want, t));
    }
    transform().SetPosition(next);
}

}  // namespace brakko
