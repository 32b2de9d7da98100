/*
 * Chooses a weapon by role and holds the behaviour the weapon kinds share. GetWeapon builds the
 * class that WeaponKindForRole names. At the hit moment the base ends the attack, and the kill
 * sweep asks the derived IsInRange about each character that may die, leaving the kill itself to
 * the owner.
 */
#include "game/weapons/weapon.h"

#include "engine/scene/transform.h"
#include "game/arena/level_state.h"
#include "game/arena/run_state.h"
#include "game/characters/character.h"
#include "game/weapons/cone_fov_weapon.h"
#include "game/weapons/rectangle_fov_weapon.h"
#include "game/weapons/trap_weapon.h"
#include "game/weapons/weapon_bearer.h"
#include "game/weapons/weapon_user.h"

namespace brakko {

std::unique_ptr<Weapon> Weapon::GetWeapon(Character& character) {
    switch (WeaponKindForRole(character.GetRole())) {
        case WeaponKind::Rectangle:
            return std::make_unique<RectangleFOVWeapon>(character);
        case WeaponKind::Trap:
            return std::make_unique<TrapWeapon>(character);
        case WeaponKind::Cone:
            // Cone shares the return after the switch, so a value without a case still gets a
            // weapon instead of null.
            break;
    }
    return std::make_unique<ConeFOVWeapon>(character);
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
    // Cleared before the model is looked up, so a bearer that holds no model still finishes its
    // attack.
    character.SetIsAttacking(false);
    if (WeaponUser* model = character.HeldWeaponModel()) {
        model->OnAttackFrame();
    }
}

void Weapon::KillAllInRange(Character& owner) const {
    RunState* gm = RunState::Current();
    LevelState* level = gm != nullptr ? gm->CurrentLevelState() : nullptr;
    if (level == nullptr) {
        return;
    }
    // By index: a kill may run handlers that touch the list.
    for (size_t i = 0; i < level->characters.size(); ++i) {
        Character* victim = level->characters[i].Get();
        // Asked at each turn, so a character that an earlier kill of this sweep left unable to die
        // is passed over.
        if (victim == nullptr || !victim->CanDie()) {
            continue;
        }
        if (IsInRange(victim->transform().position(), victim->Size())) {
            owner.Kill(*victim);
        }
    }
}

}  // namespace brakko
