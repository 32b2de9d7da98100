/*
 * Runs a state machine whose current state calls its actions in list order. Enter, exit and the
 * three update steps all go through ProcessStateAction with a different processor, so they share
 * one stopping rule. An event is looked up in the current state's transitions and, when found,
 * ends in ChangeToState. Actions and states point at each other, and both destructors undo that
 * link, so either side can go first.
 */
#include "game/vocabulary/fsm.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <typeinfo>

#if defined(__GNUC__)
#include <cxxabi.h>
#endif

#include "engine/core/log.h"

namespace brakko {
namespace {

// One processor per kind of pass, shared by every machine.
void CallEnter(FSMAction& action) {
    action.OnEnter();
}
void CallUpdate(FSMAction& action) {
    action.OnUpdate();
}
void CallLateUpdate(FSMAction& action) {
    action.OnLateUpdate();
}
void CallFixedUpdate(FSMAction& action) {
    action.OnFixedUpdate();
}
void CallExit(FSMAction& action) {
    action.OnExit();
}

}  // namespace

// Records itself in made_, not in the list that passes walk; AddAction is a separate step. A null
// owner is allowed.
FSMAction::FSMAction(FSMState* owner) : owner_(owner) {
    if (owner_ != nullptr) {
        owner_->made_.push_back(this);
    }
}

FSMAction::~FSMAction() {
    if (owner_ == nullptr) {
        return;
    }
    // Both lists must forget the action: a stale entry in actions_ would be run by a later pass,
    // and one in made_ would be written to by ~FSMState.
    owner_->RemoveAction(this);
    auto& made = owner_->made_;
    made.erase(std::remove(made.begin(), made.end(), this), made.end());
}

// Clearing owner_ makes a later ~FSMAction return at its null test instead of reaching into this
// destroyed state.
FSMState::~FSMState() {
    for (FSMAction* action : made_) {
        action->owner_ = nullptr;
    }
}

std::string FSMAction::ToString() const {
    const char* raw = typeid(*this).name();
#if defined(__GNUC__)
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, so the text is copied into a string before the
    // buffer is freed. On failure the raw name is returned.
    char* demangled = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
    if (status == 0 && demangled != nullptr) {
        std::string name(demangled);
        std::free(demangled);
        return name;
    }
#endif
    return raw;
}

void FSMState::AddTransition(int32_t eventId, FSMState* destination) {
    if (transitionMap_.contains(eventId)) {
        engine::LogError("state " + std::to_string(id_) + " already contains transition for " +
                         std::to_string(eventId));
        return;
    }
    transitionMap_.emplace(eventId, destination);
}

FSMState* FSMState::GetTransition(int32_t eventId) const {
    auto it = transitionMap_.find(eventId);
    return it == transitionMap_.end() ? nullptr : it->second;
}

void FSMState::AddAction(FSMAction* action) {
    assert(action != nullptr);
    if (std::find(actions_.begin(), actions_.end(), action) != actions_.end()) {
        engine::LogWarning("This state already contains " + action->ToString());
        return;
    }
    // Only a warning: the action is still appended, though its GetOwner() is another state or
    // null.
    if (action->GetOwner() != this) {
        engine::LogWarning("This state doesn't own " + action->ToString());
    }
    actions_.push_back(action);
}

bool FSMState::RemoveAction(FSMAction* action) {
    auto it = std::find(actions_.begin(), actions_.end(), action);
    if (it == actions_.end()) {
        return false;
    }
    actions_.erase(it);
    return true;
}

void FSMState::SendEvent(int32_t eventId) {
    owner_->SendEvent(eventId);
}

FSMState* FSM::AddState(int32_t id) {
    if (stateMap_.contains(id)) {
        engine::LogWarning("The FSM already contains: " + std::to_string(id));
        return nullptr;
    }
    auto state = std::make_unique<FSMState>(id, this);
    FSMState* result = state.get();
    stateMap_.emplace(id, std::move(state));
    return result;
}

FSMState* FSM::GetState(int32_t id) const {
    auto it = stateMap_.find(id);
    return it == stateMap_.end() ? nullptr : it->second.get();
}

void FSM::Start(int32_t id) {
    FSMState* state = GetState(id);
    if (state == nullptr) {
        engine::LogWarning("The FSM doesn't contain: " + std::to_string(id));
        return;
    }
    ChangeToState(state);
}

void FSM::ChangeToState(FSMState* target) {
    assert(target != nullptr);
    if (currentState_ != nullptr) {
        ExitState(currentState_);
    }
    // Set between the two passes: OnExit still sees the old state, and an event sent from OnEnter
    // is resolved against the new one. If an OnEnter of A moves on to B, B's enter pass runs
    // inside that call, and A's remaining actions are then skipped.
    currentState_ = target;
    EnterState(target);
}

void FSM::EnterState(FSMState* state) {
    ProcessStateAction(state, CallEnter);
}
void FSM::ExitState(FSMState* state) {
    ProcessStateAction(state, CallExit);
}

void FSM::Update() {
    if (currentState_ != nullptr) {
        ProcessStateAction(currentState_, CallUpdate);
    }
}

void FSM::LateUpdate() {
    if (currentState_ != nullptr) {
        ProcessStateAction(currentState_, CallLateUpdate);
    }
}

void FSM::FixedUpdate() {
    if (currentState_ != nullptr) {
        ProcessStateAction(currentState_, CallFixedUpdate);
    }
}

void FSM::SendEvent(int32_t eventId) {
    // The assert vanishes under NDEBUG, so callers must keep this precondition themselves.
    assert(currentState_ != nullptr && "SendEvent on a machine that was never started");
    FSMState* destination = currentState_->GetTransition(eventId);
    if (destination == nullptr) {
        engine::LogWarning("The current state " + std::to_string(currentState_->GetId()) +
                           " of FSM " + name_ + " has no transition for event " +
                           std::to_string(eventId));
        return;
    }
    ChangeToState(destination);
}

int32_t FSM::GetCurrentState() const {
    assert(currentState_ != nullptr && "GetCurrentState on a machine that was never started");
    return currentState_->GetId();
}

FSMState* FSM::ResolveTransition(int32_t eventId) const {
    return currentState_ == nullptr ? nullptr : currentState_->GetTransition(eventId);
}

void FSM::ProcessStateAction(FSMState* state, StateActionProcessor processor) {
    assert(state != nullptr);
    const FSMState* atStart = currentState_;
    // A reference to the live vector, read by index: an append during the pass may move the
    // storage, which would invalidate iterators.
    const std::vector<FSMAction*>& actions = state->GetActions();
    // Length re-read each time: actions appended during the pass run in it, and a removal
    // shifts the later ones down (the one after it is skipped this pass).
    for (size_t i = 0; i < actions.size(); ++i) {
        // Tested before each action, so the action that changed the state finishes its own step
        // but the rest of the old list does not run.
        if (currentState_ != atStart) {
            return;
        }
        processor(*actions[i]);
    }
}

}  // namespace brakko
