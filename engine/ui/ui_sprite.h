// The renderer's sprites as the UI draws them: a SpriteRef names the sprite's texture by its id
// (Texture::id) and its rect by uvs with v growing down the image. The texture must stay alive
// while the reference is drawn (atlas assets live for the run); an id naming no live texture
// draws white.
#pragma once

#include "engine/ui/image.h"

#include <string_view>

namespace engine {

struct Sprite;
class SpriteAtlasAsset;

SpriteRef ToSpriteRef(const Sprite& sprite);
// The sprite `name` of `atlas` into `out`; false (and `out` unchanged) when either is missing.
bool FindSpriteRef(SpriteAtlasAsset* atlas, std::string_view name, SpriteRef& out);

}  // namespace engine
