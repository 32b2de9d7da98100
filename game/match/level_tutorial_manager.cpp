/*
 * Hides the bots at spawn and gives the player the first slot's place, then brings the bots back
 * unable to kill once play starts.
 */
#include "game/match/level_tutorial_manager.h"

#include "game/characters/character.h"

namespace brakko {

void LevelTutorialManager::SpawnCharacters() {
    LevelManager::SpawnCharacters();
    Character* p = player.Get();
    for (const engine::Ref<Character>& ref : characters) {
        if (Character* c = ref.Get(); c != nullptr && c != p) {
            c->gameObject().SetActive(false);
        }
    }
    if (characters.size() < 2 || p == nullptr) {
        return;
    }
    Character* first = characters[0].Get();
    if (first == nullptr || first == p) {
        return;
    }
    for (engine::Ref<Character>& slot : characters) {
        if (slot.Get() == p) {
            // Only the places are exchanged; both characters keep their list slots.
            const glm::vec3 playerAt = p->transform().position();
            p->SetPosition(first->transform().position());
            first->SetPosition(playerAt);
            break;
        }
    }
}

void LevelTutorialManager::StartLevel() {
    // The base call must come first: it may replace bots or the player and lets special bots kill,
    // which the loop then takes back.
    LevelManager::StartLevel();
    Character* p = player.Get();
    for (const engine::Ref<Character>& ref : characters) {
        if (Character* c = ref.Get(); c != nullptr && c != p) {
            c->gameObject().SetActive(true);
            c->SetCanKill(false);
        }
    }
}

}  // namespace brakko
