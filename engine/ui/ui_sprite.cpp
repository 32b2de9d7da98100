/*
 * Converts atlas sprites into the texture id, uvs and pixel size that UI images draw with.
 */
#include "engine/ui/ui_sprite.h"

#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas_asset.h"

namespace engine {

SpriteRef ToSpriteRef(const Sprite& sprite) {
    SpriteRef ref;
    ref.name = sprite.name;
    // Without a texture only the name is filled in, which also avoids reading its size.
    if (!sprite.texture) {
        return ref;
    }
    const glm::vec2 size(float(sprite.texture->width()), float(sprite.texture->height()));
    const RectInt& r = sprite.rect;
    ref.texture = sprite.texture->id();
    // In a 256 x 128 texture, a 64 x 32 rect at (64, 32) gets uvs from (0.25, 0.25) to (0.5, 0.5).
    ref.uvMin = glm::vec2(float(r.x), float(r.y)) / size;
    ref.uvMax = glm::vec2(float(r.x + r.width), float(r.y + r.height)) / size;
    ref.size = glm::vec2(float(r.width), float(r.height));
    return ref;
}

bool FindSpriteRef(SpriteAtlasAsset* atlas, std::string_view name, SpriteRef& out) {
    const Sprite* sprite = atlas != nullptr ? atlas->Find(name) : nullptr;
    if (sprite == nullptr) {
        return false;
    }
    out = ToSpriteRef(*sprite);
    return true;
}

}  // namespace engine
