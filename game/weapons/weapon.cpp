#include "game/weapons/weapon.h"

#include "game/characters/character.h"

namespace brakko {
namespace {

// Attacks play and end on the hit moment, but nothing is in reach.
class UnarmedWeapon : public Weapon {
public:
    using Weapon::Weapon;
    bool CanAttack() override { return !character.IsAttacking(); }
    bool IsInRange(const glm::vec3&, float) override { return false; }
    void Renew() override {}
    void CleanUp() override {}
    AttackType ShouldAIAttack() override { return AttackType::SHOULD_NOT_ATTACK; }
};

}  // namespace

std::unique_ptr<Weapon> Weapon::GetWeapon(Character& character) {
    return std::make_unique<UnarmedWeapon>(character);
}

void Weapon::OnAttackFrame() {
    character.SetIsAttacking(false);
}

}  // namespace brakko
