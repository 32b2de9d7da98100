// The game's icon atlas, drawn in code: flat icons in square cells of one RGBA8 image, and the
// atlas description (a SpriteAtlasAsset file) naming each cell. Glyph-like icons (play, arrows,
// close, plus, check, circle, ring, sword) are white so widgets tint them; objects (coin, key,
// heart, ...) carry their own colours. Same build, same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace icon_gen {

struct IconCell {
    std::string name;
    int x = 0;  // pixels from the image's top-left corner
    int y = 0;
    int size = 0;
};

struct IconAtlas {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // top row first
    std::vector<IconCell> cells;
};

// Every icon, `cellSize` pixels square (>= 16), eight to a row.
IconAtlas DrawIconAtlas(int cellSize = 128);
// The SpriteAtlasAsset JSON for `atlas`, its image at `texturePath` under the content root.
std::string AtlasJson(const IconAtlas& atlas, std::string_view texturePath);
// The atlas image as PNG bytes; empty on failure.
std::vector<uint8_t> EncodePng(const IconAtlas& atlas);

}  // namespace icon_gen
