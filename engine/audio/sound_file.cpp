/*
 * Builds WAV images in memory and works out the playing time of WAV and Ogg Vorbis sounds. The
 * probes choose a format by its leading bytes: a WAV is measured by walking its chunks and
 * dividing data bytes by the byte rate, an Ogg stream by asking stb_vorbis. ProbeSoundFile tries a
 * WAV from the first part of the file and reads the whole file only for other formats. A length of
 * -1 means failure throughout.
 */
#include "engine/audio/sound_file.h"

#include "engine/core/file_read.h"

#include <algorithm>
#include <cstring>
#include <fstream>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace engine {
namespace {

// A WAV header with its chunks before the samples fits in this much of the file.
constexpr std::streamoff kWavHeaderScanBytes = 64 * 1024;

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(uint8_t(v >> (8 * i)));
    }
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}
uint32_t Get32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// `b` is the start of a WAV image `total` bytes long (all of it, or its header).
float ProbeWav(std::span<const uint8_t> b, size_t total) {
    uint32_t byteRate = 0;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        const uint8_t* chunk = b.data() + at;
        const uint32_t size = Get32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16 && at + 8 + 16 <= b.size()) {
            byteRate = Get32(chunk + 8 + 8);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // Without an earlier fmt chunk there is no rate to divide by, so the order of the
            // chunks matters.
            if (byteRate == 0) {
                return -1.0f;
            }
            // The declared size is capped by what the file holds: with samples from byte 44, a
            // size of 176400, a total of 88244 and 88200 bytes per second, the result is 1 second,
            // not 2.
            const size_t available = total > at + 8 ? total - (at + 8) : 0;
            return float(std::min<size_t>(size, available)) / float(byteRate);
        }
        // Chunks are padded to an even length, so a 5-byte body advances 14 bytes.
        at += 8 + size + (size & 1);
    }
    return -1.0f;
}

float ProbeOgg(std::span<const uint8_t> b) {
    int error = 0;
    stb_vorbis* v = stb_vorbis_open_memory(b.data(), int(b.size()), &error, nullptr);
    if (v == nullptr) {
        return -1.0f;
    }
    const float seconds = stb_vorbis_stream_length_in_seconds(v);
    stb_vorbis_close(v);
    return seconds;
}

}  // namespace

std::vector<uint8_t> EncodeWav(std::span<const int16_t> samples, int channels, int sampleRate) {
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own 8 bytes of tag and size, hence 36 rather than 44.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, uint16_t(channels));
    Put32(out, uint32_t(sampleRate));
    // 44100 Hz stereo gives 176400 bytes per second, in frames of 4 bytes.
    Put32(out, uint32_t(sampleRate * channels * 2));
    Put16(out, uint16_t(channels * 2));
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (int16_t s : samples) {
        Put16(out, uint16_t(s));
    }
    return out;
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& out, std::string& error) {
    return ReadRegularFile(path, kMaxContentFileBytes, out, error);
}

float ProbeSoundLength(std::span<const uint8_t> bytes) {
    if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
        std::memcmp(bytes.data() + 8, "WAVE", 4) == 0) {
        return ProbeWav(bytes, bytes.size());
    }
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
        return ProbeOgg(bytes);
    }
    return -1.0f;
}

float ProbeSoundFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? std::streamoff(in.tellg()) : -1;
    // A failed open leaves size at -1, which the clamp turns into an empty buffer; the check below
    // then reports it.
    std::vector<uint8_t> head(size_t(std::clamp<std::streamoff>(size, 0, kWavHeaderScanBytes)));
    if (size < 0 || !in.seekg(0) ||
        !in.read(reinterpret_cast<char*>(head.data()), std::streamsize(head.size()))) {
        error = "cannot read '" + path + "'";
        return -1.0f;
    }
    if (head.size() >= 12 && std::memcmp(head.data(), "RIFF", 4) == 0 &&
        std::memcmp(head.data() + 8, "WAVE", 4) == 0) {
        return ProbeWav(head, size_t(size));
    }
    // An Ogg stream's length comes from its last page, so the head is not enough.
    std::vector<uint8_t> whole;
    return ReadWholeFile(path, whole, error) ? ProbeSoundLength(whole) : -1.0f;
}

}  // namespace engine
