// The two sounds the lobby screens play: the button click and the reward jingle. Nothing plays
// while the scene has no SoundManager.
#pragma once

#include "game/sound/sound_manager.h"

namespace brakko {

inline void PlayButtonSound() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySoundButton();
    }
}

inline void PlayRewardSound() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySoundReward();
    }
}

}  // namespace brakko
