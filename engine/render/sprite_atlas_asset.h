// SpriteAtlasAsset: a sprite atlas written in a content file ({"type": "SpriteAtlasAsset"}): the
// PNG under the content root and the named rectangles cut from it (pixels from the image's
// top-left corner). The atlas is made on first use, from the database that loaded the asset;
// a PNG that cannot be read is logged and the sprites then cut from a white texture.
#pragma once

#include "engine/content/asset.h"
#include "engine/render/sprite.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct SpriteAtlasEntry {
    std::string name;
    glm::vec4 rect{0.0f};  // x, y, width, height: pixels, origin top-left
    glm::vec2 pivot{0.5f, 0.5f};
};

class SpriteAtlasAsset : public Asset {
public:
    std::string texture;  // content path of the PNG
    std::vector<SpriteAtlasEntry> sprites;

    SpriteAtlasAsset();
    ~SpriteAtlasAsset() override;

    const SpriteAtlas& atlas();
    // A sprite by name, or null (the caller picks its fallback).
    const Sprite* Find(std::string_view spriteName) { return atlas().Find(spriteName); }
    // The live atlas asset whose texture has this id, or null.
    static SpriteAtlasAsset* SourceOf(uint32_t textureId);

private:
    std::unique_ptr<SpriteAtlas> atlas_;
};

}  // namespace engine
