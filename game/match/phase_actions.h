// The main action of each game state: the work of one phase of a match. Each is created once
// by GameFSM with the GameManager and its state and lives for the whole run.
// TODO(match phases): the phases' enter/update/exit work arrives with the match feature; until
// then each action only carries its GameManager.
#pragma once

#include "game/match/fsm.h"

namespace brakko {

class GameManager;

class PhaseAction : public FSMAction {
public:
    PhaseAction(GameManager& gameManager, FSMState* owner)
        : FSMAction(owner), gameManager(gameManager) {}

protected:
    GameManager& gameManager;
};

class LobbyAction : public PhaseAction {
public:
    using PhaseAction::PhaseAction;
};

class ChooseRoleAction : public PhaseAction {
public:
    using PhaseAction::PhaseAction;
};

class ShowRoleAction : public PhaseAction {
public:
    using PhaseAction::PhaseAction;
};

class PreStartAction : public PhaseAction {
public:
    using PhaseAction::PhaseAction;
};

class IngameAction : public PhaseAction {
public:
    using PhaseAction::PhaseAction;
};

class EndgameAction : public PhaseAction {
public:
    using PhaseAction::PhaseAction;
};

class ReviveAction : public PhaseAction {
public:
    using PhaseAction::PhaseAction;
};

}  // namespace brakko
