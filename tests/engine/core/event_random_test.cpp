/*
 * Checks that an event's handler list can change in the middle of a raise, and that seeded random
 * draws repeat and respect their bounds. The two tests share nothing, but the random one reseeds a
 * generator that is reached through static calls.
 */
#include "engine/core/event.h"
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <vector>

namespace {

TEST(Event, RaisingIsSafeWhileHandlersSubscribeAndUnsubscribe) {
    engine::Event<int> e;
    std::vector<int> seen;
    // Declared before the first handler because that lambda captures it by reference; the real
    // token arrives only with the later Subscribe.
    engine::EventToken second;
    engine::EventToken first = e.Subscribe([&](int v) {
        seen.push_back(v);
        e.Unsubscribe(second);  // removed during the raise: not called
        e.Subscribe([&](int w) { seen.push_back(w * 100); });  // added: from the next raise
    });
    second = e.Subscribe([&](int v) { seen.push_back(-v); });
    e.Raise(1);
    EXPECT_EQ(seen, (std::vector<int>{1}));
    // Without this the first handler would run again, recording 2 and adding yet another handler.
    e.Unsubscribe(first);
    e.Raise(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 200}));
    EXPECT_EQ(e.HandlerCount(), 1u);
    // A token that matches no handler is ignored, so the count stays at 1.
    engine::EventToken unknown{999};
    e.Unsubscribe(unknown);
    EXPECT_EQ(e.HandlerCount(), 1u);
}

TEST(Random, SeededDrawsRepeatAndRangesKeepTheirEnds) {
    engine::Random::Seed(7);
    std::array<int, 8> a{};
    for (int& v : a) {
        v = engine::Random::RangeInt(0, 1000);
    }
    engine::Random::Seed(7);
    for (int v : a) {
        EXPECT_EQ(engine::Random::RangeInt(0, 1000), v);
    }
    bool sawMax = false;
    // Each inclusive draw hits 3 about one time in four, so 2000 draws without it are practically
    // impossible.
    for (int i = 0; i < 2000; ++i) {
        const int exclusive = engine::Random::RangeInt(0, 3);
        EXPECT_GE(exclusive, 0);
        EXPECT_LT(exclusive, 3);
        const int inclusive = engine::Random::RangeIntInclusive(0, 3);
        sawMax |= inclusive == 3;
        const float r = engine::Random::Range(-1.0f, 1.0f);
        EXPECT_GE(r, -1.0f);
        EXPECT_LE(r, 1.0f);
        EXPECT_LE(glm::length(engine::Random::InsideUnitCircle()), 1.0f);
        EXPECT_NEAR(glm::length(engine::Random::OnUnitSphere()), 1.0f, 1e-5f);
    }
    EXPECT_TRUE(sawMax);
    // An empty range returns its lower end.
    EXPECT_EQ(engine::Random::RangeInt(5, 5), 5);
    std::array<int, 5> items{1, 2, 3, 4, 5};
    engine::Random::Shuffle(std::span<int>(items));
    // Sorting removes the order, so this proves only that no element was lost or duplicated.
    std::sort(items.begin(), items.end());
    EXPECT_EQ(items, (std::array<int, 5>{1, 2, 3, 4, 5}));
}

}  // namespace
