/*
 * Stores the character passed to Init as the pet's owner.
 */
#include "game/appearance/pet_controller.h"

#include "game/characters/character.h"

namespace brakko {

void PetController::Init(Character& character) {
    owner = &character;
}

}  // namespace brakko
