// The level surfaces drawn in code: small tileable RGBA images (grass, sand, snow, tiles,
// planks, bricks...) that the level themes' materials lay in world space. Every image wraps
// seamlessly on both axes and is the same on every run (fixed seeds, no clock).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace texture_gen {

struct Image {
    std::string name;           // file stem: "grass" -> textures/level/grass.png
    int size = 0;               // square, pixels
    std::vector<uint8_t> rgba;  // size * size * 4, top row first
};

// Every level surface, in a fixed order.
std::vector<Image> DrawLevelTextures();

}  // namespace texture_gen
