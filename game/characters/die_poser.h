// DiePoser: the death pose left where a character died.
// TODO(death poses): the poses arrive with the death-pose feature; until then a death leaves
// nothing behind (the body is hidden by the character).
#pragma once

namespace brakko {

class Character;

class DiePoser {
public:
    static void SpawnDiePoser(Character* /*killer*/, Character& /*victim*/) {}
    static void SpawnDiePoserLighting(Character& /*victim*/) {}
};

}  // namespace brakko
