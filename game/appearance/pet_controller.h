// PetController: the pet that follows a character, on the pet's own scene object.
// TODO(pets): following and the pet's looks arrive with the appearance feature; until then a
// pet only knows its id and its owner.
#pragma once

#include "engine/scene/component.h"

namespace brakko {

class Character;

class PetController : public engine::Component {
public:
    int32_t id = -1;
    engine::Ref<Character> owner;

    void Init(Character& character);
};

}  // namespace brakko
