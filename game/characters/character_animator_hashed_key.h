// CharacterAnimatorHashedKey: the animator hash of each CharacterAction, whose parameter or
// state carries exactly the member's name ("Attack", "Run" ...). A key is hashed on its first
// request and read from the table afterwards; nothing allocates.
#pragma once

#include "game/vocabulary/enums.h"

#include <cstdint>

namespace brakko {

class CharacterAnimatorHashedKey {
public:
    static int32_t Get(CharacterAction key);
};

}  // namespace brakko
