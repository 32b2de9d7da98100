/*
 * Checks that Yielders hands out shared wait objects, keyed by length rounded to hundredths, and
 * that several routines can wait on one such object at once. The second test runs two coroutines
 * on a World and steps its frames by hand.
 */
#include "game/common/yielders.h"

#include "engine/core/time.h"
#include "engine/scene/world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brakko {
namespace {

TEST(Yielders, LengthsThatRoundToTheSameHundredthShareOneObject) {
    struct Case {
        float a, b;
        bool same;
    };
    // 0.494 rounds to 0.49 and 0.499 to 0.50, while 1.006 becomes 1.01 and so differs from 1.0. A
    // negative length shares the zero entry.
    const Case cases[] = {
        {0.499f, 0.5f, true},  {0.494f, 0.5f, false}, {0.494f, 0.49f, true}, {1.0f, 1.004f, true},
        {1.0f, 1.006f, false}, {0.0f, -3.0f, true},   {0.0f, 0.004f, true},  {2.5f, 2.5f, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(&Yielders::Get(c.a) == &Yielders::Get(c.b), c.same) << c.a << " vs " << c.b;
    }
    EXPECT_FLOAT_EQ(Yielders::Get(0.499f).seconds, 0.5f) << "the wait lasts the rounded length";
    EXPECT_FLOAT_EQ(Yielders::Get(0.494f).seconds, 0.49f);
    EXPECT_EQ(&Yielders::EndOffFrame(), &Yielders::EndOffFrame());
}

struct Host : engine::Component {
    std::vector<std::string> log;
};

// The tag is kept as a bare pointer across suspensions, so callers must pass text that outlives
// the routine, such as a literal.
engine::Routine WaitShared(Host& h, const char* tag) {
    co_await Yielders::Get(0.1f);
    h.log.push_back(tag);
    co_await Yielders::EndOffFrame();
    h.log.push_back(std::string(tag) + " end");
}

TEST(Yielders, SharedWaitsRunOnGameTimeForEveryRoutine) {
    engine::World world;
    Host* host = world.CreateObject("host")->AddComponent<Host>();
    host->StartRoutine(WaitShared(*host, "a"));
    host->StartRoutine(WaitShared(*host, "b"));
    engine::Time::SetTimeScale(0.0f);
    // Ten frames of 0.05 make 0.5 seconds, well past the 0.1 second wait if it ran on unscaled
    // time.
    for (int i = 0; i < 10; ++i) {
        world.Frame(0.05f);
    }
    EXPECT_TRUE(host->log.empty()) << "frozen game time holds the wait";
    engine::Time::SetTimeScale(1.0f);
    for (int i = 0; i < 3; ++i) {
        world.Frame(0.05f);
    }
    // Both tags come before either "end", so one routine's wait does not use up or delay the
    // other's.
    EXPECT_EQ(host->log, (std::vector<std::string>{"a", "b", "a end", "b end"}));
}

}  // namespace
}  // namespace brakko
