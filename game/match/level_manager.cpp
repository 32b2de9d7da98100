/*
 * Runs one level from its scene's start to its teardown: fills it, watches deaths and decides the
 * result. StartUp subscribes to Character::OnDie, gathers characters, collectibles and breakables,
 * then reports to the GameManager. A death goes through OnCharacterDie to CheckGameResult, and the
 * time counter can also win the level; both end in EndGame, which accepts one result until Revive
 * reopens the match. TearDown returns pooled characters and collectibles. CharacterAliveCount and
 * Result are the state these steps share.
 */
#include "game/match/level_manager.h"

#include "game/collectibles/breakable_object.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/material_asset.h"
#include "engine/render/render_system.h"
#include "engine/scene/world.h"
#include "game/arena/level_theme.h"
#include "game/characters/character.h"
#include "game/characters/character_variants.h"
#include "game/characters/characters_container.h"
#include "game/characters/die_poser.h"
#include "game/characters/vent_npc.h"
#include "game/collectibles/collectible.h"
#include "game/collectibles/collectible_container.h"
#include "game/collectibles/collectible_parameter.h"
#include "game/collectibles/collectible_spawners.h"
#include "game/common/prefab_storage.h"
#include "game/match/game_manager.h"
#include "game/match/match_screens.h"
#include "game/weapons/weapon.h"

#include <algorithm>

