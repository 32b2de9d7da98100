// A small finite-state machine: an FSM owns its states; each state holds an ordered list of
// actions (behaviours) it does not own. The owner forwards Update, LateUpdate and FixedUpdate.
// Rules: a pass walks the list by index, re-reading its length before each action, and stops as
// soon as the machine's current state changed; enter and update passes allocate nothing. Misuse
// is logged and ignored, never thrown. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace brakko {

class FSM;
class FSMState;

// A behaviour attached to one state. Its creator owns it; destroying it takes it off its state's
// list. A state destroyed first (its machine went with another owner) leaves the action knowing
// it has no state any more: GetOwner() is then null. Every step does nothing by default.
class FSMAction {
public:
    explicit FSMAction(FSMState* owner);
    FSMAction(const FSMAction&) = delete;
    FSMAction& operator=(const FSMAction&) = delete;
    virtual ~FSMAction();

    FSMState* GetOwner() const { return owner_; }

    virtual void OnEnter() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnFixedUpdate() {}
    // Must not change the machine's state.
    virtual void OnExit() {}

    // Text used in warnings; the dynamic class name by default.
    virtual std::string ToString() const;

private:
    friend class FSMState;
    FSMState* owner_;
};

// Runs one step of one action during a pass. A plain function, so passes never allocate.
using StateActionProcessor = void (*)(FSMAction& action);

class FSMState {
public:
    FSMState(int32_t id, FSM* owner) : id_(id), owner_(owner) {}
    FSMState(const FSMState&) = delete;
    FSMState& operator=(const FSMState&) = delete;
    ~FSMState();

    // A second transition for the same event is logged as an error; the first one is kept.
    void AddTransition(int32_t eventId, FSMState* destination);
    // The destination for the event, or null.
    FSMState* GetTransition(int32_t eventId) const;

    // Appends the action. An action already in the list is not added again (warning); an action
    // owned by another state is added anyway (warning). An action added to the current state
    // takes part in the next pass but gets no OnEnter.
    void AddAction(FSMAction* action);
    // Removes the first occurrence; the removed action gets no OnExit.
    bool RemoveAction(FSMAction* action);
    // The live list; passes index into it.
    const std::vector<FSMAction*>& GetActions() const { return actions_; }

    // Forwards to the owner machine.
    void SendEvent(int32_t eventId);
    int32_t GetId() const { return id_; }
    FSM* GetOwner() const { return owner_; }

private:
    int32_t id_;
    FSM* owner_;
    std::map<int32_t, FSMState*> transitionMap_;
    std::vector<FSMAction*> actions_;
    friend class FSMAction;
    // Every live action made for this state, listed or not: they are told when it goes.
    std::vector<FSMAction*> made_;
};

class FSM {
public:
    explicit FSM(std::string name) : name_(std::move(name)) {}
    FSM(const FSM&) = delete;
    FSM& operator=(const FSM&) = delete;

    const std::string& Name() const { return name_; }

    // Creates the state; null (and a warning) when the identifier is taken. The pointer lives as
    // long as the machine.
    FSMState* AddState(int32_t id);
    // The state with that identifier, or null.
    FSMState* GetState(int32_t id) const;

    // Changes to the state with that identifier; a warning and no change when there is none.
    // May be called again later to force a state.
    void Start(int32_t id);
    // Exit pass over the current state (if any), then the target becomes current, then its enter
    // pass. Changing to the current state exits and re-enters it.
    void ChangeToState(FSMState* target);
    void EnterState(FSMState* state);
    void ExitState(FSMState* state);

    // One pass over the current state's actions; nothing before the first state change.
    void Update();
    void LateUpdate();
    void FixedUpdate();

    // Follows the current state's transition for the event, or warns and stays.
    // Requires a started machine.
    void SendEvent(int32_t eventId);
    // Requires a started machine.
    int32_t GetCurrentState() const;
    // The current state's destination for the event without changing state, or null.
    FSMState* ResolveTransition(int32_t eventId) const;

    // The common pass: calls the processor on each action of the state in list order,
    // re-reading the list length each time, and stops once the current state differs from the
    // one at the start of the pass.
    void ProcessStateAction(FSMState* state, StateActionProcessor processor);

private:
    std::string name_;
    FSMState* currentState_ = nullptr;
    std::map<int32_t, std::unique_ptr<FSMState>> stateMap_;
};

}  // namespace brakko
