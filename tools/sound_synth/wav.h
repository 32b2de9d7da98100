// WAV encoding: 16-bit PCM mono, the one format the game's clips use. Samples are clamped to
// full scale and rounded to the nearest step, so equal input gives equal bytes.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace brakko::synth {

constexpr int kWavHeaderBytes = 44;

// A complete file image: RIFF header, "fmt " chunk and "data" chunk.
std::vector<uint8_t> EncodeWav(std::span<const float> samples, int sampleRateHz);

}  // namespace brakko::synth
