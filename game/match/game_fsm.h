// GameFSM: the top-level game states (GameStates), each carrying its phase's main action, added
// before any feature's. GameManager changes states directly.
#pragma once

#include "game/match/phase_actions.h"
#include "game/vocabulary/game_states.h"

#include <memory>

namespace brakko {

class GameManager;

class GameFSM : public GameStates {
public:
    explicit GameFSM(GameManager& gameManager);

    std::unique_ptr<LobbyAction> lobbyGameAction;
    std::unique_ptr<ChooseRoleAction> chooseRoleAction;
    std::unique_ptr<ShowRoleAction> showRoleAction;
    std::unique_ptr<PreStartAction> preStartGameAction;
    std::unique_ptr<IngameAction> inGameAction;
    std::unique_ptr<EndgameAction> endGameAction;
    std::unique_ptr<ReviveAction> reviveGameAction;
};

}  // namespace brakko
