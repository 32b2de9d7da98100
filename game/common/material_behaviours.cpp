/*
 * Sets or animates material properties on an object's mesh renderer. The two per-frame behaviours
 * get a cloned material from OwnMaterial in Start, take their starting value from it and write the
 * advanced value back in Update; without a material they stay idle. MaterialModifier instead sets
 * one colour in Awake and has no per-frame work.
 */
#include "game/common/material_behaviours.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

#include <algorithm>
#include <cmath>

namespace brakko {
namespace {

// Hue in degrees [0, 360), saturation and value in [0, 1].
engine::Color ColorFromHsv(float hue, float saturation, float value) {
    // c is the gap between the largest and smallest channel, and m lifts all three so the largest
    // equals value. Hue 90, saturation 0.25, value 0.87 gives c = 0.2175, h = 1.5, x = 0.10875, m
    // = 0.6525, so about (0.76, 0.87, 0.65).
    const float c = value * saturation;
    // A hue of exactly 360 wraps to 0, which is red.
    const float h = std::fmod(hue, 360.0f) / 60.0f;
    const float x = c * (1.0f - std::abs(std::fmod(h, 2.0f) - 1.0f));
    const float m = value - c;
    glm::vec3 rgb;
    if (h < 1.0f) {
        rgb = {c, x, 0.0f};
    } else if (h < 2.0f) {
        rgb = {x, c, 0.0f};
    } else if (h < 3.0f) {
        rgb = {0.0f, c, x};
    } else if (h < 4.0f) {
        rgb = {0.0f, x, c};
    } else if (h < 5.0f) {
        rgb = {x, 0.0f, c};
    } else {
        rgb = {c, 0.0f, x};
    }
    return {rgb + glm::vec3(m), 1.0f};
}

}  // namespace

engine::Material* OwnMaterial(engine::Component& owner, int slot, const char* who) {
    auto* renderer = owner.GetComponent<engine::MeshRenderer>();
    if (renderer == nullptr || slot < 0 ||
        slot >= static_cast<int>(renderer->sharedMaterials.size()) ||
        !renderer->sharedMaterials[static_cast<size_t>(slot)]) {
        engine::LogError(std::string(who) + " on '" + owner.gameObject().name() +
                         "': no material in slot " + std::to_string(slot) + "; it does nothing");
        return nullptr;
    }
    auto& shared = renderer->sharedMaterials[static_cast<size_t>(slot)];
    // `shared` is a reference into the renderer's list, so this assignment puts the clone in the
    // slot. The slot must keep the clone for as long as a behaviour uses the raw pointer returned.
    shared = shared->Clone();
    return shared.get();
}

void AutoScrollUV::Start() {
    material_ = OwnMaterial(*this, targetMaterialSlot, "AutoScrollUV");
    if (material_ != nullptr) {
        // Scrolling continues from the material's own offset, so there is no jump on the first
        // frame.
        offset = material_->GetTextureOffset(propertyName);
    }
}

void AutoScrollUV::Update() {
    if (material_ == nullptr) {
        return;
    }
    offset += scrollSpeed * engine::Time::deltaTime();
    material_->SetTextureOffset(propertyName, offset);
}

void MaterialValueModifier::Start() {
    material_ = OwnMaterial(*this, targetMaterialSlot, "MaterialValueModifier");
    if (material_ != nullptr) {
        value_ = material_->GetFloat(propertyName);
    }
}

void MaterialValueModifier::Update() {
    if (material_ == nullptr) {
        return;
    }
    value_ += speed;
    if (value_ > valueMax || value_ < valueMin) {
        // Clamping before the turn matters when the material starts far outside the range:
        // otherwise the sign would flip every frame and the value would never come in. With a
        // maximum of 1 and speed 0.1, 0.95 becomes 1.05, is cut to 1, and next gives 0.9.
        value_ = std::clamp(value_, valueMin, valueMax);
        speed = -speed;
    }
    material_->SetFloat(propertyName, value_);
}

void MaterialModifier::Awake() {
    auto* renderer = GetComponent<engine::MeshRenderer>();
    engine::Material* material = renderer != nullptr ? renderer->material() : nullptr;
    if (material == nullptr) {
        engine::LogError("MaterialModifier on '" + gameObject().name() +
                         "': no renderer with a material; colour unchanged");
        return;
    }
    if (isRandom) {
        material->SetColor("_Color",
                           ColorFromHsv(engine::Random::Range(0.0f, 360.0f), 0.25f, 0.87f));
    } else {
        material->SetColor("_Color", mainColor);
    }
}

}  // namespace brakko