namespace brakko {

bool LevelManager::IsPlayerRoleChoosable() const {
    return characterProperty.size() >= 2 && !isForcePlayerRole;
}

LevelManager::~LevelManager() {
    Unsubscribe();
}

// The flag lets TearDown and the destructor both call this; only the first call after a
// subscription does anything.
void LevelManager::Unsubscribe() {
    if (subscribed_) {
        Character::OnDie.Unsubscribe(dieToken_);
        subscribed_ = false;
    }
}

void LevelManager::Start() {
    StartUp();
}

void LevelManager::OnDestroy() {
    TearDown();
}

void LevelManager::StartUp() {
    dieToken_ = Character::OnDie.Subscribe([this](Character& c) { OnCharacterDie(c); });
    subscribed_ = true;
    SetUpLevelEnvironment();
    GameManager* gm = GameManager::Instance;
    if (gm != nullptr) {
        // Called once the lists are filled, so the GameManager receives a level whose characters
        // and collectibles are in place.
        gm->OnLevelFinishedLoading(this);
    }
    PrefabStorage* store = PrefabStorage::Instance;
    engine::RenderSystem* render = engine::World::Current().GetSystem<engine::RenderSystem>();
    const LevelTheme* theme = gameObject().GetComponent<LevelTheme>();
    if (theme != nullptr && render != nullptr) {
        theme->Apply(store, *render);
    } else if (store != nullptr && render != nullptr && !store->skyboxes.empty()) {
        // The upper bound is exclusive: three skyboxes give 0, 1 or 2.
        const int pick = engine::Random::RangeInt(0, int(store->skyboxes.size()));
        if (engine::MaterialAsset* sky = store->skyboxes[size_t(pick)]) {
            render->settings().skyMaterial = sky->material();
        }
    }
    if (gm != nullptr) {
        if (MatchScreens* ui = MatchScreens::Current()) {
            ui->ActiveBtnHideUi(true);
        }
    }
}

void LevelManager::SetUpLevelEnvironment() {
    CharacterAliveCount = 0;
    Result = LevelResult::NotDecided;
    // A deadline below zero marks a timer that has not started.
    timeLevelDeadline_ = -1.0;
    if (CollectibleSpawner::CollectibleSpawnerManager* spawners = collectibleSpawnerManager.Get()) {
        GameManager* gm = GameManager::Instance;
        const bool keyTaken = gm != nullptr && gm->GetDataLevel().isKeyCollected;
        collectibles.clear();
        for (Collectible* collectible : spawners->GetCollectibles()) {
            collectibles.emplace_back(collectible);
            if (collectible == nullptr) {
                continue;
            }
            const CollectibleParameter* p = collectible->parameter;
            if (p != nullptr && p->delayFirstSpawnTime > 0.0f) {
                collectible->DelayedSpawn(p->delayFirstSpawnTime);
            } else {
                collectible->Respawn();
            }
            // This level's key was taken in an earlier match: it never shows again.
            if (keyTaken && p != nullptr && p->IsKeyCollectible()) {
                collectible->GetCollected(nullptr);
            }
        }
    }
    // Spawning comes before the searches below, which add just the characters not yet listed.
    SpawnCharacters();
    // Outsiders: characters that belong to the level scene instead of the pool.
    std::vector<Character*> found;
    engine::World::Current().FindObjectsOfType(found);
    for (Character* c : found) {
        // A level may spawn its own characters into its scene (a bonus level's crowd): those
        // are already in the list.
        if (c->gameObject().scene() == gameObject().scene() && c->IsOutsider() &&
            std::find(characters.begin(), characters.end(), engine::Ref<Character>(c)) ==
                characters.end()) {
            characters.emplace_back(c);
        }
    }
    // The vent NPCs' bodies are pooled bots the scene borrows: listed after the spawned ones.
    std::vector<VentNpc*> npcs;
    engine::World::Current().FindObjectsOfType(npcs);
    for (VentNpc* npc : npcs) {
        Character* body = npc->GetCharacter();
        if (npc->gameObject().scene() == gameObject().scene() && body != nullptr &&
            std::find(characters.begin(), characters.end(), engine::Ref<Character>(body)) ==
                characters.end()) {
            characters.emplace_back(body);
        }
    }
    // Outsiders' deaths count in a time level, so they must be in the starting count too: with 10
    // spawned characters and 2 outsiders it starts at 12 and reaches 1 after 11 deaths.
    if (isTimeLevel) {
        CharacterAliveCount = int32_t(characters.size());
    }
    std::vector<BreakableObject*> breakables;
    engine::World::Current().FindObjectsOfType(breakables, /*includeInactive=*/true);
    breakableObjects.clear();
    for (BreakableObject* b : breakables) {
        if (b->gameObject().scene() == gameObject().scene()) {
            breakableObjects.push_back(b);
        }
    }
}

LevelResult LevelManager::CheckGameResult() {
    if (Result != LevelResult::NotDecided) {
        return Result;
    }
    Character* p = player.Get();
    // The loss is tested first: if the player is dead when the count reaches 1, EndGame has
    // already stored Lose and ignores the Win that follows.
    if (p == nullptr || !p->IsAlive()) {
        EndGame(LevelResult::Lose);
    }
    // The player's own death never lowers the count, so 1 means that no counted opponent is left.
    if (CharacterAliveCount == 1 && !isTimeLevel) {
        EndGame(LevelResult::Win);
    }
    // A time level whose player is alone starts at a count of 1; the size test keeps the first
    // check from winning it at once and leaves the win to the timer.
    if (isTimeLevel && characters.size() >= 2 && CharacterAliveCount == 1) {
        EndGame(LevelResult::Win);
    }
    return LevelResult::NotDecided;
}

void LevelManager::OnCharacterDie(Character& character) {
    // The player is not subtracted, so Revive has no count to restore.
    if (&character != player.Get()) {
        if (!IsOutsider(character) || isTimeLevel) {
            --CharacterAliveCount;
        }
    }
    CheckGameResult();
}

void LevelManager::EndGame(LevelResult result) {
    if (Result != LevelResult::NotDecided) {
        return;
    }
    // Stored before EndCurrentLevel, so whatever that call triggers already sees the level as
    // decided.
    Result = result;
    if (GameManager* gm = GameManager::Instance) {
        gm->EndCurrentLevel();
    }
}

void LevelManager::StartTimeCounter() {
    // A second call must not start another routine or move the deadline.
    if (timeLevelDeadline_ >= 0.0) {
        return;
    }
    timeLevelDeadline_ = engine::Time::timeAsDouble() + double(levelTime);
    StartRoutine(EndGameAfter(levelTime));
}

float LevelManager::TimeLeft() const {
    if (timeLevelDeadline_ < 0.0) {
        return levelTime;
    }
    // With a levelTime of 60 started at 100 s, the deadline is 160: 30 s are left at 130, and from
    // 160 on the answer stays 0 instead of going negative.
    return float(std::max(0.0, timeLevelDeadline_ - engine::Time::timeAsDouble()));
}

engine::Routine LevelManager::EndGameAfter(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    EndGame(LevelResult::Win);
}

void LevelManager::Revive() {
    playerWeaponIndex = -1;
    if (Character* p = player.Get()) {
        p->Revive();
    }
    // Without this, CheckGameResult would keep returning the old result and EndGame would refuse
    // the next one.
    Result = LevelResult::NotDecided;
}

void LevelManager::TearDown() {
    // Goes first, so a death raised while the characters are despawned can no longer change the
    // count or the result.
    Unsubscribe();
    DespawnCharacters();
    DespawnCollectibles();
    DiePoser::DestroyAllPoses();
}

void LevelManager::ReturnToPool(Character* character) {
    GameManager* gm = GameManager::Instance;
    if (character == nullptr || gm == nullptr) {
        return;
    }
    CharactersContainer& pool = gm->CharacterPool();
    // A dynamic_cast also matches derived classes, so a new type deriving from one tested here
    // needs its own test placed earlier.
    if (dynamic_cast<CharacterMommy*>(character) != nullptr) {
        pool.ReturnCharacterMommy(character);
    } else if (dynamic_cast<CharacterBunny*>(character) != nullptr) {
        pool.ReturnCharacterBunny(character);
    } else if (dynamic_cast<CharacterHuggy*>(character) != nullptr) {
        pool.ReturnCharacterPoppy(character);
    } else {
        pool.ReturnCharacter(character);
    }
}

void LevelManager::DespawnCharacters() {
    for (const engine::Ref<Character>& ref : characters) {
        Character* c = ref.Get();
        // Outsiders belong to the level scene and not to the pool, so they are left to the scene.
        if (c == nullptr || IsOutsider(*c)) {
            continue;
        }
        if (Weapon* weapon = c->GetWeapon()) {
            weapon->CleanUp();
        }
        ReturnToPool(c);
    }
    characters.clear();
}

void LevelManager::DespawnCollectibles() {
    GameManager* gm = GameManager::Instance;
    for (const engine::Ref<Collectible>& ref : collectibles) {
        // Without a GameManager there is no pool to reach; the list is still emptied below.
        if (Collectible* c = ref.Get(); c != nullptr && gm != nullptr) {
            gm->CollectiblePool().ReturnCollectible(*c);
        }
    }
    collectibles.clear();
}

}  // namespace brakko
