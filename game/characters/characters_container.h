// CharactersContainer: the pool of characters, created by GameManager (from its
// characterPrefabs: 0 standard, 1 Huggy, 2 bonus-level, 3 Mommy, 4 Bunny) and owned by it for
// the whole run. It keeps one player instance per pooled template and a stack of idle bots per
// template. A character goes back through the operation of its own template; returning moves it
// to the main scene, deactivates it, and stacks it unless it is a player instance. Returning a
// missing or already idle character does nothing. Characters are never destroyed between levels.
#pragma once

#include "engine/scene/object.h"

#include <vector>

namespace engine {
class Template;
}

namespace brakko {

class Character;

class CharactersContainer {
public:
    enum TemplateIndex { kStandard = 0, kHuggy = 1, kBonus = 2, kMommy = 3, kBunny = 4 };

    // Reads the templates from GameManager::Instance; a missing template is logged and its
    // takes give null.
    CharactersContainer();

    Character* SpawnCharacter();
    Character* SpawnCharacterHuggy();
    Character* SpawnCharacterMommy();
    Character* SpawnCharacterBunny();

    Character* GetCharacter(bool isPlayer);
    Character* GetCharacterPoppy(bool isPlayer);
    Character* GetCharacterMommy(bool isPlayer);
    Character* GetCharacterBunny(bool isPlayer);

    void ReturnCharacter(Character* character);
    void ReturnCharacterPoppy(Character* character);
    void ReturnCharacterMommy(Character* character);
    void ReturnCharacterBunny(Character* character);

    // Idle bots of a template (tests, the level's returns).
    size_t AvailableCount(TemplateIndex index) const;

private:
    struct Slot {
        engine::Template* prefab = nullptr;
        engine::Ref<Character> player;
        std::vector<engine::Ref<Character>> available;
    };
    Slot& SlotOf(TemplateIndex index);
    Character* Spawn(TemplateIndex index);
    Character* Take(TemplateIndex index, bool isPlayer);
    void Return(TemplateIndex index, Character* character);

    Slot player_;
    Slot huggy_;
    Slot mommy_;
    Slot bunny_;
};

}  // namespace brakko
