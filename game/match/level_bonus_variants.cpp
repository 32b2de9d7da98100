/*
 * Places, dresses and clears the characters of two bonus levels. In the first, the player takes
 * one randomly drawn position and copies of a single bonus template fill the others; in the
 * second, the player and everyone else get different skins. Both hand role assignment to a shared
 * routine. The player is borrowed from the GameManager's character pool and has to go back there,
 * while the copies belong to the level.
 */
#include "game/match/level_bonus_variants.h"

#include "engine/content/asset_database.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/appearance/skin_changer.h"
#include "game/characters/character.h"
#include "game/characters/characters_container.h"
#include "game/match/game_manager.h"
#include "game/vocabulary/appearance_enums.h"
#include "game/weapons/weapon.h"

#include <string>

namespace brakko {

namespace {

constexpr int32_t kSquidPlayerHat = 8;

// A null character or one without a skin changer is skipped, so callers can pass player.Get() or
// an empty slot unchecked.
void Dress(Character* c, TypeEquipment kind, int32_t id) {
    if (SkinChanger* skin = c != nullptr ? c->skinCharater.Get() : nullptr) {
        skin->ChangeSkin(kind, id);
    }
}

}  // namespace

// --- LevelBonusSexy ---

void LevelBonusSexy::SpawnManually() {
    GameManager* gm = GameManager::Instance;
    engine::AssetDatabase* assets = engine::AssetDatabase::Current();
    if (gm == nullptr || assets == nullptr || characterPositions.empty()) {
        return;
    }
    const engine::Template* bonus =
        gm->characterPrefabs.size() > size_t(CharactersContainer::kBonus)
            ? gm->characterPrefabs[size_t(CharactersContainer::kBonus)]
            : nullptr;
    if (bonus == nullptr) {
        engine::LogError(
            "LevelBonusSexy: GameManager 'characterPrefabs[2]' (the bonus character) is not "
            "set; its slots stay empty");
    }
    // Both ends are included, hence the -1: four positions draw 0 to 3. The early return on an
    // empty list keeps the upper bound from becoming -1.
    const int p = engine::Random::RangeIntInclusive(0, int(characterPositions.size()) - 1);
    for (size_t i = 0; i < characterPositions.size(); ++i) {
        Character* c = nullptr;
        if (int(i) == p) {
            c = player.Get();
        } else if (bonus != nullptr) {
            if (engine::GameObject* object = assets->Instantiate(*bonus, &transform())) {
                c = object->GetComponent<Character>();
            }
        }
        if (c == nullptr) {
            continue;
        }
        // Written by index, so characters must already have an entry for every position; a skipped
        // slot keeps its index and later ones do not shift.
        characters[i] = c;
        SetUpCharacter(*c, characterPositions[i].position);
        c->gameObject().SetName("Character " + std::to_string(i));
    }
}

void LevelBonusSexy::DespawnCharacters() {
    // The others are the level's own copies and go with its scene.
    if (Character* p = player.Get(); p != nullptr && GameManager::Instance != nullptr) {
        // The weapon is cleaned up while the player still holds it, before the pool takes the
        // character back.
        if (Weapon* weapon = p->GetWeapon()) {
            weapon->CleanUp();
        }
        GameManager::Instance->CharacterPool().ReturnCharacter(p);
    }
    characters.clear();
}

void LevelBonusSexy::SetRoleForCharacters() {
    SetRolesWithoutVariants();
}

void LevelBonusSexy::DressUpForCharacter() {
    Dress(player.Get(), TypeEquipment::SKIN, int32_t(Skin::SKIN_MINION));
}

// --- LevelBonusSquidGame ---

void LevelBonusSquidGame::SetRoleForCharacters() {
    SetRolesWithoutVariants();
}

void LevelBonusSquidGame::DressUpForCharacter() {
    Character* p = player.Get();
    for (const engine::Ref<Character>& ref : characters) {
        Character* c = ref.Get();
        // Compared by pointer, so the player is found whichever slot it occupies.
        if (c == p) {
            Dress(c, TypeEquipment::SKIN, int32_t(Skin::SKIN_SQUID_PLAYER));
            Dress(c, TypeEquipment::HAT, kSquidPlayerHat);
        } else {
            Dress(c, TypeEquipment::SKIN, int32_t(Skin::SKIN_SQUID_CIRCLE));
        }
    }
}

}  // namespace brakko
