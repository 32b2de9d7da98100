/*
 * Converts pixel rectangles measured from a texture's top-left corner into texture coordinates
 * measured from the bottom left, and keeps the named rectangles of one texture. Add fits each
 * rectangle to the texture before storing it, and the sprite computes its coordinates from that
 * stored rectangle on request.
 */
#include "engine/render/sprite.h"

#include "engine/core/log.h"

#include <algorithm>

namespace engine {

glm::vec2 Sprite::uvMin() const {
    if (!texture) {
        return glm::vec2(0.0f);
    }
    // The y axis flips, so the rect's lower edge gives the smaller v. In a 256x128 texture, the
    // rect x 64, y 32, 64x32 runs from (0.25, 0.5) to (0.5, 0.75).
    const float w = float(texture->width());
    const float h = float(texture->height());
    return {float(rect.x) / w, 1.0f - float(rect.y + rect.height) / h};
}

glm::vec2 Sprite::uvMax() const {
    if (!texture) {
        return glm::vec2(1.0f);
    }
    const float w = float(texture->width());
    const float h = float(texture->height());
    return {float(rect.x + rect.width) / w, 1.0f - float(rect.y) / h};
}

SpriteAtlas::SpriteAtlas(std::shared_ptr<Texture> texture, std::string_view name)
    : name_(name), texture_(texture ? std::move(texture) : Texture::White()) {}

const Sprite& SpriteAtlas::Add(std::string_view spriteName, const RectInt& rect,
                               const glm::vec2& pivot) {
    RectInt r = rect;
    const int w = texture_->width();
    const int h = texture_->height();
    // The corner is clamped first so that the space left for the size cannot be negative: x 300 in
    // a 256 wide texture becomes 256, with width 0.
    r.x = std::clamp(r.x, 0, w);
    r.y = std::clamp(r.y, 0, h);
    r.width = std::clamp(r.width, 0, w - r.x);
    r.height = std::clamp(r.height, 0, h - r.y);
    if (r.x != rect.x || r.y != rect.y || r.width != rect.width || r.height != rect.height) {
        EngineLogWarning("sprite atlas '" + name_ + "': sprite '" + std::string(spriteName) +
                         "' lies outside the " + std::to_string(w) + "x" + std::to_string(h) +
                         " texture; clamped to it");
    }
    for (Sprite& s : sprites_) {
        if (s.name == spriteName) {
            // Replaces in place, so the sprite keeps its position in the list and its
            // pixelsPerUnit.
            s.rect = r;
            s.pivot = pivot;
            return s;
        }
    }
    sprites_.push_back(Sprite{std::string(spriteName), texture_, r, pivot});
    return sprites_.back();
}

const Sprite* SpriteAtlas::Find(std::string_view spriteName) const {
    for (const Sprite& s : sprites_) {
        if (s.name == spriteName) {
            return &s;
        }
    }
    return nullptr;
}

}  // namespace engine
