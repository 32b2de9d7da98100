#include "game/weapons/skill_anim_trigger.h"

#include "game/characters/character.h"
#include "game/weapons/weapon.h"

namespace brakko {

void SkillAnimTrigger::OnAnimationEvent(std::string_view function) {
    if (function != "OnAttackFrame") {
        return;
    }
    Character* character = GetComponentInParent<Character>();
    if (character != nullptr && character->GetWeapon() != nullptr) {
        character->GetWeapon()->OnAttackFrame();
    }
}

}  // namespace brakko
