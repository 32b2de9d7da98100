// MoveBehaviour: the base of every movement behaviour. Each tick it remembers where the
// character stood, and reports moving (event, dust, run animation) or standing (event, run
// animation off). Dust puffs come from the effect pool at most once per 2 seconds of game time
// per behaviour; the first move after standing puffs at once.
#pragma once

#include "game/characters/character_behaviour.h"
#include "game/characters/movable.h"

#include <glm/vec3.hpp>

#include <limits>

namespace engine {
class CharacterController;
}

namespace brakko {

class MoveBehaviour : public CharacterBehaviour, public IMovable {
public:
    static constexpr float kNeverProducedSmoke = std::numeric_limits<float>::lowest();
    static constexpr float kSmokeHeight = 1.5f;  // metres above the character's feet

    explicit MoveBehaviour(Character& character);

    engine::EventToken AddOnStandingStill(CharacterHandler handler) override {
        return OnStandingStill.Subscribe(std::move(handler));
    }
    void RemoveOnStandingStill(engine::EventToken& token) override {
        OnStandingStill.Unsubscribe(token);
    }
    engine::EventToken AddOnMoving(CharacterHandler handler) override {
        return OnMoving.Subscribe(std::move(handler));
    }
    void RemoveOnMoving(engine::EventToken& token) override { OnMoving.Unsubscribe(token); }

    // Its meaning depends on the behaviour (a velocity, a destination).
    virtual glm::vec3 GetNextPosition() = 0;
    // The base part: remembers the character's position. Concrete moves call it first.
    void Move() override;

    void SetMovingState(bool isMoving);
    void SpawnSmoke(const glm::vec3& position);

    engine::Event<Character&> OnStandingStill;
    engine::Event<Character&> OnMoving;

protected:
    engine::CharacterController* characterController;
    float lastProducedSmokeTime = kNeverProducedSmoke;
    glm::vec3 previousPosition{0.0f};
};

}  // namespace brakko
