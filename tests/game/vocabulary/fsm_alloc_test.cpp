// The enter and update passes allocate nothing.
#include "game/vocabulary/fsm.h"

#include <gtest/gtest.h>

#include "tests/support/alloc_counter.h"

namespace brakko {
namespace {

// All five steps share one plain counter, and raising it allocates nothing, so the action itself
// cannot disturb the measurement.
class CountingAction : public FSMAction {
public:
    using FSMAction::FSMAction;
    void OnEnter() override { ++calls; }
    void OnUpdate() override { ++calls; }
    void OnLateUpdate() override { ++calls; }
    void OnFixedUpdate() override { ++calls; }
    void OnExit() override { ++calls; }
    int calls = 0;
};

TEST(FSMAllocation, EnterUpdateAndStateChangesAllocateNothing) {
    FSM fsm("Game");
    FSMState* lobby = fsm.AddState(0);
    FSMState* inGame = fsm.AddState(3);
    lobby->AddTransition(1, inGame);
    CountingAction a(lobby), b(lobby), c(inGame);
    lobby->AddAction(&a);
    lobby->AddAction(&b);
    inGame->AddAction(&c);
    fsm.Start(0);

    // The scope opens only after the states, transitions and actions are added and the machine is
    // started, so any allocation in that set-up is not counted.
    testsupport::AllocationScope passes;
    for (int frame = 0; frame < 100; ++frame) {
        fsm.FixedUpdate();
        fsm.Update();
        fsm.LateUpdate();
    }
    fsm.EnterState(lobby);
    fsm.SendEvent(1);
    fsm.ChangeToState(lobby);
    fsm.Update();
    EXPECT_EQ(passes.Count(), 0);
    // The counter itself works.
    testsupport::AllocationScope one;
    int* volatile kept = new int(1);  // volatile: an optimiser may drop a new/delete pair
    delete kept;
    EXPECT_EQ(one.Count(), 1);
    // Three passes over 100 frames make 300 calls, and the enter step in Start already takes the
    // total past that.
    EXPECT_GT(a.calls, 300);  // the passes really ran
    // Event 1 enters the second state and ChangeToState leaves it: one enter and one exit.
    EXPECT_EQ(c.calls, 2);
}

}  // namespace
}  // namespace brakko
