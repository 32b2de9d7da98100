// MusicTrack: a piece of background music, streamed by the mixer's single music channel.
// Tracks come from AudioMixer::LoadMusic/CreateMusic and keep their encoded bytes for the
// stream. Without an audio device a track holds only its length.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

typedef struct _Mix_Music Mix_Music;

namespace engine {

class MusicTrack {
public:
    ~MusicTrack();
    MusicTrack(const MusicTrack&) = delete;
    MusicTrack& operator=(const MusicTrack&) = delete;

    const std::string& name() const { return name_; }
    float length() const { return length_; }  // seconds
    Mix_Music* music() const { return music_; }

private:
    friend class AudioMixer;
    MusicTrack(std::string_view name, std::vector<uint8_t> bytes, float length);

    std::string name_;
    std::vector<uint8_t> bytes_;  // the stream reads from here
    Mix_Music* music_ = nullptr;
    float length_ = 0.0f;
};

using MusicTrackPtr = std::shared_ptr<MusicTrack>;

}  // namespace engine
