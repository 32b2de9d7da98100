/*
 * Counts hits against maxHealth and passes on to the ordinary character death only when the count
 * runs out. Renew, Revive and Die change the count through SetCurrentHealth, so the bar's fill
 * follows each change. A hit that leaves health above zero ends in the splash and OnGetHit instead
 * of Character::Die. Renew also refreshes the skin icon next to the bar.
 */
#include "game/characters/player_with_health.h"

#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/image.h"
#include "game/common/cooldown_sprite.h"
#include "game/progression/data_texture.h"
#include "game/progression/player_data_manager.h"

#include <glm/geometric.hpp>

namespace brakko {

CooldownSprite* PlayerWithHealth::HeathBar() const {
    return heathBar.Get();
}

// Stores the value as given, without clamping. 3 of 5 fills the bar to 0.6; the casts keep the
// division from being an integer one, and a maxHealth of zero gives an empty bar instead of a
// division by zero.
void PlayerWithHealth::SetCurrentHealth(int32_t health) {
    currentHealth = health;
    if (CooldownSprite* bar = heathBar.Get()) {
        bar->SetValue(maxHealth > 0 ? float(currentHealth) / float(maxHealth) : 0.0f);
    }
}

void PlayerWithHealth::Renew(bool isResetCollector) {
    Character::Renew(isResetCollector);
    SetCurrentHealth(maxHealth);
    ShowSkinIcon();
}

void PlayerWithHealth::ShowSkinIcon() {
    CooldownSprite* bar = heathBar.Get();
    if (!IsPlayer() || bar == nullptr || dataTexture == nullptr) {
        return;
    }
    const engine::Transform* parent = bar->transform().parent();
    if (parent == nullptr || parent->childCount() == 0 ||
        parent->GetChild(0) == &bar->transform()) {
        return;
    }
    engine::Image* icon = parent->GetChild(0)->gameObject().GetComponent<engine::Image>();
    const PlayerDataManager* data = PlayerData();
    if (icon == nullptr || data == nullptr) {
        return;
    }
    // No skin worn yet is the player's own colour, skin 0, as the appearance dresses it.
    const int32_t skin = data->GetIdEquipSkin(TypeEquipment::SKIN);
    icon->SetSprite(dataTexture->GetIconSkin(skin < 0 ? 0 : skin));
}

void PlayerWithHealth::Revive() {
    Character::Revive();
    SetCurrentHealth(maxHealth);
}

void PlayerWithHealth::Die(Character* killer) {
    if (!CanDie()) {
        return;
    }
    // With maxHealth 5, four hits leave 4, 3, 2 and 1, and the fifth reaches 0 and dies.
    SetCurrentHealth(currentHealth - 1);
    if (currentHealth <= 0) {
        Character::Die(killer);
        return;
    }
    if (engine::ParticleSystem* splash = bloodSplashFX.Get()) {
        if (killer != nullptr) {
            glm::vec3 from = killer->transform().position();
            const glm::vec3 to = transform().position();
            // Taking the killer's height level with ours keeps the splash direction horizontal.
            from.y = to.y;
            splash->transform().SetForward(to - from);
        }
        splash->gameObject().SetActive(true);
        // Clearing first lets a quick second hit restart the splash from its beginning.
        splash->Stop(/*clear=*/true);
        splash->Play();
    }
    OnGetHit.Raise(*this);
}

}  // namespace brakko
