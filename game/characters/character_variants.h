// The character variants. CharacterHuggy: a monster body that runs the first-person controller
// while it is the player's and the third-person one while a bot's, picks one of four attacks
// and a victory pose; with rotateWithCamera its body follows the eye point in first person.
// CharacterMommy: a Huggy whose first-person body swings into view for each strike.
// CharacterBunny: a Huggy of its own class (pool, death poses and levels tell it apart).
// CharacterSexy: the bonus level's character; killing it never makes the killer grow.
#pragma once

#include "game/characters/character.h"

#include <glm/vec3.hpp>

#include <memory>

namespace engine {
struct AnimatorController;
}

namespace brakko {

class CharacterHuggy : public Character {
public:
    static constexpr int kAttackOptions = 4;    // AtkOption 0..3
    static constexpr int kVictoryOptions = 10;  // VictoryOption 1..10

    // --- Template values ---
    std::shared_ptr<engine::AnimatorController> fppAnimator;
    std::shared_ptr<engine::AnimatorController> tppAnimator;
    bool rotateWithCamera = false;

    bool IsFPP() const { return isFPP; }
    // Installs the controller matching IsPlayer when the other one is installed.
    void AssureAnimator();

    void SetPerspective(Perspective perspective) override;
    void DoRoleAction() override;
    void Attack() override;
    void OnLevelEnd(LevelResult result) override;

protected:
    bool InFirstPerson() const;
    void PlayWeaponModelSound();

    bool isFPP = false;
};

class CharacterMommy : public CharacterHuggy {
public:
    static constexpr float kSwingSeconds = 0.2f;
    static constexpr float kSwingBackDelay = 0.6f;

    // --- Template values: the body's local pose in first person ---
    glm::vec3 fppRotation{0.0f};  // Euler degrees
    glm::vec3 fppOffset{0.0f};    // metres

    void SetPerspective(Perspective perspective) override;
    void Attack() override;
};

class CharacterBunny : public CharacterHuggy {};

class CharacterSexy : public Character {
public:
    void Renew(bool isResetCollector) override;
};

}  // namespace brakko
