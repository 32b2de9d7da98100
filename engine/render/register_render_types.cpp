/*
 * Describes the rendering enums, assets and components to the type registry by name, with value
 * bounds for many numeric fields. Members that can be exposed as they are go in as fields. Where
 * the stored form is a pointer or needs a call to change, a pair of small get and set functions
 * translates: shared meshes to primitive types, materials to their assets, and particle presets to
 * ApplyPreset. RegisterRenderTypes is the single entry point and keeps no state of its own.
 */
#include "engine/render/register_render_types.h"

#include "engine/content/type_registry.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material_asset.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/primitives.h"
#include "engine/render/sprite_atlas_asset.h"

#include <vector>

namespace engine {
namespace {

// GetPrimitive searches this list, so a type left out of it would read back as Box.
constexpr PrimitiveType kPrimitives[] = {
    PrimitiveType::Box,    PrimitiveType::Plane,    PrimitiveType::Quad, PrimitiveType::Ramp,
    PrimitiveType::Sphere, PrimitiveType::Cylinder, PrimitiveType::Cone, PrimitiveType::Capsule};

// A mesh filter names its shared primitive; a runtime mesh reads back as a box.
PrimitiveType GetPrimitive(const MeshFilter& filter) {
    // Compares pointers, not geometry, which works because GetPrimitiveMesh returns one cached
    // mesh per type. The search also builds meshes not yet cached, up to the match. A filter with
    // no mesh matches nothing and gives Box too.
    for (PrimitiveType type : kPrimitives) {
        if (filter.sharedMesh == GetPrimitiveMesh(type)) {
            return type;
        }
    }
    return PrimitiveType::Box;
}
// Points the filter at the cached mesh without copying it. Writing back the value read from a
// runtime mesh therefore replaces that mesh with the shared box.
void SetPrimitive(MeshFilter& filter, PrimitiveType type) {
    filter.sharedMesh = GetPrimitiveMesh(type);
}

// Gives one entry per material slot, in slot order, as raw pointers to the assets the materials
// came from.
std::vector<MaterialAsset*> GetMaterials(const MeshRenderer& renderer) {
    std::vector<MaterialAsset*> assets;
    for (const auto& m : renderer.sharedMaterials) {
        assets.push_back(MaterialAsset::SourceOf(m.get()));
    }
    return assets;
}
// Replaces the whole list. Null assets are dropped and later ones move down: {A, null, B} becomes
// slot 0 = A and slot 1 = B. An empty result leaves the renderer with nothing to draw, and
// BuildFrame skips it.
void SetMaterials(MeshRenderer& renderer, const std::vector<MaterialAsset*>& assets) {
    renderer.sharedMaterials.clear();
    for (MaterialAsset* asset : assets) {
        if (asset != nullptr) {
            renderer.sharedMaterials.push_back(asset->material());
        }
    }
}

ParticlePreset GetPreset(const ParticleSystem& p) {
    return p.preset();
}
// Goes through ApplyPreset, so choosing a preset runs the system's own setup rather than just
// storing a value.
void SetPreset(ParticleSystem& p, ParticlePreset preset) {
    p.ApplyPreset(preset);
}

}  // namespace

void RegisterRenderTypes(TypeRegistry& r) {
    // Each pair ties a name to the integer value of its enumerator, so the numbers must follow the
    // enum's declaration.
    r.Enum<MaterialShader>({{"Lit", 0}, {"Unlit", 1}, {"Sky", 2}});
    r.Enum<BlendMode>({{"Opaque", 0}, {"Translucent", 1}, {"Additive", 2}});
    // Box is 0 and Capsule 7, as declared in primitives.h. Inserting a type in the middle of that
    // enum shifts the later numbers here as well as the slots of the mesh cache.
    r.Enum<PrimitiveType>({{"Box", 0},
                           {"Plane", 1},
                           {"Quad", 2},
                           {"Ramp", 3},
                           {"Sphere", 4},
                           {"Cylinder", 5},
                           {"Cone", 6},
                           {"Capsule", 7}});
    r.Enum<CameraClear>({{"Sky", 0}, {"SolidColor", 1}, {"Depth", 2}, {"Nothing", 3}});
    r.Enum<LightShadows>({{"None", 0}, {"Hard", 1}});
    r.Enum<ParticlePreset>({{"Dust", 0},
                            {"Sparks", 1},
                            {"BloodSplash", 2},
                            {"Explosion", 3},
                            {"Confetti", 4},
                            {"Flames", 5},
                            {"Spray", 6},
                            {"Smoke", 7},
                            {"HitSparks", 8},
                            {"Sparkle", 9},
                            {"Puff", 10}});

    // Bounds are given as lowest and highest value. Emission colour goes up to 16, so it can be
    // brighter than 1, and textureWorldScale starts at 0.001, which leaves zero out of its range.
    r.Asset<MaterialAsset>("MaterialAsset")
        .Field("shader", &MaterialAsset::shader)
        .Field("blend", &MaterialAsset::blend)
        .Field("color", &MaterialAsset::color, kColourRange)
        .Field("emissionColor", &MaterialAsset::emissionColor, {0, 16})
        .Field("emission", &MaterialAsset::emission)
        .Field("metallic", &MaterialAsset::metallic, kUnitRange)
        .Field("cullBackFaces", &MaterialAsset::cullBackFaces)
        .Field("glossiness", &MaterialAsset::glossiness, kUnitRange)
        .Field("rim", &MaterialAsset::rim, {0, 4})
        .Field("texture", &MaterialAsset::texture)
        .Field("textureWorldScale", &MaterialAsset::textureWorldScale, {0.001, 1000})
        .Field("skyColor", &MaterialAsset::skyColor, kColourRange)
        .Field("horizonColor", &MaterialAsset::horizonColor, kColourRange)
        .Field("groundColor", &MaterialAsset::groundColor, kColourRange);

    // An atlas entry is a plain struct, not an asset, because it exists only as an element of the
    // atlas's sprites list.
    r.Struct<SpriteAtlasEntry>("SpriteAtlasEntry")
        .Field("name", &SpriteAtlasEntry::name)
        .Field("rect", &SpriteAtlasEntry::rect, {0, 16384})
        .Field("pivot", &SpriteAtlasEntry::pivot, kUnitRange);
    r.Asset<SpriteAtlasAsset>("SpriteAtlasAsset")
        .Field("texture", &SpriteAtlasAsset::texture)
        .Field("sprites", &SpriteAtlasAsset::sprites);

    // A property instead of a field: the filter holds a mesh pointer, while the registry sees a
    // PrimitiveType.
    r.Component<MeshFilter>("MeshFilter").Property("primitive", &GetPrimitive, &SetPrimitive);
    r.Component<MeshRenderer>("MeshRenderer")
        .Property("materials", &GetMaterials, &SetMaterials)
        .Field("castShadows", &MeshRenderer::castShadows)
        .Field("receiveShadows", &MeshRenderer::receiveShadows);
    // The field of view stops short of 0 and 180 degrees, where a perspective projection breaks
    // down. The size and clip distances have lower bounds above zero.
    r.Component<Camera>("Camera")
        .Field("orthographic", &Camera::orthographic)
        .Field("fieldOfView", &Camera::fieldOfView, {1, 179})
        .Field("orthographicSize", &Camera::orthographicSize, {0.001, 1e4})
        .Field("nearClipPlane", &Camera::nearClipPlane, {0.001, 1e4})
        .Field("farClipPlane", &Camera::farClipPlane, {0.01, 1e6})
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor, kColourRange)
        .Field("depth", &Camera::depth, {-100, 100});
    // With shadows at None, BuildFrame makes no shadow pass, and shadowStrength is then not read.
    r.Component<Light>("Light")
        .Field("color", &Light::color, kColourRange)
        .Field("intensity", &Light::intensity, {0, 100})
        .Field("shadows", &Light::shadows)
        .Field("shadowStrength", &Light::shadowStrength, kUnitRange);
    r.Component<ParticleSystem>("ParticleSystem")
        .Property("preset", &GetPreset, &SetPreset)
        .Field("loop", &ParticleSystem::loop)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("duration", &ParticleSystem::duration, kSecondsRange)
        .Field("rateOverTime", &ParticleSystem::rateOverTime, {0, 10000})
        .Field("scale", &ParticleSystem::scale, {0, 1000});
}

}  // namespace engine
