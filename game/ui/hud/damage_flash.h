// DamageFlash: the red edge of the screen when the player is hit (a PlayerWithHealth losing a
// point of health, or the blow that ends the player). It sits on a full-screen RawImage of the
// HUD that takes no presses; the flash shows at once and fades on unscaled time through one
// tween at a time. The vignette texture is drawn once, in code, and shared.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

#include <glm/vec3.hpp>

namespace brakko {

class Character;

class DamageFlash : public engine::Component {
public:
    float hitAlpha = 0.75f;    // strength of the flash at a hit the player survives, 0..1
    float deathAlpha = 1.0f;   // at the blow that ends the player, 0..1
    float fadeSeconds = 0.6f;  // back to nothing over this, > 0
    glm::vec3 color{0.9f, 0.05f, 0.05f};

    // Shows the flash at `alpha` and fades it out.
    void Flash(float alpha);
    // The flash's alpha now (0: none).
    float alpha() const;

    void Awake() override;
    void OnDestroy() override;

private:
    void OnKill(Character& killer, Character& victim);
    void SetAlpha(float a);

    engine::EventToken killToken_;
    bool subscribed_ = false;
};

}  // namespace brakko
