// Actions that boss levels attach to the game states. PowerUpSpawnAction keeps a boss level
// supplied with power-ups while IN_GAME: every 2 to 4 s a random one, never while 4 or more
// collectibles are on the level. ShowCooldownPreGame shows the mini-boss level's health bar and
// hit count during the pre-start and revive countdowns.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/object.h"
#include "game/vocabulary/fsm.h"

#include <glm/vec3.hpp>

#include <functional>
#include <string>
#include <vector>

namespace brakko {

class Collectible;
class CollectibleParameter;
class GameManager;
class LevelManager;
class PlayerWithHealth;
class WeaponPickerManager;

class PowerUpSpawnAction : public FSMAction {
public:
    static constexpr size_t kMaxCollectibles = 4;
    static constexpr int kMinDelay = 2;  // whole seconds, inclusive
    static constexpr int kMaxDelay = 4;
    static constexpr float kFreeRadius = 2.0f;  // metres around a spawned power-up

    // `parameters` and the shield fallback (the GameManager's collectible templates) outlive
    // the action; free spots come from the level's weapon picker areas.
    PowerUpSpawnAction(FSMState* owner, GameManager& gameManager,
                       std::vector<const CollectibleParameter*> parameters,
                       std::vector<const CollectibleParameter*> shieldFallbacks,
                       WeaponPickerManager& weaponPickers);

    const std::vector<const CollectibleParameter*>& CollectibleParameters() const {
        return parameters_;
    }
    const CollectibleParameter* ShieldParameter = nullptr;
    float nextSpawnTime = 0.0f;  // on the game clock, seconds

    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;
    void SpawnCollectible(const CollectibleParameter& parameter);
    void SpawnShield();

private:
    void DrawNextSpawnTime();
    // Taken power-ups that will not come back leave the level, so they free their place.
    void ReturnSpentCollectibles();
    void OnDisappear(Collectible& collectible);

    GameManager& gameManager_;
    std::vector<const CollectibleParameter*> parameters_;
    engine::Ref<WeaponPickerManager> weaponPickers_;
    struct Watched {
        engine::Ref<Collectible> collectible;
        engine::EventToken token;
    };
    std::vector<Watched> watched_;
};

class ShowCooldownPreGame : public FSMAction {
public:
    static constexpr float kPunchSeconds = 0.5f;

    // `setHitInfo` writes the level's hit text.
    ShowCooldownPreGame(FSMState* owner, GameManager& gameManager,
                        std::function<void(const std::string&)> setHitInfo);
    void OnEnter() override;

private:
    GameManager& gameManager_;
    std::function<void(const std::string&)> setHitInfo_;
};

}  // namespace brakko
