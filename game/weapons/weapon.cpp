#include "game/weapons/weapon.h"

#include "game/weapons/weapon_bearer.h"
#include "game/weapons/weapon_user.h"

namespace brakko {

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
