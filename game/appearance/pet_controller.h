// PetController: the pet that trots behind a character, on the pet's own object. Every 2 s it
// picks a new spot on a half circle behind its owner and walks there on the navigation mesh,
// faster the farther behind it is; it moves itself from the agent's plan and turns at most
// 10 degrees a frame. "Run" tells its animator whether it moved this frame.
#pragma once

#include "engine/scene/component.h"

#include <glm/vec3.hpp>

#include <cstdint>

namespace engine {
class Animator;
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace brakko {

class Character;

class PetController : public engine::Component {
public:
    static constexpr float kMaxTurnDegreesPerFrame = 10.0f;

    engine::Ref<engine::Animator> animator;          // [opt]
    engine::Ref<engine::NavMeshAgent> navMeshAgent;  // [opt] added when missing
    engine::Ref<Character> owner;
    int32_t id = -1;
    float radiusBehindOwner = 3.0f;  // metres
    float speed = 8.0f;              // metres per second, the least the pet runs at
    float offsetTimeDelay = 2.0f;    // seconds a spot is kept
    glm::vec3 target{0.0f};

    static int32_t ActionHash();
    static int32_t RunHash();

    void Init(Character& player);
    // The spot behind the owner, renewed when its time runs out (counting `dt` down).
    glm::vec3 Offset(float dt);
    // The agent speed for the owner at `distance` metres: the larger of the owner's speed and
    // `speed`, scaled by distance / (2 * radiusBehindOwner).
    float SpeedAt(float ownerSpeed, float distance) const;

    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::GameObject> transPlayer_;
    glm::vec3 offsetLastPosition_{0.0f};
    float offsetTimeCounter_ = 0.0f;
};

}  // namespace brakko
