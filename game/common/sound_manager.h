// SoundManager: music and sound effects by their enumerations.
// TODO(sound): the named sounds and music arrive with the sound feature; until then requests
// are accepted and play nothing.
#pragma once

#include "game/match/enums.h"
#include "game/match/weapon_type.h"

namespace engine {
class AudioSource;
}

namespace brakko {

class SoundManager {
public:
    // The run's sound manager, or null while none exists.
    static SoundManager* Instance() { return nullptr; }
    void PlayReviveSound() {}
    // The footstep loop: started once however often it is asked for, stopped at once.
    void PlayFootStep() {}
    void StopFootStep() {}
    // Attack sounds on a character's own source.
    void PlayFxSound(WeaponType /*value*/, engine::AudioSource& /*source*/) {}
    void PlayFxSound(TypeAttackHuggy /*value*/, engine::AudioSource& /*source*/) {}
    void PlaySoundBunnyAttack(engine::AudioSource& /*source*/) {}
};

}  // namespace brakko
