// The skin textures, drawn in code: one square RGBA8 image per worn or dealt Skin, wrapped round
// a character (u 0.25 is the front, the top row the top of the body), plus the colour that tints
// the skin's view cone. Flat shapes big enough to tell apart at phone size. Same build, same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace skin_gen {

struct SkinImage {
    std::string name;     // the Skin member's name
    uint32_t colour = 0;  // 0xRRGGBB: the skin's main colour
    int size = 0;
    std::vector<uint8_t> rgba;  // size x size, top row first
};

// Every skin in Skin order (40).
std::vector<SkinImage> DrawSkins(int size = 128);
// PNG bytes of one image; empty on failure.
std::vector<uint8_t> EncodePng(const SkinImage& image);
// The DataTextureSkin asset naming each image at "textures/skins/<name>.png".
std::string CatalogueJson(const std::vector<SkinImage>& skins);

}  // namespace skin_gen
