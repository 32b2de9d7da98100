// Weapon: the rule object of a character's attack (who is hit, when an attack may start, the
// bot's attack advice). One per armed character, owned by it; never pooled. The base hit
// moment clears the owner's attacking flag, so the next attack may start.
// TODO(weapons): the cone, rectangle and trap weapons arrive with the weapons feature; until
// then GetWeapon hands out an unarmed weapon that hits nobody.
#pragma once

#include "game/match/enums.h"

#include <glm/vec3.hpp>

#include <memory>

namespace brakko {

class Character;

class Weapon {
public:
    explicit Weapon(Character& owner) : character(owner) {}
    virtual ~Weapon() = default;

    // The weapon for the character's current role.
    static std::unique_ptr<Weapon> GetWeapon(Character& character);

    // The hit moment of an attack (animation event or tongue).
    virtual void OnAttackFrame();
    // Every update tick of the owner.
    virtual void OnUpdate() {}
    virtual bool CanAttack() = 0;
    // Whether a body of radius `size` (metres) at `position` is within reach.
    virtual bool IsInRange(const glm::vec3& position, float size) = 0;
    virtual void Renew() = 0;
    virtual void CleanUp() = 0;
    virtual AttackType ShouldAIAttack() = 0;

    Character& character;
};

}  // namespace brakko
