/*
 * Switches a pick-up between alive and dead and runs the one timer that revives it. DelayedSpawn
 * and GetCollected both make it dead first, then stop the timer in respawn_ before starting a new
 * one, so a second call restarts the wait instead of adding to it. When the timer ends,
 * RespawnAfter calls the virtual Respawn, which a subclass can replace.
 */
#include "game/collectibles/collectible.h"

#include "engine/physics/collider.h"
#include "game/arena/run_state.h"
#include "game/characters/character.h"
#include "game/collectibles/collectible_parameter.h"
#include "game/collectibles/collector.h"
#include "game/common/effect_pool.h"
#include "game/sound/sound_manager.h"

namespace brakko {

void Collectible::Awake() {
    collider = GetComponent<engine::Collider>();
}

void Collectible::SetIsAlive(bool alive) {
    isAlive = alive;
    if (engine::Collider* c = collider.Get()) {
        c->SetEnabled(alive);
    }
    if (engine::GameObject* m = model.Get()) {
        m->SetActive(alive);
    }
}

engine::Routine Collectible::RespawnAfter(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    // Forgets the handle first: a Respawn override that calls DelayedSpawn would otherwise stop
    // the very routine it is running in.
    respawn_ = {};
    Respawn();
}

void Collectible::DelayedSpawn(float seconds) {
    SetIsAlive(false);
    StopRoutine(respawn_);
    respawn_ = StartRoutine(RespawnAfter(seconds));
}

void Collectible::GetCollected(Collector* collector) {
    SetIsAlive(false);
    if (parameter != nullptr && parameter->canRespawn) {
        StopRoutine(respawn_);
        respawn_ = StartRoutine(RespawnAfter(parameter->respawnTime));
    }
    // Checked after the death and the timer, so a pick-up consumed by a null collector can still
    // come back.
    if (collector == nullptr) {
        return;
    }
    if (collector->GetCharacter().IsPlayer()) {
        if (parameter != nullptr && parameter->IsKeyCollectible() &&
            RunState::Current() != nullptr) {
            RunState::Current()->OnKeyCollected();
        }
        if (collectSFX != TypeSoundIngame::NONE) {
            if (SoundManager* sound = SoundManager::Instance()) {
                sound->PlaySoundCollectible(collectSFX);
            }
        }
    }
    if (collectFX != nullptr) {
        EffectPool::Spawn(collectFX, transform().position(), transform().rotation());
    }
}

void Collectible::Respawn() {
    SetIsAlive(true);
}

void Collectible::OnDisable() {
    StopRoutine(respawn_);
    OnDisappear.Raise(*this);
}

}  // namespace brakko
