// The main action of each game state: the work of one phase of a match. Each is created once
// by GameFSM with the GameManager and its state and lives for the whole run; the only data
// they keep are their phase timers (game time), reset on entry. While a level is loaded they
// drive the characters' role actions and the living collectibles' ticks.
#pragma once

#include "game/vocabulary/enums.h"
#include "game/vocabulary/fsm.h"

namespace brakko {

class GameManager;
class LevelManager;

class PhaseAction : public FSMAction {
public:
    PhaseAction(GameManager& gameManager, FSMState* owner)
        : FSMAction(owner), gameManager(gameManager) {}

protected:
    LevelManager* Level() const;
    // DoRoleAction on every spawned bot (the player and empty slots skipped).
    void TickBots() const;
    // OnUpdate on every living collectible of the level.
    void TickCollectibles() const;
    GameManager& gameManager;
};

class LobbyAction : public PhaseAction {
public:
    static constexpr int32_t kChestKeys = 3;
    using PhaseAction::PhaseAction;
    void OnEnter() override;
    void OnExit() override;
    void ShowChestKey();
};

class ChooseRoleAction : public PhaseAction {
public:
    static constexpr int32_t kDefaultShowItemPowerup = 3;
    using PhaseAction::PhaseAction;
    void OnEnter() override;
};

class ShowRoleAction : public PhaseAction {
public:
    static constexpr float timeShowRole = 2.0f;  // seconds
    using PhaseAction::PhaseAction;
    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;
    float time = 0.0f;
};

// The countdown before a match (and, through ReviveAction, after a revive).
class PreStartAction : public PhaseAction {
public:
    static constexpr float timeCountDown = 3.0f;  // seconds
    using PhaseAction::PhaseAction;
    void OnEnter() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;
    float timeCountDownLeft = 0.0f;

protected:
    // Camera, controls, countdown display; the level display unless `withLevelInfo` is false.
    void PrepareCountdown(bool withLevelInfo);
    // Idle pose; deaths allowed (and no barrier) only on tutorial levels.
    void GuardCharacters();
};

class IngameAction : public PhaseAction {
public:
    using PhaseAction::PhaseAction;
    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;
};

class EndgameAction : public PhaseAction {
public:
    using PhaseAction::PhaseAction;
    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;
    void ProcessWinLose(int32_t gold);
    // 0 unless won; 500 for a won boss fight, else 100.
    static int32_t GoldFor(LevelResult result, LevelType type);
};

class ReviveAction : public PreStartAction {
public:
    using PreStartAction::PreStartAction;
    void OnEnter() override;
    void OnExit() override;
};

}  // namespace brakko
