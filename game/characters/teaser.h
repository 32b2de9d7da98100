// Teaser: a vent NPC that now and then jumps out of its vent, taunts for a while and jumps back
// in. It never kills; it can die only while out (taunting), and its death pays coinAmount coins
// and scatters its collectibles on a circle of 4 m. Its private machine (Sleeping, Taunt) runs
// from an action on the game's IN_GAME state, only while the body lives; entering IN_GAME
// again (after a revive) restarts it without adding states.
#pragma once

#include "engine/tween/tween.h"
#include "game/characters/vent_npc.h"
#include "game/vocabulary/fsm.h"

#include <memory>

namespace brakko {

class Teaser;

namespace Tease {
namespace State {

class SleepAction : public FSMAction {
public:
    SleepAction(FSMState* owner, Teaser& teaser) : FSMAction(owner), teaser(&teaser) {}
    void OnEnter() override;
    void OnUpdate() override;
    Teaser* teaser;
    float enterSleepTime = 0.0f;
};

class TauntAction : public FSMAction {
public:
    static constexpr int JumpDuration = 1;  // seconds until the jump has landed
    TauntAction(FSMState* owner, Teaser& teaser) : FSMAction(owner), teaser(&teaser) {}
    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;
    Teaser* teaser;
    float startTime = 0.0f;
    engine::Sequence sequence;

private:
    void GoToHide();
    bool hiding_ = false;
};

}  // namespace State
}  // namespace Tease

class Teaser : public VentNpc {
public:
    static constexpr float kScatterRadius = 4.0f;  // metres

    // --- Scene values ---
    float timeStayOnGround = 2.0f;  // seconds out before hiding
    float chanceToShowUp = 0.5f;    // [0, 1], at each decision
    float timeSleep = 2.0f;         // seconds between decisions while hidden
    int32_t coinAmount = 0;
    engine::Ref<engine::GameObject> coinFX;  // [opt]

    class TeaserAction : public FSMAction {
    public:
        enum class State : int32_t { Sleeping = 0, Taunt = 1 };
        static constexpr int32_t kShowUp = 0;  // event: Sleeping to Taunt
        static constexpr int32_t kHide = 1;    // event: Taunt to Sleeping
        TeaserAction(FSMState* owner, Teaser& teaser);
        void OnEnter() override;
        void OnUpdate() override;
        Teaser* teaser;
        FSM teaserFsm{"Teaser"};
        std::unique_ptr<Tease::State::TauntAction> taunt;
        std::unique_ptr<Tease::State::SleepAction> sleep;
    };

    TeaserAction* Action() const { return teaserAction.get(); }
    void SpawnCollectibles(Character& dead);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

protected:
    void SetUp() override;
    void OnBodyDied() override;

private:
    std::unique_ptr<TeaserAction> teaserAction;
};

}  // namespace brakko
