// LevelManager: the manager of one level scene. It sets its level up on its first frame and
// then hands itself to GameManager, which enters the lobby.
// TODO(match): spawning, roles, the death count and the result arrive with the match feature.
#pragma once

#include "engine/scene/component.h"
#include "game/match/enums.h"

#include <glm/vec3.hpp>

#include <span>
#include <vector>

namespace brakko {

class BreakableObject;
class Character;

class LevelManager : public engine::Component {
public:
    // Scene values the characters and the camera read.
    // TODO(match): the rest of the level's scene values arrive with the match feature.
    glm::vec3 mapCenter{0.0f};
    float mapSize = 48.62f;      // map diameter, metres
    float maxScaleSize = -1.0f;  // <= 0: no bound when a scale is set; < 0: 7 when growing
    bool isTimeLevel = false;
    float bonusPlayerSpeed = 1.0f;
    float bonusAISpeed = -0.5f;
    bool canAIAttack = true;
    float aiDelayAttackTime = 0.2f;  // seconds a bot waits after finding a target
    bool isPlayerRoleChoosable = true;
    LevelResult Result = LevelResult::NotDecided;

    // The player's character of this level, once spawned.
    engine::Ref<Character> player;
    // Every character of the match: the spawned ones in spawn order, then the outsiders.
    std::vector<engine::Ref<Character>> characters;
    // Every breakable object of the scene (scene objects outlive the level's use of the list).
    std::vector<BreakableObject*> breakableObjects;
    std::span<BreakableObject* const> BreakableObjects() const { return breakableObjects; }

    Character* Player() const;
    const glm::vec3& MapCenter() const { return mapCenter; }
    float MapSize() const { return mapSize; }
    float BonusPlayerSpeed() const { return bonusPlayerSpeed; }
    float BonusAISpeed() const { return bonusAISpeed; }
    float AIDelayAttackTime() const { return aiDelayAttackTime; }
    const std::vector<engine::Ref<Character>>& Characters() const { return characters; }

    bool IsPlayerRoleChoosable() const { return isPlayerRoleChoosable; }
    void Revive() {}

    void Start() override;
};

}  // namespace brakko
