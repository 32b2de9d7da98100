#include "game/vocabulary/fsm.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/game/log_capture.h"

namespace brakko {
namespace {

using Trace = std::vector<std::string>;

// Writes "<label>.<step>" to a shared trace; a step may carry extra behaviour.
class TraceAction : public FSMAction {
public:
    TraceAction(FSMState* owner, std::string label, Trace& trace)
        : FSMAction(owner), label_(std::move(label)), trace_(trace) {}

    void OnEnter() override { Step("enter", onEnter); }
    void OnUpdate() override { Step("update", onUpdate); }
    void OnLateUpdate() override { Step("late", nullptr); }
    void OnFixedUpdate() override { Step("fixed", nullptr); }
    void OnExit() override { Step("exit", nullptr); }

    std::function<void()> onEnter;
    std::function<void()> onUpdate;

private:
    void Step(const char* step, const std::function<void()>& extra) {
        trace_.push_back(label_ + "." + step);
        if (extra) {
            extra();
        }
    }

    std::string label_;
    Trace& trace_;
};

// A machine with states 1 and 2, actions A, B, C in state 1 and D in state 2.
struct TwoStates {
    FSM fsm{"Npc"};
    Trace trace;
    FSMState* one = fsm.AddState(1);
    FSMState* two = fsm.AddState(2);
    TraceAction a{one, "A", trace};
    TraceAction b{one, "B", trace};
    TraceAction c{one, "C", trace};
    TraceAction d{two, "D", trace};

