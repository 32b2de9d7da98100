// GameFSM: the top-level state machine "Game FSM" with the seven game states, each carrying its
// phase's main action. States are public so features attach their own actions to them; the
// machine is never started and has no transitions: GameManager changes states directly.
#pragma once

#include "engine/core/event.h"
#include "game/match/phase_actions.h"
#include "game/vocabulary/enums.h"
#include "game/vocabulary/fsm.h"

#include <memory>

namespace brakko {

class GameManager;

class GameFSM : public FSM {
public:
    explicit GameFSM(GameManager& gameManager);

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

    std::unique_ptr<LobbyAction> lobbyGameAction;
    std::unique_ptr<ChooseRoleAction> chooseRoleAction;
    std::unique_ptr<ShowRoleAction> showRoleAction;
    std::unique_ptr<PreStartAction> preStartGameAction;
    std::unique_ptr<IngameAction> inGameAction;
    std::unique_ptr<EndgameAction> endGameAction;
    std::unique_ptr<ReviveAction> reviveGameAction;

    // Raised after every state change (the headless run prints it).
    engine::Event<GameState> OnStateChanged;

private:
    FSMState* StateFor(GameState state) const;
};

}  // namespace brakko
