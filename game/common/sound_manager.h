// SoundManager: music and sound effects by their enumerations.
// TODO(sound): the named sounds and music arrive with the sound feature; until then requests
// are accepted and play nothing.
#pragma once

namespace brakko {

class SoundManager {
public:
    // The run's sound manager, or null while none exists.
    static SoundManager* Instance() { return nullptr; }
    void PlayReviveSound() {}
};

}  // namespace brakko
