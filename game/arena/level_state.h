// LevelState: one level as the actors of its match see it: the scene values a designer sets on
// the level and the match state its manager keeps (the player, the characters in spawn order,
// the living count, the result). Characters, weapons and collectibles read it through
// RunState::CurrentLevelState(); LevelManager derives from it and is the only one to change the
// match state. Scene values must keep the limits content validation checks.
#pragma once

#include "engine/scene/component.h"
#include "game/characters/character_records.h"
#include "game/vocabulary/constants.h"
#include "game/vocabulary/enums.h"

#include <glm/vec3.hpp>

#include <span>
#include <vector>

namespace brakko {

class BreakableObject;
class Character;
class Collectible;
namespace CollectibleSpawner {
class CollectibleSpawnerManager;
}

class LevelState : public engine::Component {
public:
    // --- Scene values ---
    glm::vec3 mapCenter{0.0f};
    float minDistance = 10.0f;   // metres; spawns stand at least half of it from the centre
    float mapSize = 48.62f;      // map diameter, metres
    float maxScaleSize = -1.0f;  // <= 0: no bound when a scale is set; < 0: 7 when growing
    bool isTimeLevel = false;
    float levelTime = 0.0f;  // seconds a time level lasts
    float bonusPlayerSpeed = 1.0f;
    float bonusAISpeed = -0.5f;
    float aiDelayAttackTime = Constants::AI_DELAY_ATTACK_TIME;  // seconds
    std::vector<float> characterBaseScale{1.0f, 1.0f, 1.0f};  // [0]: the player's base
    bool canAIAttack = true;
    std::vector<CharacterProperty> characterProperty;
    bool isRandomPlayerRole = false;
    bool isForcePlayerRole = false;
    Role playerRole = Role::Imposter;
    int32_t playerWeaponIndex = -1;  // -1: none chosen
    bool isSpawnRandomly = false;
    std::vector<CharacterPosition> characterPositions;
    engine::Ref<CollectibleSpawner::CollectibleSpawnerManager> collectibleSpawnerManager;

    // --- Match state ---
    engine::Ref<Character> player;
    // The spawned characters in spawn order, then the outsiders.
    std::vector<engine::Ref<Character>> characters;
    int32_t totalCharacter = 0;
    std::vector<engine::Ref<Collectible>> collectibles;
    int32_t CharacterAliveCount = 0;
    LevelResult Result = LevelResult::NotDecided;

    // Every breakable object of the scene (scene objects outlive the level's use of the list).
    std::vector<BreakableObject*> breakableObjects;
    std::span<BreakableObject* const> BreakableObjects() const { return breakableObjects; }

    Character* Player() const;
    const std::vector<engine::Ref<Character>>& Characters() const { return characters; }
    std::vector<engine::Ref<Collectible>>& Collectibles() { return collectibles; }
    int32_t TotalCharacter() const { return totalCharacter; }
    const glm::vec3& MapCenter() const { return mapCenter; }
    float MapSize() const { return mapSize; }
    float BonusPlayerSpeed() const { return bonusPlayerSpeed; }
    float BonusAISpeed() const { return bonusAISpeed; }
    void SetBonusAISpeed(float value) { bonusAISpeed = value; }
    float AIDelayAttackTime() const { return aiDelayAttackTime; }
    // Bots start no attack in the first kAIStartGrace seconds of play (after the countdown and
    // after a revive), so that a player who is still finding the controls is not lost at once.
    static constexpr float kAIStartGrace = 2.5f;
    void BeginPlay();
    bool InStartGrace() const;
    // Not one of the characters this level spawned from the pool (an NPC or a boss).
    bool IsOutsider(const Character& character) const;

protected:
    LevelState() = default;

private:
    float playStartTime_ = -1.0f;  // game time play began; < 0: not yet
};

}  // namespace brakko
