/*
 * Stores a material's values by property name. Known names resolve through the Find functions to
 * dedicated members; others go to a list searched in order. Setters add a list entry on first use,
 * while getters return a default and add nothing. The same values feed the comparison and hash
 * used for batching, and a property block holds colour overrides apart from the material.
 */
#include "engine/render/material.h"

#include "engine/core/log.h"

#include <algorithm>
#include <atomic>
#include <bit>

namespace engine {

namespace {
// Atomic, so materials made on different threads still get distinct ids. The first id is 1.
std::atomic<uint32_t> g_nextMaterialId{1};
constexpr std::string_view kEmissionKeyword = "_EMISSION";
}  // namespace

Material::Material(MaterialShader shaderKind, std::string_view name)
    : shader(shaderKind), name_(name), id_(g_nextMaterialId++) {}

std::shared_ptr<Material> Material::Clone() const {
    // The copy constructor duplicates the id as well, so a new one must be assigned. Textures are
    // shared with the source, not duplicated.
    auto copy = std::make_shared<Material>(*this);
    copy->id_ = g_nextMaterialId++;
    copy->name_ = name_ + " (Instance)";
    return copy;
}

// Textures match by pointer, so two separately loaded copies of one image count as different.
bool Material::SharesDrawState(const Material& o) const {
    return shader == o.shader && blend == o.blend && cullBackFaces == o.cullBackFaces &&
           mainTex_.texture == o.mainTex_.texture && mainTex_.offset == o.mainTex_.offset &&
           mainTex_.scale == o.mainTex_.scale && emissionMap_.texture == o.emissionMap_.texture &&
           metallic_ == o.metallic_ && glossiness_ == o.glossiness_ && rim_ == o.rim_ &&
           worldUvScale_ == o.worldUvScale_;
}

uint32_t Material::drawStateHash() const {
    // FNV-1a over the same fields SharesDrawState compares (floats by their bits).
    uint32_t h = 2166136261u;
    // Feeds the value in one byte at a time, lowest first, so the result does not depend on the
    // machine's byte order.
    const auto mix = [&h](uint64_t value) {
        for (int i = 0; i < 8; ++i) {
            h = (h ^ uint32_t((value >> (i * 8)) & 0xFFu)) * 16777619u;
        }
    };
    // Adding 0.0f turns -0.0f into +0.0f. The two compare equal but differ in bits, so without
    // this, materials that share a draw state could hash differently.
    const auto bits = [](float f) { return uint64_t(std::bit_cast<uint32_t>(f + 0.0f)); };
    // Each field gets its own byte: Unlit (1), Additive (2) and culling on give 1 + 512 + 65536 =
    // 66049.
    mix(uint64_t(shader) | uint64_t(blend) << 8 | uint64_t(cullBackFaces) << 16);
    mix(reinterpret_cast<uintptr_t>(mainTex_.texture.get()));
    mix(reinterpret_cast<uintptr_t>(emissionMap_.texture.get()));
    // Two 32-bit patterns fill one 64-bit value, x low and y high.
    mix(bits(mainTex_.offset.x) | bits(mainTex_.offset.y) << 32);
    mix(bits(mainTex_.scale.x) | bits(mainTex_.scale.y) << 32);
    mix(bits(metallic_) | bits(glossiness_) << 32);
    mix(bits(rim_) | bits(worldUvScale_) << 32);
    return h;
}

// Null means the name is not a built-in colour, and callers then turn to the list. The pointer
// aims into this material, so writing through it sets the value.
Color* Material::FindColor(std::string_view p) {
    if (p == "_Color") {
        return &color_;
    }
    if (p == "_EmissionColor") {
        return &emissionColor_;
    }
    if (p == "_SkyColor") {
        return &skyColor_;
    }
    if (p == "_HorizonColor") {
        return &horizonColor_;
    }
    if (p == "_GroundColor") {
        return &groundColor_;
    }
    return nullptr;
}

float* Material::FindFloat(std::string_view p) {
    if (p == "_Metallic") {
        return &metallic_;
    }
    if (p == "_Glossiness") {
        return &glossiness_;
    }
    if (p == "_Rim") {
        return &rim_;
    }
    if (p == "_WorldUvScale") {
        return &worldUvScale_;
    }
    return nullptr;
}

Material::TextureSlot* Material::FindTexture(std::string_view p) {
    if (p == "_MainTex") {
        return &mainTex_;
    }
    if (p == "_EmissionMap") {
        return &emissionMap_;
    }
    return nullptr;
}

// Finds or adds the entry for a name. One entry carries both a value and a texture slot, so
// colour, float and texture calls with the same unknown name share it. The reference lasts only
// until the next addition, which may move the list.
Material::Named& Material::Other(std::string_view p) {
    for (Named& n : others_) {
        if (n.name == p) {
            return n;
        }
    }
    others_.push_back(Named{std::string(p), glm::vec4(0.0f), TextureSlot{}});
    return others_.back();
}

const Material::Named* Material::FindOther(std::string_view p) const {
    for (const Named& n : others_) {
        if (n.name == p) {
            return &n;
        }
    }
    return nullptr;
}

void Material::SetColor(std::string_view p, const Color& value) {
    if (Color* c = FindColor(p)) {
        *c = value;
    } else {
        Other(p).value = value;
    }
}

Color Material::GetColor(std::string_view p) const {
    // The cast lets a const getter reuse the non-const lookup; the result is only read.
    if (Color* c = const_cast<Material*>(this)->FindColor(p)) {
        return *c;
    }
    const Named* n = FindOther(p);
    return n ? n->value : Color(0.0f);
}

void Material::SetFloat(std::string_view p, float value) {
    if (float* f = FindFloat(p)) {
        *f = value;
    } else {
        // The number fills all four components, so GetFloat can read it back from x. Setting 0.5
        // and then asking for the colour gives 0.5 in every channel.
        Other(p).value = glm::vec4(value);
    }
}

float Material::GetFloat(std::string_view p) const {
    if (float* f = const_cast<Material*>(this)->FindFloat(p)) {
        return *f;
    }
    const Named* n = FindOther(p);
    // A name last set as a colour reads back as its first channel.
    return n ? n->value.x : 0.0f;
}

void Material::SetTexture(std::string_view p, std::shared_ptr<Texture> texture) {
    if (TextureSlot* t = FindTexture(p)) {
        t->texture = std::move(texture);
    } else {
        Other(p).texture.texture = std::move(texture);
    }
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view p) const {
    if (TextureSlot* t = const_cast<Material*>(this)->FindTexture(p)) {
        return t->texture;
    }
    const Named* n = FindOther(p);
    return n ? n->texture.texture : nullptr;
}

void Material::SetTextureOffset(std::string_view p, const glm::vec2& offset) {
    // Other runs only when the lookup fails, so a built-in texture name never gains a list entry.
    TextureSlot* t = FindTexture(p);
    (t ? *t : Other(p).texture).offset = offset;
}

void Material::SetTextureScale(std::string_view p, const glm::vec2& scale) {
    TextureSlot* t = FindTexture(p);
    (t ? *t : Other(p).texture).scale = scale;
}

glm::vec2 Material::GetTextureOffset(std::string_view p) const {
    if (TextureSlot* t = const_cast<Material*>(this)->FindTexture(p)) {
        return t->offset;
    }
    const Named* n = FindOther(p);
    return n ? n->texture.offset : glm::vec2(0.0f);
}

glm::vec2 Material::GetTextureScale(std::string_view p) const {
    if (TextureSlot* t = const_cast<Material*>(this)->FindTexture(p)) {
        return t->scale;
    }
    const Named* n = FindOther(p);
    // A scale of one, with the zero default offset, leaves texture coordinates unchanged.
    return n ? n->texture.scale : glm::vec2(1.0f);
}

bool Material::HasProperty(std::string_view p) const {
    auto* self = const_cast<Material*>(this);
    // Built-in names count as present even if never set; other names do once a setter has stored
    // them.
    return self->FindColor(p) || self->FindFloat(p) || self->FindTexture(p) || FindOther(p);
}

void Material::EnableKeyword(std::string_view keyword) {
    // This keyword lives in its own flag and never enters the list.
    if (keyword == kEmissionKeyword) {
        emission_ = true;
    } else if (!IsKeywordEnabled(keyword)) {
        // Reached only when the keyword is absent, so the list holds no duplicates.
        keywords_.emplace_back(keyword);
    }
}

void Material::DisableKeyword(std::string_view keyword) {
    if (keyword == kEmissionKeyword) {
        emission_ = false;
    } else {
        std::erase(keywords_, keyword);
    }
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    if (keyword == kEmissionKeyword) {
        return emission_;
    }
    return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

// A rejected name leaves the block as it was.
bool MaterialPropertyBlock::SetColor(std::string_view p, const Color& value) {
    if (p == "_Color") {
        color_ = value;
    } else if (p == "_EmissionColor") {
        emission_ = value;
    } else {
        EngineLogWarning("property block: '" + std::string(p) +
                         "' cannot be overridden per renderer (only _Color and "
                         "_EmissionColor); ignored");
        return false;
    }
    return true;
}

bool MaterialPropertyBlock::HasColor(std::string_view p) const {
    return (p == "_Color" && color_) || (p == "_EmissionColor" && emission_);
}

Color MaterialPropertyBlock::GetColor(std::string_view p) const {
    if (p == "_Color" && color_) {
        return *color_;
    }
    if (p == "_EmissionColor" && emission_) {
        return *emission_;
    }
    // An override of transparent black looks the same as none here; HasColor tells them apart.
    return Color(0.0f);
}

}  // namespace engine
