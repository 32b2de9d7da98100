// AudioMixer: the audio device and its channels, a frame system of the World. Sources play on
// pooled channels (32 by default; when all are busy the oldest non-looping sound is cut), and
// the one music channel streams a MusicTrack with fades. Spatial sources are panned and
// attenuated towards the active AudioListener each frame.
// Without a device (Mix_OpenAudio fails) the failure is logged once per process and the mixer
// runs silent: every call still succeeds and channels and music end after their length on the
// unscaled clock, so game logic sees the same isPlaying. With a device, isPlaying is the device's.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/music_track.h"
#include "engine/scene/world.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioSource;
class AudioListener;

struct AudioMixerSettings {
    int frequency = 48000;  // Hz
    int channels = 32;      // mixing channels for sources, 1 to 256
    int bufferFrames = 1024;
};

class AudioMixer : public FrameSystem {
public:
    explicit AudioMixer(const AudioMixerSettings& settings = {});
    ~AudioMixer() override;
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // The mixer of the current World, or null when it has none.
    static AudioMixer* Current();

    bool isSilent() const { return !open_; }
    // The rate the mixer mixes at, Hz: the one asked for in the settings (0 while silent).
    int frequency() const { return frequency_; }
    int channelCount() const { return static_cast<int>(channels_.size()); }

    // --- Clips and tracks (WAV or Ogg Vorbis; MP3 and FLAC too with a device) ---
    // Null with `error` set on failure. PCM is interleaved signed 16-bit, 1 or 2 channels.
    AudioClipPtr LoadClip(const std::string& path, std::string& error);
    AudioClipPtr CreateClip(std::string_view name, std::span<const uint8_t> encoded,
                            std::string& error);
    AudioClipPtr CreateClipFromPcm(std::string_view name, std::span<const int16_t> samples,
                                   int channels, int sampleRate, std::string& error);
    MusicTrackPtr LoadMusic(const std::string& path, std::string& error);
    MusicTrackPtr CreateMusicFromPcm(std::string_view name, std::span<const int16_t> samples,
                                     int channels, int sampleRate, std::string& error);

    // --- Music: one track at a time; a new PlayMusic cuts the current track and its fade ---
    void PlayMusic(const MusicTrackPtr& track, bool loop, float fadeInSeconds = 0.0f);
    // The track stops when the fade ends; 0 stops at once.
    void FadeOutMusic(float seconds);
    void StopMusic();
    // 0 to 1; fades scale it.
    void SetMusicVolume(float volume);
    float musicVolume() const { return musicVolume_; }
    // True until the track ends or its fade-out completes.
    bool isMusicPlaying() const;
    bool isMusicFadingOut() const;

    // --- Channels, for AudioSource ---
    // The channel now playing `clip` for `owner`, or -1 when the clip has no sound.
    int Play(AudioSource& owner, const AudioClipPtr& clip, bool loop, bool oneShot, float volume,
             float pitch);
    void StopChannel(int channel);
    void StopAllOf(const AudioSource& owner);
    bool IsPlaying(int channel, const AudioSource& owner) const;
    bool IsAnyPlaying(const AudioSource& owner) const;
    // The clips sounding for `owner` (its main clip and one-shots) in channel order, written to
    // `out` up to its size; returns how many sound, which may be more than out.size().
    int PlayingClips(const AudioSource& owner, std::span<const AudioClip*> out) const;
    // Re-applies the owner's volume, mute and spatial settings to its channels.
    void Refresh(const AudioSource& owner);
    // A source leaves `pitch` (a new pitch, or destroyed): the clips' copies resampled for it
    // go too, if idle.
    void ReleasePitch(float pitch);

    void SetListener(AudioListener* listener) { listener_ = listener; }
    AudioListener* listener() const { return listener_; }

    void Update() override;

private:
    struct Channel {
        AudioSource* owner = nullptr;
        AudioClipPtr clip;
        double startTime = 0.0;
        double endTime = 0.0;      // silent mode; infinite for loops
        float volumeScale = 1.0f;  // one-shot scale
        bool loop = false;
        bool oneShot = false;
        int lastAngle = -1;
        int lastDistance = -1;
    };
    struct SilentMusic {
        bool playing = false;
        double endTime = 0.0;
        double fadeOutEnd = 0.0;
        bool fadingOut = false;
    };

    bool ChannelBusy(int channel) const;
    int PickChannel() const;
    void ApplyVolume(int channel);
    void ApplyPosition(int channel);
    void Release(int channel);
    void TrackPitched(const AudioClipPtr& clip);
    AudioClipPtr MakeClip(std::string_view name, std::span<const uint8_t> encoded,
                          std::string& error);
    MusicTrackPtr MakeMusic(std::string_view name, std::vector<uint8_t> bytes, std::string& error);

    std::vector<Channel> channels_;
    std::vector<std::weak_ptr<AudioClip>> pitchedClips_;  // clips that made a pitched copy
    AudioListener* listener_ = nullptr;
    MusicTrackPtr music_;  // kept alive while it streams
    SilentMusic silentMusic_;
    float musicVolume_ = 1.0f;
    int frequency_ = 0;
    bool open_ = false;
};

}  // namespace engine
