// CooldownSprite: a fill bar shown over the match (the player's and a boss's health, the
// stealth cooldown). SetValue moves the bar's fill at once; the bar is a Filled Image.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine {
class Camera;
class Image;
}  // namespace engine

namespace brakko {

class CooldownSprite : public engine::Component {
public:
    engine::Ref<engine::Image> cooldownBar;
    // Scene values kept for the layout; the bar does not read them.
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Camera> mainCamera;
    float targetPercent = 1.0f;

    // `percent` 0 (empty) to 1 (full), clamped; nothing without a bar.
    void SetValue(float percent);
    // The bar's fill, 0 without a bar.
    float Value() const;
};

}  // namespace brakko
