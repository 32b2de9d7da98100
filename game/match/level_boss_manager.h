// LevelBossManager: the dragon fight, offered after a won bonus level. The player plays the
// scene's PlayerWithHealth in place of the pooled one and must land the dragon's maxHealth hits
// while it stands on the ground; the alive count is the hits left plus 1, so the ordinary result
// rule decides the fight. Power-ups arrive on the weapon pickers' free spots; every third landing
// burns the whole map, announced by a shield power-up and a glowing ground. The dragon belongs to
// the scene and never goes to the pool.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/object.h"
#include "game/match/level_boss_kind.h"
#include "game/match/level_manager.h"
#include "game/match/state_action_slot.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class MeshRenderer;
class ParticleSystem;
}  // namespace engine

namespace brakko {

class CollectibleParameter;
class DragonAction;
class DragonBoss;
class FSMAction;
class FSMState;
class GameManager;
class PlayerWithHealth;
class PowerUpSpawnAction;
class RoleData;
class WeaponPickerManager;

// Step 5 of both boss levels: `withHealth` takes the pooled player's place, look and scale, and
// the pooled one goes back to the pool.
void SwapInPlayerWithHealth(LevelManager& level, PlayerWithHealth& withHealth);
// At the end of either fight: the player's health bar goes away with the fight.
void HidePlayerHealthBar(const LevelManager& level);
// Before either tear-down: the boss and the player with health are the scene's, so they leave
// the level's list rather than go to the pool.
void KeepSceneFightersOutOfPool(LevelManager& level, const Character* boss,
                                const PlayerWithHealth* withHealth);

class LevelBossManager : public LevelManager, public BossHitCount {
public:
    static constexpr float kGlowMetallic = 0.345f;
    static constexpr float kGlowDelay = 0.1f;
    static constexpr float kGlowMetallicSeconds = 0.3f;
    static constexpr float kGlowColorSeconds = 0.5f;
    static constexpr float kConeHiddenSeconds = 5.0f;  // real time
    static constexpr float kCoolDelay = 1.0f;
    static constexpr float kCoolMetallicSeconds = 0.3f;
    static constexpr float kCoolColorSeconds = 2.0f;
    static constexpr int kLastPlayerRole = 5;  // Imposter..Captain

    std::string_view KindName() const override { return "dragon fight"; }

    // --- Scene values ---
    engine::Ref<WeaponPickerManager> weaponPickerManager;
    engine::Ref<DragonBoss> dragonBoss;
    RoleData* dragonRoleData = nullptr;
    std::vector<engine::Ref<engine::GameObject>> dragonPositions;
    engine::Ref<engine::GameObject> map;
    engine::Ref<engine::MeshRenderer> fovGround;
    engine::Ref<engine::ParticleSystem> groundFlameFX;
    engine::Ref<PlayerWithHealth> playerWithHealth;
    std::vector<CollectibleParameter*> collectibleParameters;
    std::vector<std::string> dragonTextures;  // PNG paths in the content folder, four

    WeaponPickerManager* GetWeaponPickerManager() const;
    engine::ParticleSystem* GroundFlameFX() const;
    DragonAction* GetDragonAction() const { return dragonAction_.get(); }
    PowerUpSpawnAction* GetPowerUpSpawnAction() const { return powerUpSpawnAction_.get(); }
    // The texture index dealt to this fight's dragon; -1 before set-up.
    int32_t DragonTextureIndex() const { return dragonTextureIndex_; }
    // How many hits the dragon took in this fight.
    int32_t HitsLanded() const { return hitsLanded_; }

    void StartUp() override;
    void SetUpLevelEnvironment() override;
    void SetRoleForCharacters() override;
    void EndGame(LevelResult result) override;
    void TearDown() override;
    // Every third landing: a shield at once, the ground glows, the cone hides for 5 s.
    void OnDragonAttackFullMap();

    // Out of line: the actions it owns are complete only there.
    LevelBossManager();
    ~LevelBossManager() override;

private:
    void SetUpDragon();
    void OnDragonHit();
    void OnFullForceAttack();
    void TweenGround(float metallic, const glm::vec4& emission, float delay, float metallicSeconds,
                     float colorSeconds);
    engine::Routine ShowConeAfter(float seconds);
    void Leave();

    std::unique_ptr<DragonAction> dragonAction_;
    std::unique_ptr<PowerUpSpawnAction> powerUpSpawnAction_;
    StateActionSlot dragonSlot_;
    StateActionSlot powerUpSlot_;
    engine::Ref<DragonBoss> hitSource_;
    engine::EventToken hitToken_;
    engine::EventToken fullForceToken_;
    int32_t dragonTextureIndex_ = -1;
    int32_t hitsLanded_ = 0;
};

}  // namespace brakko
