/*
 * Builds the bytes of a WAV file in memory from a float clip. EncodeWav appends the header fields
 * and then the frames through small helpers sharing one output vector, so the order of calls is
 * the file layout.
 */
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

void PutSample(std::vector<uint8_t>& out, float s) {
    // Clamping first keeps the result within -32767 to 32767, so the int16_t cast cannot overflow;
    // 0.5 gives 16383.5, which rounds to 16384.
    const long q = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    Put(out, uint32_t(uint16_t(int16_t(q))), 2);
}

}  // namespace

std::vector<uint8_t> EncodeWav(const Buffer& clip) {
    constexpr uint32_t kBytesPerFrame = 2 * kWavChannels;
    const std::vector<float>& left = clip.samples;
    // For stereo, right must hold at least as many samples as left, whose length alone sets the
    // frame count.
    const std::vector<float>& right = clip.IsStereo() ? clip.right : clip.samples;
    const uint32_t dataBytes = uint32_t(left.size()) * kBytesPerFrame;
    std::vector<uint8_t> out;
    out.reserve(kWavHeaderBytes + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size excludes its own tag and size field: 44 - 8 = 36.
    Put(out, 36 + dataBytes, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put(out, 16, 4);  // chunk size
    Put(out, 1, 2);   // PCM
    Put(out, kWavChannels, 2);
    Put(out, uint32_t(kSampleRate), 4);
    Put(out, uint32_t(kSampleRate) * kBytesPerFrame, 4);  // byte rate
    Put(out, kBytesPerFrame, 2);                          // block align
    Put(out, 16, 2);                                      // bits per sample
    PutTag(out, "data");
    Put(out, dataBytes, 4);
    for (size_t i = 0; i < left.size(); ++i) {
        PutSample(out, left[i]);
        PutSample(out, right[i]);
    }
    return out;
}

}  // namespace brakko::synth
