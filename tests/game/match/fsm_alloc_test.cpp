// The enter and update passes allocate nothing. The global operator new of this executable
// counts allocations while a check is armed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "game/match/fsm.h"

namespace {

// Replaces the program's global allocation functions with versions on malloc and free that count
// while a flag is up, then runs a state machine of two states under that count. Everything that
// may allocate, such as adding states and actions, comes before the flag goes up. The flag and the
// counter are plain globals, so the count fits a single thread.
bool gCounting = false;
long gAllocations = 0;

}  // namespace

void* operator new(std::size_t size) {
    if (gCounting) {
        ++gAllocations;
    }
    // malloc may return null for size 0, while operator new must give a valid pointer, hence the
    // one byte.
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    // Passes through the single form, so an array counts once.
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace brakko {
namespace {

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

    gAllocations = 0;
    gCounting = true;
    for (int frame = 0; frame < 100; ++frame) {
        fsm.FixedUpdate();
        fsm.Update();
        fsm.LateUpdate();
    }
    fsm.EnterState(lobby);
    fsm.SendEvent(1);
    fsm.ChangeToState(lobby);
    fsm.Update();
    gCounting = false;

    EXPECT_EQ(gAllocations, 0);
    // The counter itself works.
    gCounting = true;
    delete new int(1);
    gCounting = false;
    EXPECT_EQ(gAllocations, 1);
    EXPECT_GT(a.calls, 300);  // the passes really ran
    // One call on entering by the event, one on leaving for the lobby.
    EXPECT_EQ(c.calls, 2);
}

}  // namespace
}  // namespace brakko
