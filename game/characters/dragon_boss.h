// DragonBoss: the flying boss of the boss-fight level. It never moves itself (DragonAction flies
// it between landing points) and never grows; a hit that lands lowers its health by one and
// raises OnGetHit, and the last one defeats it without a death event, so the level counts its
// hits alone. Its two attacks come from the animations' hit frames (DragonAttackTrigger): a fire
// ball thrown at a point in front of it, and a full-force blast that reaches the player anywhere.
#pragma once

#include "engine/anim/animation_event_receiver.h"
#include "engine/core/event.h"
#include "engine/scene/object.h"
#include "game/characters/character.h"

#include <string>
#include <vector>

namespace engine {
class MeshRenderer;
class ParticleSystem;
}  // namespace engine

namespace brakko {

class CooldownSprite;

class DragonBoss : public Character {
public:
    static constexpr float kFireBallSeconds = 0.5f;
    static constexpr float kFireBallReach = 2.0f / 3.0f;  // share of the cone's reach
    static constexpr float kHitFxRise = 2.0f;             // metres above the target point
    static constexpr float kFullForceDelay = 1.0f;        // real seconds to the blast's kills
    static constexpr float kDefeatSlide = 12.0f;          // metres towards its cone
    static constexpr int32_t kDisplayLevelsPerAttack = 25;

    // --- Scene values ---
    int32_t maxHealth = 5;
    engine::Ref<CooldownSprite> healthBar;
    engine::Ref<engine::GameObject> attackPosition;
    engine::Ref<engine::ParticleSystem> FlameThrower;
    engine::Ref<engine::ParticleSystem> FXBlood;
    engine::Ref<engine::ParticleSystem> DieFX;
    engine::Template* NormalAttack = nullptr;  // the fire ball, from the effect pool
    engine::Template* HitFX = nullptr;         // where the fire ball lands
    engine::Ref<engine::AudioSource> wingSound;
    // The body parts a dealt texture dresses.
    std::vector<engine::Ref<engine::MeshRenderer>> bodyRenderers;

    engine::Event<> OnGetHit;
    // Raised when the full-force blast starts: the level sets the map on fire.
    engine::Event<> OnFullForceAttack;

    static int32_t Attack1Hash();
    static int32_t FlyHash();
    static int32_t Attack2Hash();

    int32_t CurrentHealth() const { return currentHealth_; }
    // Also sets the health bar's fill to current / maximum.
    void SetCurrentHealth(int32_t health);
    // How many times each attack counts: 1, and one more every 25 displayed levels.
    int32_t TimeAttack() const { return timeAttack_; }
    static int32_t TimeAttackFor(int32_t displayLevel);
    bool IsDefeated() const { return defeated_; }

    // Swaps the role data the role gave for `data` (the dragon's cone) and renews the weapon.
    void UseRoleData(RoleData* data) {
        dataRole = data;
        SetWeapon();
    }

    void DoRoleAction() override;
    void Attack() override;
    void Attack2();
    void Die(Character* killer) override;
    void ScaleUp(float ratio) override;

    void Awake() override;
    void Update() override;

private:
    engine::Routine FullForceKills();
    void ThrowFireBall();
    void LandFireBall(engine::GameObject* ball, glm::vec3 target);

    int32_t currentHealth_ = 0;
    int32_t timeAttack_ = 1;
    bool defeated_ = false;
};

// Dresses `renderers` (each in its own copy of its first material) in the PNG at `path` inside
// the content folder; false (logged, the colours stay) when it cannot be read.
bool ApplyBossTexture(const std::vector<engine::Ref<engine::MeshRenderer>>& renderers,
                      const std::string& path);

// On the dragon's animated model: the attack animations call Attack and Attack2 at their hit
// frames (the animation events "Attack" and "Attack2").
class DragonAttackTrigger : public engine::Component, public engine::AnimationEventReceiver {
public:
    engine::Ref<DragonBoss> dragonBoss;

    void Attack();
    void Attack2();
    void OnAnimationEvent(std::string_view function) override;
};

}  // namespace brakko
