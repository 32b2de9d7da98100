/*
 * Picks a behaviour's successor: the end of its first fulfilled transition, or itself when none
 * holds.
 */
#include "game/characters/character_behaviour.h"

namespace brakko {

CharacterBehaviour& CharacterBehaviour::GetNextBehaviour() {
    for (const std::unique_ptr<Transition>& t : transitions) {
        if (t->IsConditionFullfilled()) {
            return t->End();
        }
    }
    return *this;
}

}  // namespace brakko
