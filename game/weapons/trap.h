// Trap: one thrown trap of a Trapper, and the Trapper's weapon model (the held model is the
// template thrown traps are taken from). A trap lies where it landed until the trapper's
// TrapController sees a character close enough, then detonates: effect, sound, back to the
// pool, and a kill in the trapper's name. A pending delayed detonation ends with the object
// (returning it to the pool cancels it).
#pragma once

#include "game/weapons/weapon_user.h"

namespace engine {
class AudioSource;
class Template;
}  // namespace engine

namespace brakko {

class Character;

class Trap : public WeaponUser {
public:
    engine::Template* explosionFX = nullptr;       // [opt] spawned on detonation
    engine::Ref<engine::AudioSource> audioSource;  // [opt] not played: the sound manager plays
    engine::Ref<engine::GameObject> model;         // the visible trap
    float radius = 0.5f;                           // metres at local scale 1
    engine::Ref<engine::GameObject> outline;       // [opt] shown on the player's traps only
    float offsetY = 0.0f;                          // metres, height of the explosion effect

    Character* Owner() const;
    void SetOwner(Character* trapper);
    // Trigger radius in metres: radius x local scale x.
    float Radius() const;

    // Detonate(victim) after `seconds` of game time; victim [opt].
    void DelayedDetonate(Character* victim, float seconds);
    // Effect, the MineExplode sound, back to the pool, then the owner's Kill of `victim` [opt].
    void Detonate(Character* victim);
    // Back to the pool without exploding.
    void Release();

private:
    engine::Routine DetonateAfter(engine::Ref<Character> victim, float seconds);

    engine::Ref<Character> owner;
};

}  // namespace brakko
