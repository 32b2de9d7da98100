// The write-behind queue: reads see queued writes at once and in order, the queue lands in the
// store, queuing allocates nothing, and a write acknowledged by the queue survives the process
// being killed before the worker could commit it.
#include "engine/prefs/pref_write_behind.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/pref_store.h"

#include "tests/engine/prefs/pref_test_support.h"
#include "tests/support/alloc_counter.h"

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

namespace {

using engine::PlayerPrefs;
using engine::PrefStatus;
using engine::PrefStore;
using engine::PrefWriteBehind;

class PrefWriteBehindTest : public prefs_test::ScratchTest {
protected:
    // The store and queue were locals of the test body and are already gone, so both shared
    // pointers are cleared before the next test can use them.
    void TearDown() override {
        PlayerPrefs::InstallWriteBehind(nullptr);
        PlayerPrefs::Install(nullptr);
        ScratchTest::TearDown();
    }
};

TEST_F(PrefWriteBehindTest, ReadsSeeQueuedWritesInOrderAndTheQueueLandsInTheStore) {
    PrefStore store;
    ASSERT_EQ(store.Open(Path()), PrefStatus::Ok);
    // An older value sits in the store itself, so that later the queued delete has to hide it and
    // not merely find nothing.
    ASSERT_EQ(store.SetString("DataLevel", "{\"level\":3}"), PrefStatus::Ok);
    // Declared after the store, the queue is destroyed first, while the store it writes to still
    // exists.
    PrefWriteBehind queue;
    ASSERT_TRUE(queue.Start(store, Path()));
    PlayerPrefs::Install(&store);
    PlayerPrefs::InstallWriteBehind(&queue);

    // Reading back after each write catches a stale answer whether the worker has already
    // committed the value or still has it queued.
    for (int gold = 1; gold <= 300; ++gold) {
        ASSERT_EQ(PlayerPrefs::SetInt("GOLD", gold), PrefStatus::Ok);
        ASSERT_EQ(PlayerPrefs::GetInt("GOLD"), gold) << "a read sees the newest queued write";
    }
    EXPECT_EQ(PlayerPrefs::SetFloat("revenueAdBanner", 0.125f), PrefStatus::Ok);
    EXPECT_EQ(PlayerPrefs::GetFloat("revenueAdBanner"), 0.125f);
    EXPECT_EQ(PlayerPrefs::GetInt("revenueAdBanner", -1), -1) << "the type rule holds in the queue";
    EXPECT_EQ(PlayerPrefs::SetString("DataLevel", "{\"level\":4}"), PrefStatus::Ok);
    EXPECT_EQ(PlayerPrefs::GetString("DataLevel"), "{\"level\":4}");
    EXPECT_EQ(PlayerPrefs::DeleteKey("DataLevel"), PrefStatus::Ok);
    // The store may still hold level 3 or 4 here; the queued delete must win over it.
    EXPECT_FALSE(PlayerPrefs::HasKey("DataLevel"));
    EXPECT_EQ(PlayerPrefs::GetString("DataLevel", "none"), "none");
    // A text too long for a journal slot is written at once, after what is queued.
    const std::string stats(2000, 's');
    EXPECT_EQ(PlayerPrefs::SetString("Stats", stats), PrefStatus::Ok);
    // Read from the store directly and before Flush, which shows that the 2000 characters did not
    // wait in the queue.
    EXPECT_EQ(store.GetString("Stats"), stats);

    // Until this returns, the newest values may be only in the queue, so the direct store reads
    // come after it.
    queue.Flush();
    EXPECT_EQ(queue.pendingCount(), 0);
    EXPECT_EQ(store.GetInt("GOLD"), 300);
    EXPECT_EQ(store.GetFloat("revenueAdBanner"), 0.125f);
    EXPECT_FALSE(store.HasKey("DataLevel"));
    EXPECT_TRUE(log_.errors.empty());
}

TEST_F(PrefWriteBehindTest, QueuingAWriteAllocatesNothingOnTheWritingThread) {
    PrefStore store;
    ASSERT_EQ(store.Open(Path()), PrefStatus::Ok);
    PrefWriteBehind queue;
    ASSERT_TRUE(queue.Start(store, Path()));
    PlayerPrefs::Install(&store);
    PlayerPrefs::InstallWriteBehind(&queue);
    for (int i = 0; i < 20; ++i) {  // warm: SQLite's memory is recycled once used
        (void)PlayerPrefs::SetInt("GOLD", i);
        (void)PlayerPrefs::GetInt("GOLD");
    }
    // Emptying the queue first keeps the warm-up writes out of the measured part.
    queue.Flush();

    const testsupport::AllocationScope writes;
    for (int i = 0; i < 200; ++i) {
        (void)PlayerPrefs::SetInt("GOLD", i);
        (void)PlayerPrefs::SetFloat("revenueAdBanner", 0.001f * float(i));
        (void)PlayerPrefs::SetString("LastLevelRoles", "8,2,5");
        (void)PlayerPrefs::GetInt("GOLD");
    }
    // Taken before Flush, so that only queuing and reading are counted.
    EXPECT_EQ(writes.Count(), 0);
    queue.Flush();
    // The loop's last i is 199, so the newest of 200 queued writes is the one that stays.
    EXPECT_EQ(store.GetInt("GOLD"), 199);
}

// The child's writes cannot reach the store (another connection holds its write lock), so when
// it is killed right after they were acknowledged they exist only in the journal.
TEST_F(PrefWriteBehindTest, AcknowledgedWritesSurviveTheProcessBeingKilledBeforeTheyAreCommitted) {
    {
        // This store closes before the fork, so no SQLite connection is shared by parent and
        // child.
        PrefStore store;
        ASSERT_EQ(store.Open(Path()), PrefStatus::Ok);
        ASSERT_EQ(store.SetInt("GOLD", 100), PrefStatus::Ok);
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sqlite3* blocker = nullptr;
        // BEGIN IMMEDIATE takes the write lock at once but, in WAL mode, leaves readers alone.
        if (sqlite3_open(Path().c_str(), &blocker) != SQLITE_OK ||
            sqlite3_exec(blocker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
            _exit(1);
        }
        PrefStore store;
        PrefWriteBehind queue;
        if (store.Open(Path()) != PrefStatus::Ok || !queue.Start(store, Path())) {
            _exit(1);
        }
        PlayerPrefs::Install(&store);
        PlayerPrefs::InstallWriteBehind(&queue);
        const bool ok = PlayerPrefs::SetInt("GOLD", 101) == PrefStatus::Ok &&  // a coin
                        PlayerPrefs::SetString("DataLevel", "{\"level\":5}") == PrefStatus::Ok &&
                        PlayerPrefs::DeleteKey("GOLD") == PrefStatus::Ok &&
                        PlayerPrefs::SetInt("GOLD", 102) == PrefStatus::Ok &&
                        PlayerPrefs::SetFloat("revenueAdBanner", 0.5f) == PrefStatus::Ok;
        // All five calls must still be queued; a smaller count would mean that something had left
        // the queue and the journal was not being tested alone.
        if (!ok || queue.pendingCount() != 5) {
            _exit(1);
        }
        // Death also closes the blocker, which frees the lock for the parent.
        raise(SIGKILL);
        _exit(2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child failed";

    PrefStore store;
    ASSERT_EQ(store.Open(Path()), PrefStatus::Ok);
    EXPECT_EQ(store.GetInt("GOLD"), 100) << "nothing reached the store before the kill";
    PrefWriteBehind queue;
    ASSERT_TRUE(queue.Start(store, Path()));  // replays the journal, in order
    // Replayed in order, GOLD goes from 100 to 101, is deleted, and ends at 102.
    EXPECT_EQ(store.GetInt("GOLD"), 102);
    EXPECT_EQ(store.GetString("DataLevel"), "{\"level\":5}");
    EXPECT_EQ(store.GetFloat("revenueAdBanner"), 0.5f);
    queue.Stop();
    PrefWriteBehind again;
    // A second start reads the journal again; entries left in it would be replayed once more, over
    // newer values.
    ASSERT_TRUE(again.Start(store, Path()));
    EXPECT_EQ(again.pendingCount(), 0) << "a replayed journal is emptied";
}

}  // namespace
