// PlayerWithHealth: a character that takes maxHealth hits to die (boss-level characters). Each
// accepted hit but the last lowers currentHealth, plays the blood splash turned away from the
// killer and raises OnGetHit; the last one dies as any character. Renew and Revive refill it.
// As the player, its health bar's first sibling (when the bar is not that sibling) shows the
// icon of the equipped skin, refreshed at every Renew.
#pragma once

#include "game/characters/character.h"

namespace engine {
class ParticleSystem;
}

namespace brakko {

class CooldownSprite;
class DataTexture;

class PlayerWithHealth : public Character {
public:
    // --- Scene values ---
    int32_t maxHealth = 5;
    engine::Ref<CooldownSprite> heathBar;
    // [opt] The blood splash, turned away from the killer and played at each hit.
    engine::Ref<engine::ParticleSystem> bloodSplashFX;
    // [opt] The skin icons; without it the icon beside the bar keeps its content sprite.
    DataTexture* dataTexture = nullptr;

    engine::Event<PlayerWithHealth&> OnGetHit;

    int32_t MaxHealth() const { return maxHealth; }
    CooldownSprite* HeathBar() const;
    int32_t CurrentHealth() const { return currentHealth; }
    // Also sets the bar's fill to current / maximum.
    void SetCurrentHealth(int32_t health);

    void Renew(bool isResetCollector) override;
    void Revive() override;
    void Die(Character* killer) override;

private:
    // The equipped skin's icon on the bar's first sibling, for the player only.
    void ShowSkinIcon();

    int32_t currentHealth = 0;
};

}  // namespace brakko
