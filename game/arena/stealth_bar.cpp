/*
 * Resizes and tints the two boxes of the bar through their transforms and material property
 * blocks, doing nothing to a box whose reference is empty.
 */
#include "game/arena/stealth_bar.h"

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/transform.h"

#include <algorithm>

namespace brakko {
namespace {

void Tint(engine::MeshRenderer* r, const glm::vec4& color) {
    if (r != nullptr) {
        // Starting from the block the renderer already has keeps its other overrides when the
        // block is set back.
        engine::MaterialPropertyBlock block = r->propertyBlock();
        block.SetColor("_Color", color);
        r->SetPropertyBlock(block);
    }
}

}  // namespace

void StealthBar::SetValue(float share) {
    value = std::clamp(share, 0.0f, 1.0f);
    if (engine::MeshRenderer* fill = bar.Get()) {
        engine::Transform& t = fill->transform();
        glm::vec3 scale = t.localScale();
        scale.x = std::max(value * width, 0.001f);
        t.SetLocalScale(scale);
        glm::vec3 p = t.localPosition();
        // Moves the centre left by half of what the fill lost, so its left end stays put. With
        // width 1.6 and value 0.25, a unit-wide centred mesh is scaled to 0.4 and centred at -0.6,
        // spanning -0.8 to -0.4.
        p.x = -0.5f * width * (1.0f - value);
        t.SetLocalPosition(p);
    }
}

void StealthBar::SetColor(const glm::vec4& color) {
    Tint(bar.Get(), color);
}

void StealthBar::SetBackgroundColor(const glm::vec4& color) {
    Tint(background.Get(), color);
}

}  // namespace brakko
