// AudioClip: a sound effect decoded once into the mixer's device format (a clip already in it,
// as the game's are, is taken as it is), shared by every source that plays it. Clips come from
// AudioMixer::LoadClip/CreateClip. The mixer has no pitch control, so a clip played at another
// pitch is resampled (steps of 0.01) and the copy kept until a source leaves that pitch (the
// mixer then drops it if idle); at most kMaxPitchedCopies are kept, the least recently played
// idle one going first, so a boss that speeds up level by level keeps no copy per level.
// Without an audio device a clip holds only its length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct Mix_Chunk;

namespace engine {

class AudioClip {
public:
    static constexpr size_t kMaxPitchedCopies = 2;

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    // Seconds at pitch 1.
    float length() const { return length_; }
    // Seconds at `pitch` (> 0).
    float LengthAt(float pitch) const;

    // Bytes of 16-bit stereo PCM the clip holds in the device's format (0 without a device).
    // A WAV already in that format loads byte for byte: this equals its data chunk.
    size_t pcmBytes() const;
    // Bytes held by the resampled copies for other pitches.
    size_t pitchedBytes() const;

    // Internal to the mixer: the chunk for `pitch` (resampled and cached on first use); null
    // without a device.
    Mix_Chunk* ChunkFor(float pitch);
    // Internal to the mixer: frees the copy for `pitch` unless a channel is playing it.
    void DropIdleCopy(float pitch);

private:
    friend class AudioMixer;
    AudioClip(std::string_view name, Mix_Chunk* chunk, float length);

    struct PitchedCopy {
        int pitchKey;  // pitch × 100
        std::vector<short> samples;
        Mix_Chunk* chunk;
        uint64_t lastUse;  // useCount_ when last handed out
    };

    // Frees the least recently used copy no channel is playing; false when all are playing.
    bool DropAnIdleCopy();
    static bool IsPlaying(const Mix_Chunk* chunk);

    std::string name_;
    Mix_Chunk* chunk_ = nullptr;
    float length_ = 0.0f;
    std::vector<PitchedCopy> pitched_;
    uint64_t useCount_ = 0;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine
