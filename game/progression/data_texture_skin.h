// DataTextureSkin: the skins' colours and textures (one entry per Skin that can be worn or
// dealt) and the outline materials of the visibility effect. Read-only catalogue data. The
// materials dressing a skin are made once per skin from the base material and shared by every
// character wearing it; a skin without an entry is dressed as COLOR_RED (logged once).
#pragma once

#include "engine/content/asset.h"
#include "game/vocabulary/appearance_enums.h"

#include <glm/vec4.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Material;
class MaterialAsset;
class Texture;
}  // namespace engine

namespace brakko {

struct SkinColorEntry {
    Skin skin = Skin::COLOR_RED;
    glm::vec4 color{1.0f};
};

struct SkinTextureEntry {
    Skin skin = Skin::COLOR_RED;
    std::string texture;  // PNG path inside the content folder
};

class DataTextureSkin : public engine::Asset {
public:
    std::vector<SkinColorEntry> dictColorSkin;
    std::vector<SkinTextureEntry> dictTextureSkin;
    std::vector<engine::MaterialAsset*> bodyOutlineMaterials;
    std::vector<engine::MaterialAsset*> hatOutlineMaterials;
    // [opt] What a skin's material starts from (shader, gloss); null: a plain lit material.
    engine::MaterialAsset* baseMaterial = nullptr;

    // The skin's colour, or none when the catalogue lacks it.
    std::optional<glm::vec4> ColorOf(Skin skin) const;
    // The skin's texture path, or null.
    const std::string* TexturePathOf(Skin skin) const;
    // The shared material of a skin: base material, skin texture as "_MainTex". Made on the
    // first request; a missing or unreadable texture gives the colour alone (logged once).
    const std::shared_ptr<engine::Material>& MaterialOf(Skin skin);
    // Whether `id` names a skin this catalogue dresses.
    bool Dresses(int32_t id) const;

    ~DataTextureSkin() override;

private:
    std::vector<std::shared_ptr<engine::Material>> materials_;  // by Skin value
};

}  // namespace brakko
