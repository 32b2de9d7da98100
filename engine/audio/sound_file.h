// Sound file helpers of the mixer: wrapping raw 16-bit PCM as a WAV image in memory (so memory
// clips go through the same decoder as files), reading a whole file, and finding a WAV or Ogg
// Vorbis sound's length without an audio device (for a WAV file, from its header alone).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A WAV image of interleaved signed 16-bit samples. channels 1 or 2; sampleRate in Hz.
std::vector<uint8_t> EncodeWav(std::span<const int16_t> samples, int channels, int sampleRate);

// False with `error` set when the file cannot be read.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& out, std::string& error);

// Seconds of sound in a WAV or Ogg Vorbis image; negative when the format is not recognised or
// the image is damaged.
float ProbeSoundLength(std::span<const uint8_t> bytes);

// The same for a file, reading only the header of a WAV (the file's size bounds its samples);
// negative, with `error` set when the file cannot be read.
float ProbeSoundFile(const std::string& path, std::string& error);

}  // namespace engine
