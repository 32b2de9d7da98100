/*
 * Creates one state per GameState value and switches between them by that value, telling listeners
 * afterwards.
 */
#include "game/vocabulary/game_states.h"

namespace brakko {

GameStates::GameStates() : FSM("Game FSM") {
    // The enum value serves as the state's identifier, which lets StateFor find it again by a
    // cast.
    lobbyGameState = AddState(static_cast<int32_t>(GameState::LOBBY));
    chooseRoleState = AddState(static_cast<int32_t>(GameState::CHOOSE_ROLE));
    showRoleState = AddState(static_cast<int32_t>(GameState::SHOW_ROLE));
    prepareStartGameState = AddState(static_cast<int32_t>(GameState::PRE_START_GAME));
    inGameState = AddState(static_cast<int32_t>(GameState::IN_GAME));
    endGameState = AddState(static_cast<int32_t>(GameState::END_GAME));
    reviveGameState = AddState(static_cast<int32_t>(GameState::REVIVE));
}

FSMState* GameStates::StateFor(GameState state) const {
    return GetState(static_cast<int32_t>(state));
}

void GameStates::ChangeState(GameState state) {
    CurrentGameState = state;
    // A value with no state skips both passes, but the event is still raised.
    if (FSMState* target = StateFor(state)) {
        ChangeToState(target);
    }
    OnStateChanged.Raise(state);
}

}  // namespace brakko
