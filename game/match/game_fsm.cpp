#include "game/match/game_fsm.h"

namespace brakko {

GameFSM::GameFSM(GameManager& gameManager) : FSM("Game FSM") {
    lobbyGameState = AddState(static_cast<int32_t>(GameState::LOBBY));
    chooseRoleState = AddState(static_cast<int32_t>(GameState::CHOOSE_ROLE));
    showRoleState = AddState(static_cast<int32_t>(GameState::SHOW_ROLE));
    prepareStartGameState = AddState(static_cast<int32_t>(GameState::PRE_START_GAME));
    inGameState = AddState(static_cast<int32_t>(GameState::IN_GAME));
    endGameState = AddState(static_cast<int32_t>(GameState::END_GAME));
    reviveGameState = AddState(static_cast<int32_t>(GameState::REVIVE));

    lobbyGameAction = std::make_unique<LobbyAction>(gameManager, lobbyGameState);
    chooseRoleAction = std::make_unique<ChooseRoleAction>(gameManager, chooseRoleState);
    showRoleAction = std::make_unique<ShowRoleAction>(gameManager, showRoleState);
    preStartGameAction = std::make_unique<PreStartAction>(gameManager, prepareStartGameState);
    inGameAction = std::make_unique<IngameAction>(gameManager, inGameState);
    endGameAction = std::make_unique<EndgameAction>(gameManager, endGameState);
    reviveGameAction = std::make_unique<ReviveAction>(gameManager, reviveGameState);

    lobbyGameState->AddAction(lobbyGameAction.get());
    chooseRoleState->AddAction(chooseRoleAction.get());
    showRoleState->AddAction(showRoleAction.get());
    prepareStartGameState->AddAction(preStartGameAction.get());
    inGameState->AddAction(inGameAction.get());
    endGameState->AddAction(endGameAction.get());
    reviveGameState->AddAction(reviveGameAction.get());
}

FSMState* GameFSM::StateFor(GameState state) const {
    return GetState(static_cast<int32_t>(state));
}

void GameFSM::ChangeState(GameState state) {
    CurrentGameState = state;
    if (FSMState* target = StateFor(state)) {
        ChangeToState(target);
    }
    OnStateChanged.Raise(state);
}

}  // namespace brakko
