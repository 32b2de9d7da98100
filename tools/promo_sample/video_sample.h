// Sample creatives for the cross-promotion panel, made in code: a short MP4 video (MPEG-4 Part 2
// in an MP4 container with its index first, so it streams) and PNG pictures. Used by the tests,
// which serve them from a loopback server, and by brakko_promo_sample for manual runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace promo_sample {

// Frame k has a background hue that turns with k and a white bar that sweeps left to right;
// its top-left 8x8 block is pure SampleFrameColour(k). width and height are even, >= 16.
bool WriteSampleVideo(const std::string& path, int width, int height, int frames, int fps,
                      std::string& error);
// The colour (r, g, b) of frame k's top-left corner.
void SampleFrameColour(int frame, int frames, uint8_t rgb[3]);

// A PNG of a rounded tile in `rgb` with a lighter disc: an app icon stand-in.
std::vector<uint8_t> SamplePng(int size, const uint8_t rgb[3]);

}  // namespace promo_sample
