/*
 * Builds one Material from the asset's fields on first request and returns that same object
 * afterwards, so later field edits do not reach it. A shared map leads from the material back to
 * its asset for as long as the asset lives.
 */
#include "engine/render/material_asset.h"

#include "engine/content/asset_database.h"
#include "engine/content/content_path.h"
#include "engine/core/log.h"

#include <unordered_map>

namespace engine {
namespace {

std::unordered_map<const Material*, MaterialAsset*>& Sources() {
    // Created on the first call. It holds plain pointers and keeps neither side alive.
    static std::unordered_map<const Material*, MaterialAsset*> sources;
    return sources;
}

}  // namespace

MaterialAsset::~MaterialAsset() {
    if (material_) {
        // Renderers may hold the material longer than the asset lives; dropping the entry stops
        // SourceOf from returning a dangling pointer.
        Sources().erase(material_.get());
    }
}

const std::shared_ptr<Material>& MaterialAsset::material() {
    if (!material_) {
        material_ = std::make_shared<Material>(shader, path());
        material_->blend = blend;
        material_->cullBackFaces = cullBackFaces;
        material_->SetColor("_Color", color);
        material_->SetFloat("_Metallic", metallic);
        material_->SetFloat("_Glossiness", glossiness);
        material_->SetFloat("_Rim", rim);
        material_->SetFloat("_WorldUvScale", textureWorldScale);
        if (!texture.empty()) {
            // A failed load may store null, which equals the slot's initial state.
            material_->SetTexture("_MainTex", LoadTexture());
        }
        material_->SetColor("_EmissionColor", emissionColor);
        if (emission) {
            material_->EnableKeyword("_EMISSION");
        }
        if (shader == MaterialShader::Sky) {
            material_->SetColor("_SkyColor", skyColor);
            material_->SetColor("_HorizonColor", horizonColor);
            material_->SetColor("_GroundColor", groundColor);
        }
        Sources()[material_.get()] = this;
    }
    return material_;
}

std::shared_ptr<Texture> MaterialAsset::LoadTexture() const {
    std::string normalised;
    std::string error;
    AssetDatabase* db = AssetDatabase::Current();
    // The path is checked first, so a bad one is reported even when there is no database.
    if (!NormaliseContentPath(texture, normalised, error)) {
        EngineLogError("material '" + path() + "': field 'texture': " + error + "; using white");
        return nullptr;
    }
    if (db == nullptr) {
        EngineLogError("material '" + path() + "': no content database to read '" + normalised +
                       "' from; using white");
        return nullptr;
    }
    return Texture::LoadPng((db->contentRoot() / normalised).string());
}

MaterialAsset* MaterialAsset::SourceOf(const Material* material) {
    // Looks up the address without dereferencing it, so a null material simply finds nothing.
    const auto it = Sources().find(material);
    return it == Sources().end() ? nullptr : it->second;
}

}  // namespace engine
