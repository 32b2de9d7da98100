/*
 * Enabling points the current mixer at this listener, and disabling clears that pointer only if no
 * later listener has replaced it.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_mixer.h"

namespace engine {

void AudioListener::OnEnable() {
    if (AudioMixer* mixer = AudioMixer::Current()) {
        mixer->SetListener(this);
    }
}

void AudioListener::OnDisable() {
    if (AudioMixer* mixer = AudioMixer::Current(); mixer != nullptr && mixer->listener() == this) {
        mixer->SetListener(nullptr);
    }
}

}  // namespace engine
