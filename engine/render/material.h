// Material: which shader draws a surface and the values it uses, set by property name like an
// editor's material inspector. Known names: "_Color", "_MainTex" (with offset and scale),
// "_EmissionColor" and "_EmissionMap" (shown only while keyword "_EMISSION" is on),
// "_Metallic", "_Glossiness", "_Rim" (a light edge facing away from the camera, so characters
// stand out from the floor), "_WorldUvScale" (above 0: the main texture is laid in world space,
// repeating this many times a metre, so scaled boxes tile instead of stretching), and for the
// sky "_SkyColor", "_HorizonColor", "_GroundColor".
// Other names are stored and read back but no shader uses them. Renderers sharing a material
// batch together; MaterialPropertyBlock overrides colour per renderer without breaking that.
#pragma once

#include "engine/render/render_types.h"
#include "engine/render/texture.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class MaterialShader {
    Lit,    // flat-shaded diffuse + a simple metallic highlight, receives the light's shadow
    Unlit,  // colour * texture * vertex colour
    Sky,    // a vertical gradient behind everything, drawn by cameras that clear to the sky
};

enum class BlendMode {
    Opaque,
    Translucent,  // alpha blended, depth test on, depth write off, drawn back to front
    Additive,     // like Translucent but adds light (sparks, flames)
};

class Material {
public:
    explicit Material(MaterialShader shader = MaterialShader::Lit, std::string_view name = {});
    // A copy with its own id (a renderer's own instance of a shared material).
    std::shared_ptr<Material> Clone() const;

    const std::string& name() const { return name_; }
    void SetName(std::string_view name) { name_ = name; }
    // Unique per material in the process; renderers sort and batch by it.
    uint32_t id() const { return id_; }

    MaterialShader shader = MaterialShader::Lit;
    BlendMode blend = BlendMode::Opaque;
    bool cullBackFaces = true;

    void SetColor(std::string_view property, const Color& value);
    // Black (0,0,0,0) for a colour never set, except "_Color" (white).
    Color GetColor(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property) const;
    void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(std::string_view property) const;
    // Texture coordinates are uv * scale + offset.
    void SetTextureOffset(std::string_view property, const glm::vec2& offset);
    void SetTextureScale(std::string_view property, const glm::vec2& scale);
    glm::vec2 GetTextureOffset(std::string_view property) const;
    glm::vec2 GetTextureScale(std::string_view property) const;
    bool HasProperty(std::string_view property) const;

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;

    // Shorthands and what the backend reads.
    const Color& color() const { return color_; }
    void SetColor(const Color& value) { color_ = value; }
    bool emissionEnabled() const { return emission_; }
    const Color& emissionColor() const { return emissionColor_; }
    float metallic() const { return metallic_; }
    float glossiness() const { return glossiness_; }
    float rim() const { return rim_; }
    float worldUvScale() const { return worldUvScale_; }
    const std::shared_ptr<Texture>& mainTexture() const { return mainTex_.texture; }
    const std::shared_ptr<Texture>& emissionMap() const { return emissionMap_.texture; }
    glm::vec4 mainTextureST() const { return {mainTex_.scale, mainTex_.offset}; }
    const Color& skyColor() const { return skyColor_; }
    const Color& horizonColor() const { return horizonColor_; }
    const Color& groundColor() const { return groundColor_; }
    bool isTransparent() const { return blend != BlendMode::Opaque; }

    // Whether the backend would set exactly the same state for both (shader, blend, culling,
    // textures and their transform, the lit values): colour and emission colour are per
    // instance, so such materials draw in one batch. The hash is equal for any two that match.
    bool SharesDrawState(const Material& other) const;
    uint32_t drawStateHash() const;

private:
    struct TextureSlot {
        std::shared_ptr<Texture> texture;
        glm::vec2 offset{0.0f};
        glm::vec2 scale{1.0f};
    };
    struct Named {
        std::string name;
        glm::vec4 value{0.0f};
        TextureSlot texture;
    };
    Color* FindColor(std::string_view property);
    float* FindFloat(std::string_view property);
    TextureSlot* FindTexture(std::string_view property);
    Named& Other(std::string_view property);
    const Named* FindOther(std::string_view property) const;

    std::string name_;
    uint32_t id_;
    Color color_{1.0f};
    Color emissionColor_{0.0f};
    Color skyColor_{0.35f, 0.6f, 0.95f, 1.0f};
    Color horizonColor_{0.8f, 0.9f, 1.0f, 1.0f};
    Color groundColor_{0.45f, 0.45f, 0.5f, 1.0f};
    float metallic_ = 0.0f;
    float glossiness_ = 0.5f;
    float rim_ = 0.0f;
    float worldUvScale_ = 0.0f;
    TextureSlot mainTex_;
    TextureSlot emissionMap_;
    bool emission_ = false;
    std::vector<Named> others_;
    std::vector<std::string> keywords_;
};

// Per-renderer overrides of "_Color" and "_EmissionColor" (the latter shows only where the
// material has "_EMISSION" on). Renderers with blocks still batch with their material.
class MaterialPropertyBlock {
public:
    // False, after a logged warning, for a property a block cannot override.
    bool SetColor(std::string_view property, const Color& value);
    bool HasColor(std::string_view property) const;
    Color GetColor(std::string_view property) const;
    void Clear() { color_.reset(), emission_.reset(); }
    bool isEmpty() const { return !color_ && !emission_; }

    const std::optional<Color>& color() const { return color_; }
    const std::optional<Color>& emissionColor() const { return emission_; }

private:
    std::optional<Color> color_;
    std::optional<Color> emission_;
};

}  // namespace engine
