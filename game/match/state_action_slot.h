// StateActionSlot: keeps one FSMAction attached to a state of GameManager's machine and takes
// it off again when detached or dropped. A GameManager already gone took its machine with it,
// so then there is nothing to take off.
#pragma once

#include "engine/scene/object.h"

namespace brakko {

class FSMAction;
class FSMState;
class GameManager;

class StateActionSlot {
public:
    StateActionSlot() = default;
    StateActionSlot(const StateActionSlot&) = delete;
    StateActionSlot& operator=(const StateActionSlot&) = delete;
    ~StateActionSlot() { Detach(); }

    // Detaches any earlier action first. `action` must outlive the slot's attachment.
    void Attach(GameManager& gameManager, FSMState& state, FSMAction& action);
    void Detach();
    bool IsAttached() const { return action_ != nullptr; }

private:
    engine::Ref<GameManager> owner_;
    FSMState* state_ = nullptr;
    FSMAction* action_ = nullptr;
};

}  // namespace brakko
