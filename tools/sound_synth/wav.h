// WAV encoding: 16-bit PCM stereo at the synthesis rate, the one format the game's clips use
// (the rate and format the game opens its device with, so loading converts nothing). A mono
// buffer is written centred, the same on both channels. Samples are clamped to full scale and
// rounded to the nearest step, so equal input gives equal bytes.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/sound_synth/dsp.h"

namespace brakko::synth {

constexpr int kWavHeaderBytes = 44;
constexpr int kWavChannels = 2;

// A complete file image: RIFF header, "fmt " chunk and "data" chunk, frames interleaved left
// then right.
std::vector<uint8_t> EncodeWav(const Buffer& clip);

}  // namespace brakko::synth
