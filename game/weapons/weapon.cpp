#include "game/weapons/weapon.h"

#include "game/characters/character.h"
#include "game/weapons/weapon_bearer.h"
#include "game/weapons/weapon_user.h"

namespace brakko {
namespace {

// Attacks play and end on the hit moment, but nothing is in reach.
class UnarmedWeapon : public Weapon {
public:
    using Weapon::Weapon;
    bool CanAttack() const override { return !attacking_; }
    bool IsInRange(const glm::vec3&, float) const override { return false; }
    void Renew() override {}
    void CleanUp() override {}
    AttackType ShouldAIAttack() override { return AttackType::SHOULD_NOT_ATTACK; }
    void OnAttackFrame() override { Weapon::OnAttackFrame(); }

private:
    bool attacking_ = false;
};

}  // namespace

std::unique_ptr<Weapon> Weapon::GetWeapon(Character& character) {
    return std::make_unique<UnarmedWeapon>(character);
}

WeaponKind WeaponKindForRole(Role role) {
    switch (role) {
        case Role::Gunner:
            return WeaponKind::Rectangle;
        case Role::Trapper:
            return WeaponKind::Trap;
        default:
            return WeaponKind::Cone;
    }
}

void Weapon::OnAttackFrame() {
    character.SetIsAttacking(false);
    if (WeaponUser* model = character.HeldWeaponModel()) {
        model->OnAttackFrame();
    }
}

}  // namespace brakko
