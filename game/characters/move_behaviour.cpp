/*
 * Supplies the parts of a tick that movement behaviours share. A concrete Move calls the base Move
 * first, then moves the character, then calls SetMovingState, which raises the event, sets the run
 * animation and asks for dust at the position stored at the start.
 */
#include "game/characters/move_behaviour.h"

#include "engine/anim/animator.h"
#include "engine/content/asset.h"
#include "engine/content/asset_database.h"
#include "engine/core/time.h"
#include "engine/scene/object_pool.h"
#include "game/characters/character.h"
#include "game/characters/character_animator_hashed_key.h"
#include "game/common/effect_pool.h"
#include "game/vocabulary/constants.h"

namespace brakko {

MoveBehaviour::MoveBehaviour(Character& character)
    : CharacterBehaviour(character), characterController(character.GetCharacterController()) {}

void MoveBehaviour::Move() {
    previousPosition = character.transform().position();
}

void MoveBehaviour::SetMovingState(bool isMoving) {
    engine::Animator* animator = character.AliveAnimator();
    const int32_t run = CharacterAnimatorHashedKey::Get(CharacterAction::Run);
    if (isMoving) {
        OnMoving.Raise(character);
        SpawnSmoke(previousPosition);
        if (animator != nullptr) {
            // A character that is moving but has no speed does not play the run animation.
            animator->SetBool(run, character.Speed() > 0.0f);
        }
    } else {
        OnStandingStill.Raise(character);
        // Forgetting the last puff lets the next move puff without waiting out the interval.
        lastProducedSmokeTime = kNeverProducedSmoke;
        if (animator != nullptr) {
            animator->SetBool(run, false);
        }
    }
}

void MoveBehaviour::SpawnSmoke(const glm::vec3& position) {
    const float now = engine::Time::time();
    // Written as a difference of doubles: "never" is the lowest float, whose difference with
    // now overflows a float.
    if (double(now) - double(lastProducedSmokeTime) <=
        double(Constants::TIME_PRODUCE_SMOKE_WHEN_MOVING)) {
        return;
    }
    if (engine::Template* dust = character.SmokeMovementFX()) {
        EffectPool::Spawn(dust, position + glm::vec3(0.0f, kSmokeHeight, 0.0f),
                          glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    // Noted even when the character has no dust effect. The interval must be exceeded, not just
    // reached: with 2 seconds and a puff at 10.0, a tick at 12.0 still returns and one at 12.1
    // puffs.
    lastProducedSmokeTime = now;
}

}  // namespace brakko
