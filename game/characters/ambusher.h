// Ambusher: a vent NPC that peeks out of its vent behind its shield and looks round; once it
// has spotted someone within checkRadius it hides, and when a character comes within
// ambushRadius of the hidden, landed ambusher it jumps out and strikes with its role's weapon,
// then hides again. It can die only from the jump-out of a strike until it has hidden again; it
// never grows from kills (its scale stays characterScaleRatio); its death scatters collectibles
// behind it. Its machine (Checking, Ambushing, Attacking) runs on IN_GAME while the body lives.
#pragma once

#include "engine/tween/tween.h"
#include "game/characters/vent_npc.h"
#include "game/vocabulary/fsm.h"

#include <memory>

namespace brakko {

class Ambusher;

namespace Ambush::Action {

class CheckAction : public FSMAction {
public:
    static constexpr float kTurnDegreesPerSecond = 30.0f;
    CheckAction(FSMState* owner, Ambusher& ambusher) : FSMAction(owner), ambusher(&ambusher) {}
    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;
    Ambusher* ambusher;
    float startTime = 0.0f;
    float facingDirection = 0.0f;  // degrees
    bool isFoundTarget = false;
    engine::Ref<Character> target;

private:
    void LookAround();
    bool victoryPlayed_ = false;
};

class AmbushAction : public FSMAction {
public:
    AmbushAction(FSMState* owner, Ambusher& ambusher) : FSMAction(owner), ambusher(&ambusher) {}
    void OnEnter() override;
    void OnUpdate() override;
    Ambusher* ambusher;
    float startTime = 0.0f;
    engine::Ref<Character> target;
    bool isLanded = false;
};

class AttackAction : public FSMAction {
public:
    static constexpr float kMinJumpHeight = 1.5f;  // metres above the vent
    AttackAction(FSMState* owner, Ambusher& ambusher) : FSMAction(owner), ambusher(&ambusher) {}
    void OnEnter() override;
    void OnUpdate() override;
    Ambusher* ambusher;
    float startTime = 0.0f;
    bool hasNotAttacked = true;
    bool hasLanded = false;
};

}  // namespace Ambush::Action

class Ambusher : public VentNpc {
public:
    static constexpr float kScatterRadius = 5.0f;  // metres

    // --- Scene values ---
    float checkRadius = 10.0f;                      // metres
    float checkMinTime = 1.0f;                      // seconds of each look-out, at least
    engine::Ref<engine::GameObject> checkPosition;  // height of the look-out
    float ambushRadius = 5.0f;                      // metres
    float ambushMaxTime = 5.0f;                     // seconds hidden before looking out again
    float attackDelayTime = 0.3f;                   // seconds from jumping out to the strike
    float attackTime = 2.0f;                        // seconds of a strike, at least
    float characterScaleRatio = 1.0f;

    class AmbusherAction : public FSMAction {
    public:
        enum class State : int32_t { Checking = 0, Ambushing = 1, Attacking = 2 };
        AmbusherAction(FSMState* owner, Ambusher& ambusher);
        void OnEnter() override;
        void OnUpdate() override;
        void OnExit() override;
        Ambusher* ambusher;
        FSM ambusherFsm{"ambusher"};
        std::unique_ptr<Ambush::Action::CheckAction> check;
        std::unique_ptr<Ambush::Action::AmbushAction> ambush;
        std::unique_ptr<Ambush::Action::AttackAction> attack;
    };

    // The character spotted by the last look-out (or the strike's victim).
    Character* Target() const;
    void SetTarget(Character* target);
    AmbusherAction* Action() const { return ambusherAction.get(); }
    // The first living character of the level but the body within `radius`, or null.
    Character* FindWithin(float radius) const;
    void SpawnCollectibles(Character& dead);
    void OnCharacterScaleChange(Character& body);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

protected:
    void SetUp() override;
    void OnBodyDied() override;

private:
    void CreateLogic();
    std::unique_ptr<AmbusherAction> ambusherAction;
    engine::Ref<Character> target_;
    engine::EventToken scaleToken_;
};

}  // namespace brakko
