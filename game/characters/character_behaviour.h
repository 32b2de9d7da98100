// CharacterBehaviour: one movement behaviour of a character's mover machine, with its outgoing
// transitions. Transition: a condition for leaving one behaviour for another. The walk tests
// the transitions in list order and stops at the first that holds, so later conditions (some
// have side effects) are not evaluated in that tick. Transitions belong to their start
// behaviour; behaviours and transitions belong to the machine that built them.
#pragma once

#include <memory>
#include <vector>

namespace brakko {

class Character;
class CharacterBehaviour;

class Transition {
public:
    Transition(CharacterBehaviour& start, CharacterBehaviour& end) : start(start), end(end) {}
    virtual ~Transition() = default;

    CharacterBehaviour& Start() const { return start; }
    CharacterBehaviour& End() const { return end; }
    // Whether the machine should go from Start to End now.
    virtual bool IsConditionFullfilled() = 0;

protected:
    CharacterBehaviour& start;
    CharacterBehaviour& end;
};

class CharacterBehaviour {
public:
    explicit CharacterBehaviour(Character& character) : character(character) {}
    virtual ~CharacterBehaviour() = default;

    Character& GetCharacter() const { return character; }
    std::vector<std::unique_ptr<Transition>>& Transitions() { return transitions; }
    // The end of the first transition that holds, or this behaviour.
    CharacterBehaviour& GetNextBehaviour();

protected:
    Character& character;
    std::vector<std::unique_ptr<Transition>> transitions;
};

}  // namespace brakko
