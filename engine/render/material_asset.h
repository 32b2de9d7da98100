// MaterialAsset: a material written in a content file ({"type": "MaterialAsset", ...}): shader,
// blending, colours, metallic, glossiness, rim, emission, a main texture (a PNG under the
// content root, optionally laid in world space) and the sky gradient. It makes one shared Material
// for the run; renderers that name the asset share it (and so batch together).
#pragma once

#include "engine/content/asset.h"
#include "engine/render/material.h"

#include <memory>
#include <string>

namespace engine {

class MaterialAsset : public Asset {
public:
    MaterialShader shader = MaterialShader::Lit;
    BlendMode blend = BlendMode::Opaque;
    Color color{1.0f};
    Color emissionColor{0.0f, 0.0f, 0.0f, 1.0f};
    bool emission = false;
    float metallic = 0.0f;
    bool cullBackFaces = true;
    float glossiness = 0.5f;
    float rim = 0.0f;
    std::string texture;             // content path of a PNG, or empty
    float textureWorldScale = 0.0f;  // > 0: world-space tiling, repeats per metre
    Color skyColor{0.35f, 0.6f, 0.95f, 1.0f};
    Color horizonColor{0.8f, 0.9f, 1.0f, 1.0f};
    Color groundColor{0.45f, 0.42f, 0.4f, 1.0f};

    // The shared material, made on first use from the fields above.
    const std::shared_ptr<Material>& material();
    // The asset whose material this is, or null (a material made in code).
    static MaterialAsset* SourceOf(const Material* material);

    ~MaterialAsset() override;

private:
    // The texture named by `texture`, or null (logged) when it cannot be read.
    std::shared_ptr<Texture> LoadTexture() const;

    std::shared_ptr<Material> material_;
};

}  // namespace engine
