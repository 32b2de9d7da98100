/*
 * Warms the Yielders cache, then counts allocations while the same waits are requested again.
 */
#include "game/common/yielders.h"

#include "tests/support/alloc_counter.h"

#include <gtest/gtest.h>

namespace brakko {
namespace {

TEST(YieldersAlloc, CachedLengthsAreHandedOutWithoutAllocating) {
    const float lengths[] = {0.1f, 0.5f, 1.5f, 3.0f};
    for (float s : lengths) {
        Yielders::Get(s);
    }
    testsupport::AllocationScope scope;
    for (int round = 0; round < 100; ++round) {
        for (float s : lengths) {
            // The offset stays within the same hundredth, 0.501 still giving 0.50, so the warmed
            // entry is reused.
            Yielders::Get(s + 0.001f);
        }
        Yielders::EndOffFrame();
    }
    EXPECT_EQ(scope.Count(), 0);
}

}  // namespace
}  // namespace brakko
