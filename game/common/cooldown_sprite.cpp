/*
 * Keeps the value in the image's own fill, so reading returns the clamped number: setting 1.4
 * reads back as 1.
 */
#include "game/common/cooldown_sprite.h"

#include "engine/ui/image.h"

#include <algorithm>

namespace brakko {

void CooldownSprite::SetValue(float percent) {
    if (engine::Image* bar = cooldownBar.Get()) {
        bar->fillAmount = std::clamp(percent, 0.0f, 1.0f);
    }
}

float CooldownSprite::Value() const {
    const engine::Image* bar = cooldownBar.Get();
    return bar != nullptr ? bar->fillAmount : 0.0f;
}

}  // namespace brakko
