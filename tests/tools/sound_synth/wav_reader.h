// Reads back a 16-bit PCM stereo WAV image as the tests expect the synthesiser to write it,
// checking every header field against the image's real size on the way.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace brakko::synth::test {

struct WavImage {
    bool valid = false;
    std::string problem;  // the first field that did not match, when not valid
    uint32_t sampleRate = 0;
    std::vector<int16_t> samples;  // interleaved, left then right
};

inline uint32_t ReadLe(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) {
        v |= uint32_t(b[at + size_t(i)]) << (8 * i);
    }
    return v;
}

inline WavImage ReadWav(const std::vector<uint8_t>& b) {
    WavImage w;
    auto tag = [&b](size_t at) {
        return std::string(b.begin() + long(at), b.begin() + long(at) + 4);
    };
    auto fail = [&w](const char* why) {
        w.problem = why;
        return w;
    };
    if (b.size() < 44)
        return fail("shorter than a header");
    if (tag(0) != "RIFF")
        return fail("RIFF tag");
    if (ReadLe(b, 4, 4) != b.size() - 8)
        return fail("RIFF size");
    if (tag(8) != "WAVE")
        return fail("WAVE tag");
    if (tag(12) != "fmt " || ReadLe(b, 16, 4) != 16)
        return fail("fmt chunk");
    if (ReadLe(b, 20, 2) != 1)
        return fail("PCM format");
    if (ReadLe(b, 22, 2) != 2)
        return fail("channel count");
    w.sampleRate = ReadLe(b, 24, 4);
    if (ReadLe(b, 28, 4) != w.sampleRate * 4)
        return fail("byte rate");
    if (ReadLe(b, 32, 2) != 4 || ReadLe(b, 34, 2) != 16)
        return fail("block align or bits");
    if (tag(36) != "data")
        return fail("data tag");
    if (ReadLe(b, 40, 4) != b.size() - 44)
        return fail("data size");
    for (size_t at = 44; at + 1 < b.size(); at += 2) {
        w.samples.push_back(int16_t(uint16_t(ReadLe(b, at, 2))));
    }
    w.valid = true;
    return w;
}

}  // namespace brakko::synth::test
