/*
 * Links one action to one state; the reference to the owner tells whether the raw state pointer
 * may still be used.
 */
#include "game/match/state_action_slot.h"

#include "game/match/game_manager.h"
#include "game/vocabulary/fsm.h"

namespace brakko {

void StateActionSlot::Attach(GameManager& gameManager, FSMState& state, FSMAction& action) {
    Detach();
    owner_ = &gameManager;
    state_ = &state;
    action_ = &action;
    state.AddAction(&action);
}

void StateActionSlot::Detach() {
    // With the owner gone, state_ may dangle, so it is left untouched.
    if (action_ != nullptr && owner_.Get() != nullptr) {
        state_->RemoveAction(action_);
    }
    owner_ = nullptr;
    state_ = nullptr;
    action_ = nullptr;
}

}  // namespace brakko
