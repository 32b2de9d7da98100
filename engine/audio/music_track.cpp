/*
 * Frees the Mix_Music in the destructor body, while the bytes it streams from still exist.
 */
#include "engine/audio/music_track.h"

#include <SDL_mixer.h>

namespace engine {

MusicTrack::MusicTrack(std::string_view name, std::vector<uint8_t> bytes, float length)
    : name_(name), bytes_(std::move(bytes)), length_(length) {}

MusicTrack::~MusicTrack() {
    if (music_ != nullptr) {
        Mix_FreeMusic(music_);
    }
}

}  // namespace engine
