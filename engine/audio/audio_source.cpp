/*
 * Holds one source's settings and passes its sounds to the current World's mixer, which finds them
 * again by owner. Volume, mute and spatial changes are pushed with Refresh, while loop and pitch
 * are read when a sound starts. The main channel's number is remembered only so that Play can
 * replace that sound.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_mixer.h"
#include "engine/core/log.h"

#include <algorithm>

namespace engine {

AudioSource::~AudioSource() {
    // Silent without a mixer: a source that never played has nothing to stop.
    if (AudioMixer* mixer = AudioMixer::Current()) {
        // Stopped first, because ReleasePitch drops only copies that no channel is using.
        mixer->StopAllOf(*this);
        if (pitch_ != 1.0f) {
            mixer->ReleasePitch(pitch_);
        }
    }
}

AudioMixer* AudioSource::Mixer() const {
    AudioMixer* mixer = AudioMixer::Current();
    if (mixer == nullptr) {
        // Shared by all sources, so the error is logged once per process.
        static bool reported = false;
        if (!reported) {
            reported = true;
            EngineLogError("audio: an AudioSource plays in a World without an AudioMixer");
        }
    }
    return mixer;
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (AudioMixer* mixer = AudioMixer::Current()) {
        mixer->Refresh(*this);
    }
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    if (AudioMixer* mixer = AudioMixer::Current()) {
        mixer->Refresh(*this);
    }
}

void AudioSource::SetPitch(float pitch) {
    const float old = pitch_;
    pitch_ = std::clamp(pitch, 0.01f, 10.0f);
    // Pitch 1 is the clip's own, so leaving it releases nothing.
    if (old != 1.0f && old != pitch_) {
        if (AudioMixer* mixer = AudioMixer::Current()) {
            mixer->ReleasePitch(old);
        }
    }
}

void AudioSource::SetSpatial(bool spatial) {
    spatial_ = spatial;
    if (AudioMixer* mixer = AudioMixer::Current()) {
        mixer->Refresh(*this);
    }
}

// Keeps 0 <= min <= max by raising max: (5, 2) is stored as (5, 5). Without a Refresh, sounding
// channels pick this up at the mixer's next Update.
void AudioSource::SetDistances(float minDistance, float maxDistance) {
    minDistance_ = std::max(minDistance, 0.0f);
    maxDistance_ = std::max(maxDistance, minDistance_);
}

void AudioSource::Play() {
    AudioMixer* mixer = Mixer();
    if (mixer == nullptr || !clip_) {
        return;
    }
    // False if another source has taken the channel, so that source's sound is left alone.
    if (mixer->IsPlaying(mainChannel_, *this)) {
        mixer->StopChannel(mainChannel_);
    }
    mainChannel_ = mixer->Play(*this, clip_, loop_, false, 1.0f, pitch_);
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (AudioMixer* mixer = Mixer()) {
        mixer->Play(*this, clip, false, true, std::clamp(volumeScale, 0.0f, 1.0f), pitch_);
    }
}

void AudioSource::Stop() {
    // Asks for the mixer directly, so stopping in a World without one logs no error.
    if (AudioMixer* mixer = AudioMixer::Current()) {
        mixer->StopAllOf(*this);
    }
    mainChannel_ = -1;
}

bool AudioSource::isPlaying() const {
    const AudioMixer* mixer = AudioMixer::Current();
    return mixer != nullptr && mixer->IsAnyPlaying(*this);
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace engine
