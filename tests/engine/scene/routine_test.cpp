/*
 * Checks how coroutines run on a component: StartRoutine runs the body up to its first wait, and
 * World::Frame resumes it once the wait is over. The coroutines log to their Host or to local
 * variables, and the tests compare what was logged after a number of frames. Waits can follow
 * scaled game time, real time, a condition or a point in the frame. Stopping a routine, or
 * disabling or destroying its object, ends it.
 */
#include "engine/core/time.h"
#include "engine/scene/world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Component;
using engine::Routine;
using engine::World;

struct Host : Component {
    std::vector<std::string> log;
};

// The coroutine keeps seconds as a copy but h as a reference, so the host has to outlive each
// resume.
Routine WaitGame(Host& h, float seconds) {
    h.log.push_back("start");
    co_await engine::WaitForSeconds{seconds};
    // The frame number shows when the wait ended, not just that it did.
    h.log.push_back("after " + std::to_string(engine::Time::frameCount()));
}

Routine Inner(Host& h) {
    h.log.push_back("inner");
    co_await engine::NextFrame{};
    h.log.push_back("inner done");
}

// Inner runs at once up to its own wait. When it finishes, Outer goes on in the same frame, so one
// frame is enough for the whole log.
Routine Outer(Host& h) {
    co_await Inner(h);
    h.log.push_back("outer done");
}

class Routines : public ::testing::Test {
protected:
    World world;
    Host* host = world.CreateObject("host")->AddComponent<Host>();
};

TEST_F(Routines, RunsAtOnceThenResumesWhenGameTimeHasPassed) {
    host->StartRoutine(WaitGame(*host, 0.05f));
    EXPECT_EQ(host->log, (std::vector<std::string>{"start"}));
    for (int i = 0; i < 10; ++i) {
        world.Frame(0.02f);  // game time after frame n: 0.02 n
    }
    // Game time is 0.04 s after frame 2, still short of 0.05, and 0.06 s after frame 3.
    EXPECT_EQ(host->log, (std::vector<std::string>{"start", "after 3"}));
}

TEST_F(Routines, ZeroLengthWaitStillWaitsForTheNextFrame) {
    // Even a zero wait suspends, so just "start" is logged before the first frame.
    host->StartRoutine(WaitGame(*host, 0.0f));
    EXPECT_EQ(host->log.size(), 1u);
    world.Frame(0.02f);
    EXPECT_EQ(host->log.back(), "after 1");
}

TEST_F(Routines, FrozenGameTimeHoldsGameWaitsButNotRealtimeWaits) {
    engine::Time::SetTimeScale(0.0f);
    host->StartRoutine(WaitGame(*host, 0.1f));
    // The lambda object is gone after this statement, so it captures nothing and takes the host as
    // a parameter, which the coroutine stores itself.
    host->StartRoutine([](Host& h) -> Routine {
        co_await engine::WaitForSecondsRealtime{0.1f};
        h.log.push_back("real");
    }(*host));
    // The frames add up to 0.2 s unscaled, past both 0.1 s waits, but at scale 0 game time does
    // not move. The realtime wait counts the unscaled frame time.
    for (int i = 0; i < 10; ++i) {
        world.Frame(0.02f);
    }
    EXPECT_EQ(host->log, (std::vector<std::string>{"start", "real"}));
    // The scale is static and would freeze the game time of later tests.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(Routines, AwaitedRoutineRunsToItsEndFirst) {
    host->StartRoutine(Outer(*host));
    world.Frame(0.02f);
    EXPECT_EQ(host->log, (std::vector<std::string>{"inner", "inner done", "outer done"}));
}

TEST_F(Routines, StopByHandleDisableAndDestroyEndTheRoutine) {
    struct Case {
        const char* what;
        std::function<void(World&, Host&, engine::RoutineHandle&)> stop;
    };
    const Case cases[] = {
        {"handle", [](World&, Host& h, engine::RoutineHandle& r) { h.StopRoutine(r); }},
        {"object disabled",
         [](World&, Host& h, engine::RoutineHandle&) { h.gameObject().SetActive(false); }},
        {"object destroyed",
         [](World& w, Host& h, engine::RoutineHandle&) { w.Destroy(&h.gameObject()); }},
    };
    for (const Case& c : cases) {
        World w;
        Host* h = w.CreateObject("h")->AddComponent<Host>();
        // Points into the host, so it dangles once the host is destroyed; the log check below
        // leaves that case out.
        std::vector<std::string>* log = &h->log;
        auto r = h->StartRoutine(WaitGame(*h, 0.05f));
        EXPECT_TRUE(h->IsRoutineRunning(r));
        c.stop(w, *h, r);
        for (int i = 0; i < 10; ++i) {
            w.Frame(0.02f);
        }
        // One entry means "start" alone: the routine never got past its wait, though ten frames
        // cover 0.2 s. The active count is checked in all three cases.
        if (std::string(c.what) != "object destroyed") {
            EXPECT_EQ(log->size(), 1u) << c.what;
        }
        EXPECT_EQ(w.routines().ActiveCount(), 0u) << c.what;
    }
}

TEST_F(Routines, ARoutineMayStopItselfAndSharedWaitObjectsServeMany) {
    // Two routines wait on one const object, so the progress of a wait has to be kept per routine.
    static const engine::WaitForSeconds shared{0.04f};
    int resumed = 0;
    engine::RoutineHandle self;
    auto body = [&](Host& h) -> Routine {
        co_await shared;
        ++resumed;
        // Stopping itself does not cut the body short here: it runs on to the next co_await and is
        // not resumed after that.
        h.StopRoutine(self);
        co_await shared;
        ++resumed;
    };
    // The handle is assigned before the body reads it, because the body suspends at its first wait
    // before StartRoutine returns.
    self = host->StartRoutine(body(*host));
    auto other = [&]() -> Routine {
        co_await shared;
        ++resumed;
    };
    host->StartRoutine(other());
    for (int i = 0; i < 10; ++i) {
        world.Frame(0.02f);
    }
    // One from each routine. The second increment in body would make it 3.
    EXPECT_EQ(resumed, 2);
    EXPECT_EQ(world.routines().ActiveCount(), 0u);
}

TEST_F(Routines, WaitUntilAndEndOfFrame) {
    bool flag = false;
    std::vector<std::string> order;
    // A named lambda: the coroutine reads its captures after the start call returns.
    auto body = [&]() -> Routine {
        co_await engine::WaitUntil{[&] { return flag; }};
        order.push_back("until");
        co_await engine::WaitForEndOfFrame{};
        order.push_back("end of frame");
    };
    host->StartRoutine(body());
    world.Frame(0.02f);
    EXPECT_TRUE(order.empty());
    flag = true;
    // The condition is tested again in this frame, and the end-of-frame wait that follows is over
    // within the same frame.
    world.Frame(0.02f);
    EXPECT_EQ(order, (std::vector<std::string>{"until", "end of frame"}));
}

}  // namespace
