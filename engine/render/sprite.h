// Sprite: a rectangle of a texture, in pixels from the texture's top-left corner (as image
// editors show it), with a pivot. SpriteAtlas: one texture and the named sprites cut from it;
// lookups by a name that is not there return null and the caller picks its fallback.
#pragma once

#include "engine/render/render_types.h"
#include "engine/render/texture.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    RectInt rect;                 // pixels, origin top-left
    glm::vec2 pivot{0.5f, 0.5f};  // fraction of the rect
    float pixelsPerUnit = 100.0f;
    // Texture coordinates of the rect's bottom-left and top-right corners.
    glm::vec2 uvMin() const;
    glm::vec2 uvMax() const;
};

class SpriteAtlas {
public:
    explicit SpriteAtlas(std::shared_ptr<Texture> texture, std::string_view name = {});

    const std::string& name() const { return name_; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    // Adds or replaces a sprite; the reference (like Find's pointer) lasts until the next Add.
    // A rect outside the texture is logged and clamped to it.
    const Sprite& Add(std::string_view spriteName, const RectInt& rect,
                      const glm::vec2& pivot = glm::vec2(0.5f));
    const Sprite* Find(std::string_view spriteName) const;
    size_t spriteCount() const { return sprites_.size(); }

private:
    std::string name_;
    std::shared_ptr<Texture> texture_;
    std::vector<Sprite> sprites_;  // few per atlas; a linear search beats a map here
};

}  // namespace engine
