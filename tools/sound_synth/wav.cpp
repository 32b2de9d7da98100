#include "tools/sound_synth/wav.h"

#include <algorithm>
#include <cmath>

namespace brakko::synth {
namespace {

void Put(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(uint8_t(value >> (8 * i)));  // little endian
    }
}

void PutTag(std::vector<uint8_t>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(uint8_t(tag[i]));
    }
}

}  // namespace

std::vector<uint8_t> EncodeWav(std::span<const float> samples, int sampleRateHz) {
    constexpr uint32_t kBytesPerSample = 2;
    const uint32_t dataBytes = uint32_t(samples.size()) * kBytesPerSample;
    std::vector<uint8_t> out;
    out.reserve(kWavHeaderBytes + dataBytes);
    PutTag(out, "RIFF");
    Put(out, 36 + dataBytes, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put(out, 16, 4);  // chunk size
    Put(out, 1, 2);   // PCM
    Put(out, 1, 2);   // mono
    Put(out, uint32_t(sampleRateHz), 4);
    Put(out, uint32_t(sampleRateHz) * kBytesPerSample, 4);  // byte rate
    Put(out, kBytesPerSample, 2);                           // block align
    Put(out, 16, 2);                                        // bits per sample
    PutTag(out, "data");
    Put(out, dataBytes, 4);
    for (float s : samples) {
        const long q = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        Put(out, uint32_t(uint16_t(int16_t(q))), 2);
    }
    return out;
}

}  // namespace brakko::synth
