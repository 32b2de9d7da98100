// AudioSource: a component that plays clips through the World's AudioMixer. Play() plays the
// source's own clip on its main channel (replacing what that channel played); PlayOneShot()
// plays any clip over whatever else plays. Stop() and disabling stop both. Volume and mute apply
// at once to everything the source plays; pitch applies from the next Play (the mixer resamples
// the clip once per pitch, see audio_clip.h). A spatial source is panned and attenuated towards
// the AudioListener, linearly from minDistance (full) to maxDistance (silent), in metres.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace engine {

class AudioMixer;

class AudioSource : public Component {
public:
    ~AudioSource() override;

    const AudioClipPtr& clip() const { return clip_; }
    void SetClip(AudioClipPtr clip) { clip_ = std::move(clip); }
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
    // 0 to 1.
    float volume() const { return volume_; }
    void SetVolume(float volume);
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    // 0.01 to 10; 1 is the clip's own speed and pitch.
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool spatial() const { return spatial_; }
    void SetSpatial(bool spatial);
    float minDistance() const { return minDistance_; }
    float maxDistance() const { return maxDistance_; }
    void SetDistances(float minDistance, float maxDistance);

    void Play();
    // `volumeScale` 0 to 1 multiplies the source's volume for this sound.
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);
    void Stop();
    // The main clip or a one-shot is sounding.
    bool isPlaying() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    AudioMixer* Mixer() const;

    AudioClipPtr clip_;
    int mainChannel_ = -1;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    float minDistance_ = 1.0f;
    float maxDistance_ = 50.0f;
    bool loop_ = false;
    bool playOnAwake_ = true;
    bool mute_ = false;
    bool spatial_ = false;
};

}  // namespace engine
