/*
 * Carries out the boosters on the current level. Each Apply ends with Spend, even if there is no
 * level or player to act on, so the free use goes and the button slides out in that case too.
 */
#include "game/ui/hud/bonus_kinds.h"

#include "engine/core/time.h"
#include "game/characters/character.h"
#include "game/collectibles/collector.h"
#include "game/match/game_manager.h"
#include "game/match/level_manager.h"
#include "game/sound/sound_manager.h"

namespace brakko {
namespace {

LevelManager* CurrentLevel() {
    return GameManager::Instance != nullptr ? GameManager::Instance->CurrentLevelManager()
                                            : nullptr;
}

}  // namespace

void FreezeBonusUI::Apply() {
    if (LevelManager* level = CurrentLevel()) {
        for (const engine::Ref<Character>& ref : level->characters) {
            Character* c = ref.Get();
            // The Ref may be empty, so it is tested before the character is asked anything.
            if (c != nullptr && c->IsAlive() && !c->IsPlayer()) {
                c->StartFreezee(kFreezeSeconds);
            }
        }
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySoundFrezze();
    }
    Spend(kFlag);
}

void InvisibleBonusUI::Apply() {
    LevelManager* level = CurrentLevel();
    if (Character* player = level != nullptr ? level->Player() : nullptr) {
        player->SetCanDie(false);
        // ProtectUntil takes a point in game time, not a length: applied at 40 s, the protection
        // lasts until 55 s.
        player->ProtectUntil(engine::Time::time() + kInvisibleSeconds);
        player->GetCollector().AddResource(
            CollectibleResource(CollectibleType::Invisible, 1.0f, kInvisibleSeconds, 0));
    }
    Spend(kFlag);
}

void LightningStrikeBonusUI::Apply() {
    if (LevelManager* level = CurrentLevel()) {
        // Taken once before the loop, so deaths caused by the strikes cannot shift the limit. With
        // 7 alive, half is 3 and the loop breaks once 4 are struck; with the player and one bot,
        // the list ends after 1.
        const int32_t half = level->CharacterAliveCount / 2;
        int32_t struck = 0;
        for (const engine::Ref<Character>& ref : level->characters) {
            if (struck > half) {
                break;
            }
            Character* c = ref.Get();
            if (c != nullptr && !c->IsPlayer() && c->IsAlive()) {
                c->DieLightningStrike();
                ++struck;
            }
        }
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySoundLighting();
    }
    Spend(kFlag);
}

}  // namespace brakko
