// GameStates: the top-level machine "Game FSM" as features see it: its seven game states and
// the current one. A feature plugs into a phase by adding its FSMAction to one of these states;
// the match (GameFSM) adds each phase's main action first. The machine is never started and has
// no transitions: ChangeState moves it directly.
#pragma once

#include "engine/core/event.h"
#include "game/vocabulary/enums.h"
#include "game/vocabulary/fsm.h"

namespace brakko {

class GameStates : public FSM {
public:
    GameStates();
    virtual ~GameStates() = default;

    // Sets CurrentGameState first, so actions leaving the old state already see the new value;
    // a value outside the seven states only sets CurrentGameState.
    void ChangeState(GameState state);
    GameState CurrentGameState = GameState::LOBBY;

    FSMState* lobbyGameState;
    FSMState* chooseRoleState;
    FSMState* showRoleState;
    FSMState* prepareStartGameState;
    FSMState* inGameState;
    FSMState* endGameState;
    FSMState* reviveGameState;

    // Raised after every state change (the headless run prints it).
    engine::Event<GameState> OnStateChanged;

private:
    FSMState* StateFor(GameState state) const;
};

}  // namespace brakko
