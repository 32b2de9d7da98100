/*
 * Keeps characters alive across levels by parking them inactive in the main scene instead of
 * destroying them. Construction reads the templates from the current run state, so that must exist
 * with its prefabs filled in, and makes one inactive player instance per pooled template. The
 * public operations are thin wrappers that choose a template: takes go to Take, which reuses an
 * idle bot or spawns one, and returns go to Return, which parks the character and stacks bots for
 * the next take.
 */
#include "game/characters/characters_container.h"

#include "engine/content/asset.h"
#include "engine/content/asset_database.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "game/arena/run_state.h"
#include "game/characters/character.h"

#include <algorithm>
#include <string>

namespace brakko {
namespace {

// Scene 0 of the build: where pooled characters live between levels. Without a build list
// (tests), the scene of the game manager.
engine::Scene* MainScene() {
    engine::World& world = engine::World::Current();
    if (engine::Scene* scene = world.GetSceneByBuildIndex(0)) {
        return scene;
    }
    if (RunState* gm = RunState::Current()) {
        return gm->gameObject().scene();
    }
    // Last resort with neither a build list nor a run state; Return copes with a null scene by
    // leaving the character where it is.
    return world.GetActiveScene();
}

}  // namespace

CharactersContainer::CharactersContainer() {
    RunState* gm = RunState::Current();
    // kBonus is left out, so no slot is filled from entry 2 of the prefab list.
    const TemplateIndex pooled[] = {kStandard, kHuggy, kMommy, kBunny};
    for (TemplateIndex index : pooled) {
        Slot& slot = SlotOf(index);
        if (gm != nullptr && size_t(index) < gm->characterPrefabs.size()) {
            slot.prefab = gm->characterPrefabs[size_t(index)];
        }
        if (slot.prefab == nullptr) {
            engine::LogError("CharactersContainer: GameManager 'characterPrefabs[" +
                             std::to_string(int(index)) +
                             "]' is missing; no characters of that template");
            // The slot keeps its null prefab, so later takes from it yield null while the other
            // templates still work.
            continue;
        }
        if (Character* player = Spawn(index)) {
            // Marked as the player's before being parked; Return relies on this flag, and on the
            // slot's reference, to keep the instance off the bot stack.
            player->SetIsPlayer(true);
            player->gameObject().SetActive(false);
            slot.player = player;
        }
    }
}

CharactersContainer::Slot& CharactersContainer::SlotOf(TemplateIndex index) {
    switch (index) {
        case kHuggy:
            return huggy_;
        case kMommy:
            return mommy_;
        case kBunny:
            return bunny_;
        // Any index without its own case, kBonus included, resolves to the standard slot, so a
        // reference always comes back.
        default:
            return player_;
    }
}

Character* CharactersContainer::Spawn(TemplateIndex index) {
    Slot& slot = SlotOf(index);
    engine::AssetDatabase* assets = engine::AssetDatabase::Current();
    if (slot.prefab == nullptr || assets == nullptr) {
        return nullptr;
    }
    engine::GameObject* object = assets->Instantiate(*slot.prefab);
    if (object == nullptr) {
        return nullptr;
    }
    auto* character = object->GetComponent<Character>();
    if (character == nullptr) {
        engine::LogError("CharactersContainer: template '" + slot.prefab->path() +
                         "' has no Character component");
        // An object without a Character could never be returned to the pool, so it is destroyed
        // here and the caller gets null.
        engine::Destroy(object);
    }
    return character;
}

Character* CharactersContainer::SpawnCharacter() {
    return Spawn(kStandard);
}
Character* CharactersContainer::SpawnCharacterHuggy() {
    return Spawn(kHuggy);
}
Character* CharactersContainer::SpawnCharacterMommy() {
    return Spawn(kMommy);
}
Character* CharactersContainer::SpawnCharacterBunny() {
    return Spawn(kBunny);
}

Character* CharactersContainer::Take(TemplateIndex index, bool isPlayer) {
    Slot& slot = SlotOf(index);
    if (isPlayer) {
        // The player instance is shared: every player take of this template gives the same object,
        // or null if it was never made or is gone.
        return slot.player.Get();
    }
    // Last in, first out. With a stack of A, a destroyed B and C, the first take gives C, the
    // second drops B and gives A, and the third spawns. A reused bot is still inactive, and
    // activating it is up to the caller.
    while (!slot.available.empty()) {
        engine::Ref<Character> top = slot.available.back();
        slot.available.pop_back();
        // A bot destroyed while idle (its scene went) is skipped.
        if (Character* character = top.Get()) {
            return character;
        }
    }
    return Spawn(index);
}

Character* CharactersContainer::GetCharacter(bool isPlayer) {
    return Take(kStandard, isPlayer);
}
Character* CharactersContainer::GetCharacterPoppy(bool isPlayer) {
    return Take(kHuggy, isPlayer);
}
Character* CharactersContainer::GetCharacterMommy(bool isPlayer) {
    return Take(kMommy, isPlayer);
}
Character* CharactersContainer::GetCharacterBunny(bool isPlayer) {
    return Take(kBunny, isPlayer);
}

void CharactersContainer::Return(TemplateIndex index, Character* character) {
    Slot& slot = SlotOf(index);
    // The search covers just this slot's stack, so a character must come back through its own
    // template's operation; through another one it could end up in two stacks.
    if (character == nullptr ||
        std::find(slot.available.begin(), slot.available.end(),
                  engine::Ref<Character>(character)) != slot.available.end()) {
        return;
    }
    engine::GameObject& object = character->gameObject();
    // Detached first, so the parked character does not stay under a parent belonging to the level.
    object.transform().SetParent(nullptr);
    if (engine::Scene* main = MainScene(); main != nullptr && object.scene() != main) {
        engine::World::Current().MoveGameObjectToScene(&object, main);
    }
    object.SetActive(false);
    // Player instances stay referenced by their own slot, so no take hands them out as bots.
    bool isPlayerInstance = character->IsPlayer();
    // All slots are compared as well as the flag, so a player instance is recognised even if its
    // flag was switched off meanwhile.
    for (Slot* s : {&player_, &huggy_, &mommy_, &bunny_}) {
        isPlayerInstance = isPlayerInstance || s->player == character;
    }
    if (!isPlayerInstance) {
        slot.available.push_back(character);
    }
}

void CharactersContainer::ReturnCharacter(Character* character) {
    Return(kStandard, character);
}
void CharactersContainer::ReturnCharacterPoppy(Character* character) {
    Return(kHuggy, character);
}
void CharactersContainer::ReturnCharacterMommy(Character* character) {
    Return(kMommy, character);
}
void CharactersContainer::ReturnCharacterBunny(Character* character) {
    Return(kBunny, character);
}

size_t CharactersContainer::AvailableCount(TemplateIndex index) const {
    // The cast only lets this const method use the non-const SlotOf; nothing is modified.
    const Slot& slot = const_cast<CharactersContainer*>(this)->SlotOf(index);
    // Counts live references without removing dead ones: three entries with one destroyed give 2.
    return size_t(std::count_if(slot.available.begin(), slot.available.end(),
                                [](const engine::Ref<Character>& c) { return bool(c); }));
}

}  // namespace brakko
