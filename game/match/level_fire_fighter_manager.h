// LevelFireFighterManager: the firefighter level. The player becomes a Gunner in a firefighter's
// skin and hat holding the fire extinguisher (a FireExtinguisherWeapon that never kills), opens
// it when the countdown starts and sprays until play ends; the level's burnable objects catch
// fire during play. The scene character, a colleague standing by, is the killer named when an
// explosion catches the player; it never moves, kills or dies.
#pragma once

#include "game/match/level_manager.h"
#include "game/vocabulary/fsm.h"

#include <memory>

namespace engine {
class AudioSource;
class Template;
}  // namespace engine

namespace brakko {

class LevelFireFighterManager;

// On entering PRE_START_GAME (and REVIVE): the player strikes once, which opens the
// extinguisher.
class FirefighterPreGameAction : public FSMAction {
public:
    FirefighterPreGameAction(FSMState* owner, LevelFireFighterManager& level)
        : FSMAction(owner), level_(level) {}
    void OnEnter() override;

private:
    LevelFireFighterManager& level_;
};

// On leaving IN_GAME: the player's extinguisher is closed (its weapon cleaned up).
class FirefighterInGameAction : public FSMAction {
public:
    FirefighterInGameAction(FSMState* owner, LevelFireFighterManager& level)
        : FSMAction(owner), level_(level) {}
    void OnExit() override;

private:
    LevelFireFighterManager& level_;
};

class LevelFireFighterManager : public LevelManager {
public:
    static constexpr int32_t kFirefighterHat = 18;

    std::string_view KindName() const override { return "firefighter"; }

    // --- Scene values ---
    engine::Template* fireExtinguisher = nullptr;  // the extinguisher model the player holds
    engine::Ref<Character> character;              // the colleague placed in the level scene
    engine::Ref<engine::AudioSource> fireExtinguisherAudioSource;  // [opt] the spray's hiss

    void SetRoleForCharacters() override;
    // A new extinguisher for `player` and its model in the hand.
    void ArmFirefighter(Character& player);
    // The spray's hiss on or off (the actions call it).
    void SetSpraySound(bool on);

    void Awake() override;
    void OnDisable() override;

private:
    void Detach();

    std::unique_ptr<FirefighterPreGameAction> firefighterPreGameAction;
    std::unique_ptr<FirefighterInGameAction> firefighterInGameAction;
    // The revive's countdown opens the extinguisher again, as the first one did.
    std::unique_ptr<FirefighterPreGameAction> firefighterReviveAction;
};

}  // namespace brakko
