/*
 * Looks up the level's player and tells spawned characters from later additions.
 */
#include "game/arena/level_state.h"

#include "game/characters/character.h"

#include <algorithm>

namespace brakko {

Character* LevelState::Player() const {
    return player.Get();
}

bool LevelState::IsOutsider(const Character& character) const {
    // Clamped at both ends: with 5 characters and a total of 3, only indexes 0 to 2 count as
    // spawned; a negative total makes everyone an outsider.
    const size_t spawned = std::min(characters.size(), size_t(std::max(totalCharacter, 0)));
    for (size_t i = 0; i < spawned; ++i) {
        if (characters[i].Get() == &character) {
            return false;
        }
    }
    return true;
}

}  // namespace brakko
