// Reads allocate nothing of their own.
#include "engine/prefs/pref_store.h"

#include "tests/engine/prefs/pref_test_support.h"

#include "tests/support/alloc_counter.h"

namespace {

using engine::PrefStatus;
using engine::PrefStore;

class PrefAllocTest : public prefs_test::ScratchTest {};

TEST_F(PrefAllocTest, ReadsAllocateNothingBeyondTheReturnedText) {
    PrefStore store;
    ASSERT_EQ(store.Open(Path()), PrefStatus::Ok);
    ASSERT_EQ(store.SetInt("GOLD", 5), PrefStatus::Ok);
    ASSERT_EQ(store.SetFloat("revenueAdBanner", 0.25f), PrefStatus::Ok);
    ASSERT_EQ(store.SetString("short", "8,2"), PrefStatus::Ok);
    // 200 characters cannot fit inside the string object, so reading this back needs the heap.
    ASSERT_EQ(store.SetString("long", std::string(200, 'j')), PrefStatus::Ok);

    (void)store.GetInt("short");  // a text read as an integer is logged, once per key

    // Counting starts only after the opening, the writes and the one logged misread, which may all
    // allocate.
    testsupport::AllocationScope reads;
    long sum = 0;
    for (int i = 0; i < 100; ++i) {
        sum += store.GetInt("GOLD") + store.GetInt("absent") + store.GetInt("short");
        sum += static_cast<long>(store.GetFloat("revenueAdBanner") * 4.0f);
        sum += store.HasKey("GOLD") ? 1 : 0;
        sum += static_cast<long>(store.GetString("short").size());  // fits the small buffer
    }
    EXPECT_EQ(reads.Count(), 0);
    // Each pass adds 5 for GOLD, 0 for the absent key and the misread text, 0.25 * 4 = 1, 1 for
    // HasKey and 3 for the length of 8,2, so 1000 in all.
    EXPECT_EQ(sum, 100 * (5 + 1 + 1 + 3));

    testsupport::AllocationScope longRead;
    const std::string text = store.GetString("long");
    // The one allocation is the returned string's own buffer.
    EXPECT_EQ(longRead.Count(), 1);
    EXPECT_EQ(text.size(), 200u);
}

}  // namespace