    TwoStates() {
        one->AddAction(&a);
        one->AddAction(&b);
        one->AddAction(&c);
        two->AddAction(&d);
    }
};

TEST(FSM, EachPassCallsItsStepInListOrder) {
    TwoStates m;
    m.fsm.Update();  // never started: nothing runs
    EXPECT_TRUE(m.trace.empty());

    m.fsm.Start(1);
    m.fsm.Update();
    m.fsm.LateUpdate();
    m.fsm.FixedUpdate();
    m.fsm.ChangeToState(m.two);
    EXPECT_EQ(m.trace, (Trace{"A.enter", "B.enter", "C.enter", "A.update", "B.update", "C.update",
                              "A.late", "B.late", "C.late", "A.fixed", "B.fixed", "C.fixed",
                              "A.exit", "B.exit", "C.exit", "D.enter"}));
    EXPECT_EQ(m.fsm.GetCurrentState(), 2);
}

TEST(FSM, ChangingToTheCurrentStateExitsAndEntersItOnce) {
    TwoStates m;
    m.fsm.Start(1);
    m.trace.clear();
    m.fsm.ChangeToState(m.one);
    EXPECT_EQ(m.trace, (Trace{"A.exit", "B.exit", "C.exit", "A.enter", "B.enter", "C.enter"}));
}

TEST(FSM, StateChangeDuringUpdateEndsThePass) {
    TwoStates m;
    m.b.onUpdate = [&] { m.fsm.ChangeToState(m.two); };
    m.fsm.Start(1);
    m.trace.clear();
    m.fsm.Update();
    // C gets no update; the new state is entered inside B's call.
    EXPECT_EQ(m.trace, (Trace{"A.update", "B.update", "A.exit", "B.exit", "C.exit", "D.enter"}));
    m.trace.clear();
    m.fsm.Update();
    EXPECT_EQ(m.trace, (Trace{"D.update"}));
}

TEST(FSM, StateChangeDuringEnterSkipsTheRestOfTheEnterPass) {
    TwoStates m;
    m.a.onEnter = [&] { m.fsm.ChangeToState(m.two); };
    m.fsm.Start(1);
    EXPECT_EQ(m.trace, (Trace{"A.enter", "A.exit", "B.exit", "C.exit", "D.enter"}));
    EXPECT_EQ(m.fsm.GetCurrentState(), 2);
}

TEST(FSM, PassReReadsTheListLength) {
    TwoStates m;
    TraceAction late{m.one, "E", m.trace};
    m.fsm.Start(1);
    m.trace.clear();

    // Appended during the pass: runs in the same pass, but never got OnEnter.
    m.a.onUpdate = [&] { m.one->AddAction(&late); };
    m.fsm.Update();
    EXPECT_EQ(m.trace, (Trace{"A.update", "B.update", "C.update", "E.update"}));

    // Removing the running action shifts the list: the next one (B) is skipped this pass.
    m.a.onUpdate = [&] { EXPECT_TRUE(m.one->RemoveAction(&m.a)); };
    m.trace.clear();
    m.fsm.Update();
    EXPECT_EQ(m.trace, (Trace{"A.update", "C.update", "E.update"}));

    // A removed action gets no exit.
    m.trace.clear();
    m.fsm.ChangeToState(m.two);
    EXPECT_EQ(m.trace, (Trace{"B.exit", "C.exit", "E.exit", "D.enter"}));
}

TEST(FSM, MisuseIsLoggedAndIgnored) {
    test::LogCapture log;
    TwoStates m;

    // Duplicate state: nothing returned, the existing state keeps its actions.
    EXPECT_EQ(m.fsm.AddState(1), nullptr);
    EXPECT_EQ(m.fsm.GetState(1), m.one);
    EXPECT_EQ(m.one->GetActions().size(), 3u);

    m.fsm.Start(9);
    m.fsm.Update();
    EXPECT_TRUE(m.trace.empty());  // still not started

    m.one->AddAction(&m.a);
    EXPECT_EQ(m.one->GetActions().size(), 3u);
    m.one->AddAction(&m.d);  // owned by state 2: added anyway
    EXPECT_EQ(m.one->GetActions().back(), &m.d);

    m.one->AddTransition(7, m.two);
    m.one->AddTransition(7, m.one);
    EXPECT_EQ(m.one->GetTransition(7), m.two);

    m.fsm.Start(1);
    m.fsm.SendEvent(8);
    EXPECT_EQ(m.fsm.GetCurrentState(), 1);

    const std::string actionText = m.a.ToString();
    EXPECT_NE(actionText.find("TraceAction"), std::string::npos) << actionText;
    EXPECT_EQ(log.lines,
              (Trace{"warning:The FSM already contains: 1", "warning:The FSM doesn't contain: 9",
                     "warning:This state already contains " + actionText,
                     "warning:This state doesn't own " + m.d.ToString(),
                     "error:state 1 already contains transition for 7",
                     "warning:The current state 1 of FSM Npc has no transition for "
                     "event 8"}));
}

TEST(FSM, EventsFollowTheCurrentStatesTransitions) {
    TwoStates m;
    m.one->AddTransition(5, m.two);
    m.two->AddTransition(6, m.one);
    EXPECT_EQ(m.fsm.ResolveTransition(5), nullptr);  // not started
    m.fsm.Start(1);
    EXPECT_EQ(m.fsm.ResolveTransition(5), m.two);
    EXPECT_EQ(m.fsm.GetCurrentState(), 1);  // resolving does not move

    m.trace.clear();
    m.one->SendEvent(5);  // a state forwards to its machine
    EXPECT_EQ(m.fsm.GetCurrentState(), 2);
    m.fsm.SendEvent(6);
    EXPECT_EQ(m.fsm.GetCurrentState(), 1);
    EXPECT_EQ(m.trace, (Trace{"A.exit", "B.exit", "C.exit", "D.enter", "D.exit", "A.enter",
                              "B.enter", "C.enter"}));
}

// A level's action may outlive the game's machine at shut-down, or go first during play.
TEST(FSM, ActionsAndTheirMachineMayGoInEitherOrder) {
    Trace trace;
    auto fsm = std::make_unique<FSM>("Game");
    FSMState* one = fsm->AddState(1);
    auto kept = std::make_unique<TraceAction>(one, "K", trace);
    auto gone = std::make_unique<TraceAction>(one, "G", trace);
    one->AddAction(kept.get());
    one->AddAction(gone.get());

    gone.reset();  // leaves the list: the next pass does not meet it
    ASSERT_EQ(one->GetActions().size(), 1u);
    fsm->Start(1);
    EXPECT_EQ(trace, (Trace{"K.enter"}));

    fsm.reset();  // the machine first: the action knows it has no state
    EXPECT_EQ(kept->GetOwner(), nullptr);
    kept.reset();
}

}  // namespace
}  // namespace brakko
