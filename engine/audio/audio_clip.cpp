/*
 * Owns a clip's mixer chunk and its resampled copies, and picks the one to play for a pitch.
 * ChunkFor turns the pitch into a whole-number key, then returns the original, a kept copy or a
 * new one. Outside the destructor, a copy is freed only after IsPlaying finds no channel on it. A
 * growing use count orders the copies by age.
 */
#include "engine/audio/audio_clip.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {
namespace {

int PitchKey(float pitch) {
    // Rounds to hundredths and limits the pitch to 0.01 to 10: 1.254 gives 125, and 0 gives 1,
    // which keeps later divisions by the key valid.
    return std::clamp(int(std::lround(pitch * 100.0f)), 1, 1000);
}

// Linear resampling of interleaved 16-bit frames: `pitch` 2 plays twice as fast, an octave up.
std::vector<short> Resample(const short* in, size_t frames, int channels, float pitch) {
    const size_t outFrames = std::max<size_t>(1, size_t(double(frames) / pitch));
    std::vector<short> out(outFrames * size_t(channels));
    for (size_t f = 0; f < outFrames; ++f) {
        const double src = double(f) * pitch;
        // Needs at least one frame, since frames - 1 would wrap at 0; ChunkFor returns early in
        // that case. Near the end both indices stop at the last frame, which is then repeated.
        const size_t i0 = std::min(size_t(src), frames - 1);
        const size_t i1 = std::min(i0 + 1, frames - 1);
        const double t = src - double(i0);
        for (int c = 0; c < channels; ++c) {
            const double a = in[i0 * size_t(channels) + size_t(c)];
            const double b = in[i1 * size_t(channels) + size_t(c)];
            out[f * size_t(channels) + size_t(c)] = short(std::lround(a + (b - a) * t));
        }
    }
    return out;
}

}  // namespace

AudioClip::AudioClip(std::string_view name, Mix_Chunk* chunk, float length)
    : name_(name), chunk_(chunk), length_(length) {}

AudioClip::~AudioClip() {
    for (PitchedCopy& p : pitched_) {
        // Frees just the chunk header, because Mix_QuickLoad_RAW does not take over the buffer;
        // the samples go with their vector.
        Mix_FreeChunk(p.chunk);
    }
    if (chunk_ != nullptr) {
        Mix_FreeChunk(chunk_);
    }
}

size_t AudioClip::pcmBytes() const {
    return chunk_ != nullptr ? size_t(chunk_->alen) : 0;
}

size_t AudioClip::pitchedBytes() const {
    size_t bytes = 0;
    for (const PitchedCopy& p : pitched_) {
        bytes += p.samples.size() * sizeof(short);
    }
    return bytes;
}

bool AudioClip::IsPlaying(const Mix_Chunk* chunk) {
    // -1 asks for the channel count without changing it.
    const int channels = Mix_AllocateChannels(-1);
    for (int i = 0; i < channels; ++i) {
        // Mix_GetChunk can still return a channel's last chunk after it stops, so Mix_Playing has
        // to be checked too.
        if (Mix_Playing(i) != 0 && Mix_GetChunk(i) == chunk) {
            return true;
        }
    }
    return false;
}

void AudioClip::DropIdleCopy(float pitch) {
    const int key = PitchKey(pitch);
    for (auto it = pitched_.begin(); it != pitched_.end(); ++it) {
        if (it->pitchKey == key) {
            if (!IsPlaying(it->chunk)) {
                Mix_FreeChunk(it->chunk);
                pitched_.erase(it);
            }
            return;
        }
    }
}

bool AudioClip::DropAnIdleCopy() {
    auto oldest = pitched_.end();
    for (auto it = pitched_.begin(); it != pitched_.end(); ++it) {
        if ((oldest == pitched_.end() || it->lastUse < oldest->lastUse) && !IsPlaying(it->chunk)) {
            oldest = it;
        }
    }
    if (oldest == pitched_.end()) {
        return false;
    }
    Mix_FreeChunk(oldest->chunk);
    pitched_.erase(oldest);
    return true;
}

float AudioClip::LengthAt(float pitch) const {
    // Uses the rounded key, so the length matches the copy really played: 2 seconds at pitch 1.254
    // gives 200 / 125 = 1.6.
    return length_ * 100.0f / float(PitchKey(pitch));
}

Mix_Chunk* AudioClip::ChunkFor(float pitch) {
    const int key = PitchKey(pitch);
    if (chunk_ == nullptr || key == 100) {
        return chunk_;
    }
    for (PitchedCopy& p : pitched_) {
        if (p.pitchKey == key) {
            p.lastUse = ++useCount_;
            return p.chunk;
        }
    }
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    // The mixer is opened in 16-bit format with no format change allowed.
    assert(format == AUDIO_S16SYS && channels > 0);
    // alen is in bytes and a frame is one 2-byte sample per channel, so 4000 stereo bytes are 1000
    // frames.
    const size_t frames = chunk_->alen / (2 * size_t(channels));
    if (frames == 0) {
        return chunk_;
    }
    // Over the cap while every copy is playing: the extra one goes at a later miss.
    if (pitched_.size() >= kMaxPitchedCopies) {
        DropAnIdleCopy();
    }
    PitchedCopy copy{key,
                     Resample(reinterpret_cast<const short*>(chunk_->abuf), frames, channels,
                              float(key) / 100.0f),
                     nullptr, ++useCount_};
    copy.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(copy.samples.data()),
                                   Uint32(copy.samples.size() * 2));
    if (copy.chunk == nullptr) {
        // Falls back to the clip at its normal pitch; the unfinished copy is discarded.
        return chunk_;
    }
    // Moving the vector keeps its heap buffer, so the chunk's pointer into the samples stays valid
    // here and when pitched_ grows or erases.
    pitched_.push_back(std::move(copy));
    return pitched_.back().chunk;
}

}  // namespace engine
