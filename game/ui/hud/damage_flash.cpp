#include "game/ui/hud/damage_flash.h"

#include "engine/render/texture.h"
#include "engine/tween/tween.h"
#include "engine/ui/raw_image.h"
#include "game/characters/character.h"
#include "game/characters/player_with_health.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>

namespace brakko {
namespace {

constexpr int kSize = 64;

// White, clear in the middle and thickening towards the edges and most of all the corners;
// the image's colour paints it. Made once for the process.
const std::shared_ptr<engine::Texture>& Vignette() {
    static const std::shared_ptr<engine::Texture> texture = [] {
        std::array<uint8_t, kSize * kSize * 4> rgba{};
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const glm::vec2 p((x + 0.5f) / kSize * 2.0f - 1.0f,
                                  (y + 0.5f) / kSize * 2.0f - 1.0f);
                // A rounded-square distance: the edge bands run parallel to the screen's sides.
                const float d =
                    std::pow(std::pow(std::abs(p.x), 4.0f) + std::pow(std::abs(p.y), 4.0f), 0.25f);
                const float k = std::clamp((d - 0.55f) / 0.45f, 0.0f, 1.0f);
                const size_t i = size_t(y * kSize + x) * 4;
                rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;
                rgba[i + 3] = uint8_t(std::lround(255.0f * k * k * (3.0f - 2.0f * k)));
            }
        }
        auto made = engine::Texture::FromRgba(kSize, kSize, rgba, "DamageVignette");
        if (made) {
            made->wrap = engine::TextureWrap::Clamp;
        }
        return made;
    }();
    return texture;
}

}  // namespace

void DamageFlash::Awake() {
    if (auto* image = GetComponent<engine::RawImage>()) {
        const std::shared_ptr<engine::Texture>& texture = Vignette();
        image->texture = texture ? texture->id() : 0;
        image->raycastTarget = false;
        image->color = glm::vec4(color, 0.0f);
    }
    if (!subscribed_) {
        killToken_ = Character::OnKill.Subscribe(
            [this](Character& killer, Character& victim) { OnKill(killer, victim); });
        subscribed_ = true;
    }
}

void DamageFlash::OnDestroy() {
    if (subscribed_) {
        Character::OnKill.Unsubscribe(killToken_);
        subscribed_ = false;
    }
    engine::Tween::KillTarget(this);
}

void DamageFlash::OnKill(Character& /*killer*/, Character& victim) {
    if (!victim.IsPlayer()) {
        return;
    }
    // Kill raises before the blow lands: a blow at the last point of health ends the player.
    const auto* withHealth = dynamic_cast<const PlayerWithHealth*>(&victim);
    const bool last = withHealth == nullptr || withHealth->CurrentHealth() <= 1;
    Flash(last ? deathAlpha : hitAlpha);
}

void DamageFlash::Flash(float alpha) {
    if (GetComponent<engine::RawImage>() == nullptr) {
        return;
    }
    engine::Tween::KillTarget(this);
    SetAlpha(std::clamp(alpha, 0.0f, 1.0f));
    // Captures only `this` (no allocation); the link stops it with the object.
    engine::Tween::Float(alpha, 0.0f, std::max(fadeSeconds, 0.01f),
                         [this](float a) { SetAlpha(a); })
        .SetEase(engine::Ease::OutQuad)
        .SetUpdate(true)
        .SetTarget(this)
        .SetLink(&gameObject());
}

void DamageFlash::SetAlpha(float a) {
    if (auto* image = GetComponent<engine::RawImage>()) {
        image->color = glm::vec4(color, a);
    }
}

float DamageFlash::alpha() const {
    const auto* image = GetComponent<engine::RawImage>();
    return image != nullptr ? image->color.w : 0.0f;
}

}  // namespace brakko
