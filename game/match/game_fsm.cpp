/*
 * Makes one action for each match phase and attaches it to that phase's state. The unique_ptr
 * members own the actions and the states get raw pointers, so this object has to live as long as
 * the states run.
 */
#include "game/match/game_fsm.h"

namespace brakko {

GameFSM::GameFSM(GameManager& gameManager) {
    lobbyGameAction = std::make_unique<LobbyAction>(gameManager, lobbyGameState);
    chooseRoleAction = std::make_unique<ChooseRoleAction>(gameManager, chooseRoleState);
    showRoleAction = std::make_unique<ShowRoleAction>(gameManager, showRoleState);
    preStartGameAction = std::make_unique<PreStartAction>(gameManager, prepareStartGameState);
    inGameAction = std::make_unique<IngameAction>(gameManager, inGameState);
    endGameAction = std::make_unique<EndgameAction>(gameManager, endGameState);
    reviveGameAction = std::make_unique<ReviveAction>(gameManager, reviveGameState);

    // The states belong to the base class, which is constructed before this body, so they can be
    // used here.
    lobbyGameState->AddAction(lobbyGameAction.get());
    chooseRoleState->AddAction(chooseRoleAction.get());
    showRoleState->AddAction(showRoleAction.get());
    prepareStartGameState->AddAction(preStartGameAction.get());
    inGameState->AddAction(inGameAction.get());
    endGameState->AddAction(endGameAction.get());
    reviveGameState->AddAction(reviveGameAction.get());
}

}  // namespace brakko
