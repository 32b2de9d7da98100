#include "game/characters/player_with_health.h"

#include "engine/render/particle_system.h"

#include "game/common/cooldown_sprite.h"

#include <glm/geometric.hpp>

namespace brakko {

CooldownSprite* PlayerWithHealth::HeathBar() const {
    return heathBar.Get();
}

void PlayerWithHealth::SetCurrentHealth(int32_t health) {
    currentHealth = health;
    if (CooldownSprite* bar = heathBar.Get()) {
        bar->SetValue(maxHealth > 0 ? float(currentHealth) / float(maxHealth) : 0.0f);
    }
}

void PlayerWithHealth::Renew(bool isResetCollector) {
    Character::Renew(isResetCollector);
    SetCurrentHealth(maxHealth);
}

void PlayerWithHealth::Revive() {
    Character::Revive();
    SetCurrentHealth(maxHealth);
}

void PlayerWithHealth::Die(Character* killer) {
    if (!CanDie()) {
        return;
    }
    SetCurrentHealth(currentHealth - 1);
    if (currentHealth <= 0) {
        Character::Die(killer);
        return;
    }
    if (engine::ParticleSystem* splash = bloodSplashFX.Get()) {
        if (killer != nullptr) {
            glm::vec3 from = killer->transform().position();
            const glm::vec3 to = transform().position();
            from.y = to.y;
            splash->transform().SetForward(to - from);
        }
        splash->gameObject().SetActive(true);
        splash->Stop(/*clear=*/true);
        splash->Play();
    }
    OnGetHit.Raise(*this);
}

}  // namespace brakko
