// LevelMiniBossManager: the cyclops fight, a level of the normal sequence. The player plays the
// scene's PlayerWithHealth and must land the cyclops's maxHealth hits; the alive count is the
// hits left plus 1. The cyclops walks in once the match starts; the health bar and the hits left
// show during the countdowns. The bots grow faster with the displayed level (at most +10).
#pragma once

#include "engine/core/event.h"
#include "engine/scene/object.h"
#include "game/match/level_boss_kind.h"
#include "game/match/level_boss_manager.h"
#include "game/match/level_manager.h"

#include <memory>

namespace brakko {

class Cyclops;
class PlayerWithHealth;
class ShowCooldownPreGame;

class LevelMiniBossManager : public LevelManager, public BossHitCount {
public:
    static constexpr int32_t kDisplayLevelsPerSpeedStep = 25;
    static constexpr int32_t kMaxSpeedSteps = 10;
    static constexpr int kLastPlayerRole = 5;  // Imposter..Captain

    std::string_view KindName() const override { return "cyclops fight"; }

    // --- Scene values ---
    engine::Ref<Cyclops> cyclops;
    engine::Ref<PlayerWithHealth> playerWithHealth;

    ShowCooldownPreGame* CooldownBarAction() const { return cooldownBarAction_.get(); }
    // Hits the cyclops took in this fight, the last one included.
    int32_t HitsLanded() const;
    // The speed added to the bots at `displayLevel`: one per 25 levels, at most 10.
    static float BonusSpeedFor(int32_t displayLevel);

    void SetUpLevelEnvironment() override;
    void StartLevel() override;
    void SetRoleForCharacters() override;
    void EndGame(LevelResult result) override;
    void TearDown() override;

    void Awake() override;
    // Out of line: the actions it owns are complete only there.
    LevelMiniBossManager();
    ~LevelMiniBossManager() override;

private:
    void OnCyclopsHit(PlayerWithHealth& boss);
    void Leave();

    // One on the pre-start countdown, one on the revive countdown.
    std::unique_ptr<ShowCooldownPreGame> cooldownBarAction_;
    std::unique_ptr<ShowCooldownPreGame> reviveBarAction_;
    StateActionSlot preStartSlot_;
    StateActionSlot reviveSlot_;
    engine::Ref<Cyclops> hitSource_;
    engine::EventToken hitToken_;
};

}  // namespace brakko
