/*
 * Finds a skin's colour and texture path by linear search and builds the material that dresses it.
 * MaterialOf fills one slot per skin on the first request and returns that slot afterwards, so its
 * warnings are not repeated and later edits to the lists do not reach a material already made.
 */
#include "game/progression/data_texture_skin.h"

#include "engine/content/asset_database.h"
#include "engine/content/content_path.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/material_asset.h"
#include "engine/render/texture.h"

namespace brakko {

DataTextureSkin::~DataTextureSkin() = default;

std::optional<glm::vec4> DataTextureSkin::ColorOf(Skin skin) const {
    for (const SkinColorEntry& e : dictColorSkin) {
        if (e.skin == skin) {
            return e.color;
        }
    }
    return std::nullopt;
}

const std::string* DataTextureSkin::TexturePathOf(Skin skin) const {
    for (const SkinTextureEntry& e : dictTextureSkin) {
        if (e.skin == skin) {
            return &e.texture;
        }
    }
    return nullptr;
}

bool DataTextureSkin::Dresses(int32_t id) const {
    Skin skin;
    // All three must hold: the number is a known Skin, and both a colour and a texture are listed.
    return TryFromValue(id, skin) && ColorOf(skin).has_value() && TexturePathOf(skin) != nullptr;
}

const std::shared_ptr<engine::Material>& DataTextureSkin::MaterialOf(Skin skin) {
    const size_t index = size_t(skin);
    // The vector grows once to its full size, so references returned earlier stay valid when other
    // skins are requested.
    if (materials_.size() < size_t(kSkinCount)) {
        materials_.resize(size_t(kSkinCount));
    }
    std::shared_ptr<engine::Material>& slot = materials_[index < materials_.size() ? index : 0];
    if (slot) {
        return slot;
    }
    const std::string name = std::string("skin ") + ToString(skin);
    if (baseMaterial != nullptr && baseMaterial->material()) {
        // The colour and texture set below belong to one skin, so they go on a clone and not on
        // the base material.
        slot = baseMaterial->material()->Clone();
        slot->SetName(name);
    } else {
        slot = std::make_shared<engine::Material>(engine::MaterialShader::Lit, name);
    }
    // The texture carries the pattern and its colours; the tint stays white so it shows as
    // drawn. A skin without a texture shows its colour.
    std::shared_ptr<engine::Texture> texture;
    const std::string* path = TexturePathOf(skin);
    std::string normalised;
    std::string error;
    engine::AssetDatabase* db = engine::AssetDatabase::Current();
    if (path == nullptr) {
        engine::LogWarning("skin catalogue '" + this->path() + "': no texture for " +
                           ToString(skin) + "; its colour alone is shown");
    } else if (!engine::NormaliseContentPath(*path, normalised, error)) {
        engine::LogError("skin catalogue '" + this->path() + "': texture of " + ToString(skin) +
                         ": " + error + "; its colour alone is shown");
    } else if (db != nullptr) {
        // Without a current database the texture stays null and the colour is used.
        texture = engine::Texture::LoadPng((db->contentRoot() / normalised).string());
    }
    if (texture) {
        slot->SetColor("_Color", glm::vec4(1.0f));
        slot->SetTexture("_MainTex", texture);
    } else {
        // White is the last resort when the skin has no colour entry either.
        slot->SetColor("_Color", ColorOf(skin).value_or(glm::vec4(1.0f)));
    }
    return slot;
}

}  // namespace brakko
