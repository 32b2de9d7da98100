#include "engine/render/material_asset.h"

#include <unordered_map>

namespace engine {
namespace {

std::unordered_map<const Material*, MaterialAsset*>& Sources() {
    static std::unordered_map<const Material*, MaterialAsset*> sources;
    return sources;
}

}  // namespace

MaterialAsset::~MaterialAsset() {
    if (material_) {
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

MaterialAsset* MaterialAsset::SourceOf(const Material* material) {
    const auto it = Sources().find(material);
    return it == Sources().end() ? nullptr : it->second;
}

}  // namespace engine
