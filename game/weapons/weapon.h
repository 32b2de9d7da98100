// Weapon: the rule object of an armed character (one per character, owned by it, never
// pooled): it decides who is hit, breaks objects, draws the attack area and advises the AI.
// Renew runs once right after the weapon is attached and again on every renew of its bearer;
// CleanUp runs before it is replaced and when the bearer dies. Every kind's OnAttackFrame
// calls the base first.
#pragma once

#include "game/vocabulary/enums.h"

#include <glm/vec3.hpp>

#include <memory>

namespace brakko {

class Character;
class WeaponBearer;

// Which weapon a role is armed with; the role alone decides.
enum class WeaponKind : int32_t {
    Cone = 0,       // every role but Gunner and Trapper
    Rectangle = 1,  // Gunner
    Trap = 2,       // Trapper
};

WeaponKind WeaponKindForRole(Role role);

class Weapon {
public:
    // `character` owns the weapon, so it outlives it.
    explicit Weapon(WeaponBearer& character) : character(character) {}
    virtual ~Weapon() = default;
    // A new weapon for the character's current role alone (Gunner: rectangle, Trapper: trap,
    // any other: cone); not renewed. Wrong role data is logged by the weapon, which then stays
    // unarmed: it draws nothing and reaches nobody.
    static std::unique_ptr<Weapon> GetWeapon(Character& character);
    Weapon(const Weapon&) = delete;
    Weapon& operator=(const Weapon&) = delete;

    // The hit moment: ends the bearer's attack (CanAttack may be true again from here) and
    // plays the held model's hit effect.
    virtual void OnAttackFrame();
    // Each update tick of the bearer.
    virtual void OnUpdate() {}
    virtual bool CanAttack() const = 0;
    // Whether a body of radius `size` (metres) at world `position` is inside the reach.
    virtual bool IsInRange(const glm::vec3& position, float size) const = 0;
    // Reads the bearer's role data again; rebuilds drawing, detectors and counters.
    virtual void Renew() = 0;
    // Removes whatever the weapon put into the scene.
    virtual void CleanUp() = 0;
    virtual AttackType ShouldAIAttack() = 0;

protected:
    // Kills, in the level's character order, every character that may die and is in range
    // (IsInRange with its Size). The owner's Kill refuses whoever it must.
    void KillAllInRange(Character& owner) const;

    WeaponBearer& character;
};

}  // namespace brakko
