/*
 * Carries a trap from its owner's claim to its end. Both endings go through Release, which stops
 * the trap's movement and hands it to the pool; Detonate adds the effect and sound before that and
 * the kill after it.
 */
#include "game/weapons/trap.h"

#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "game/characters/character.h"
#include "game/common/effect_pool.h"
#include "game/sound/sound_manager.h"

namespace brakko {

Character* Trap::Owner() const {
    return owner.Get();
}

void Trap::SetOwner(Character* trapper) {
    owner = trapper;
    if (engine::GameObject* o = outline.Get()) {
        o->SetActive(trapper != nullptr && trapper->IsPlayer());
    }
}

float Trap::Radius() const {
    return radius * transform().localScale().x;
}

void Trap::DelayedDetonate(Character* victim, float seconds) {
    // The Ref is held across the wait, so a victim destroyed meanwhile reads as null and the trap
    // explodes without a kill.
    StartRoutine(DetonateAfter(engine::Ref<Character>(victim), seconds));
}

engine::Routine Trap::DetonateAfter(engine::Ref<Character> victim, float seconds) {
    co_await engine::WaitForSeconds{seconds};
    Detonate(victim.Get());
}

void Trap::Detonate(Character* victim) {
    const glm::vec3 p = transform().position();
    if (explosionFX != nullptr) {
        engine::GameObject* fx =
            EffectPool::Spawn(explosionFX, {p.x, p.y + offsetY, p.z}, glm::quat(1, 0, 0, 0));
        if (fx != nullptr) {
            // The effect is scaled by the trigger radius, so a bigger trap shows a bigger blast.
            fx->transform().SetLocalScale(glm::vec3(Radius()));
        }
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        // Stopping first restarts the sound when another trap has just set it off.
        sound->StopSound(SoundManager::Other::MineExplode);
        sound->PlayFxSound(SoundManager::Other::MineExplode);
    }
    // Position and owner are read before Release gives the object back to the pool.
    Character* trapper = owner.Get();
    Release();
    if (victim != nullptr && trapper != nullptr) {
        trapper->Kill(*victim);
    }
}

void Trap::Release() {
    // A trap can end while still in its throwing jump; the tween would otherwise go on moving the
    // pooled object.
    engine::Tween::KillTarget(&transform());
    EffectPool::Return(gameObject());
}

}  // namespace brakko
