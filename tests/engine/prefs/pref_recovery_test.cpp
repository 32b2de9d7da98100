/*
 * Checks what the preference store does when its file is damaged, foreign, locked, out of reach,
 * read-only or unable to grow. Each test sets up the bad state with plain file writes, a raw
 * SQLite connection, folder rights or a process limit, then compares the status, the values, the
 * recorded errors and what is left on disk. A file that cannot serve as a store must be moved
 * aside byte for byte, while one that is merely unavailable must stay where it is.
 */
#include "engine/prefs/pref_store.h"

#include "tests/engine/prefs/pref_test_support.h"

#include <grp.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <functional>

namespace {

using engine::PrefStatus;
using engine::PrefStore;
using prefs_test::ReadBytes;
using prefs_test::ScratchTest;
using prefs_test::WriteBytes;

class PrefRecoveryTest : public ScratchTest {
protected:
    void RawSql(const std::string& path, const char* sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    // The store closes when this returns. An ASSERT that fails in here ends only the helper, and
    // the calling test goes on.
    void MakeStore(int keys) {
        PrefStore store;
        ASSERT_EQ(store.Open(Path()), PrefStatus::Ok);
        for (int i = 0; i < keys; ++i) {
            ASSERT_EQ(store.SetString("key" + std::to_string(i), std::string(40, 'v')),
                      PrefStatus::Ok);
        }
    }
    // Damage is done after the last close, so the file holds everything.
    void Overwrite(size_t offset, size_t count, char byte) {
        std::string bytes = ReadBytes(Path());
        ASSERT_GE(bytes.size(), offset + count);
        bytes.replace(offset, count, count, byte);
        WriteBytes(Path(), bytes);
    }
};

// Gives repeatable noise: each byte is the low byte of the next xorshift state, and the start
// value is fixed. A later call with the same size therefore gives the same bytes to compare with.
std::string Garbage(size_t size) {
    std::string bytes(size, '\0');
    // The state must not start at zero, because shifts and XORs would keep it there.
    uint32_t x = 2463534242u;
    for (char& c : bytes) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = static_cast<char>(x);
    }
    return bytes;
}

TEST_F(PrefRecoveryTest, DamagedFilesAreMovedAsideIntactAndAFreshStoreWorks) {
    struct Case {
        const char* name;
        std::function<void()> damage;
    };
    // The header case wipes the 16 bytes by which SQLite knows its files. The table page case
    // leaves the header whole and spoils bytes 4096 to 8191; 400 values of 40 characters take at
    // least 16000 bytes, so that range holds real content. The last two are sound SQLite files
    // that the store must still not take as its own.
    const Case cases[] = {
        {"garbage bytes", [&] { WriteBytes(Path(), Garbage(8192)); }},
        {"damaged header", [&] { MakeStore(5), Overwrite(0, 16, 'Z'); }},
        {"damaged table page", [&] { MakeStore(400), Overwrite(4096, 4096, '\xab'); }},
        {"foreign database", [&] { RawSql(Path(), "CREATE TABLE scores (n INTEGER)"); }},
        {"newer format", [&] { MakeStore(1), RawSql(Path(), "PRAGMA user_version = 2"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Copies set aside by an earlier case would upset the count of one below.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        c.damage();
        const std::string original = ReadBytes(Path());
        log_.errors.clear();

        PrefStore store;
        ASSERT_EQ(store.Open(Path()), PrefStatus::Recreated);
        auto aside = FilesStartingWith("prefs.db.corrupt-");
        // A WAL that went along starts with the same prefix, so only the database copy is left to
        // count.
        std::erase_if(aside, [](const std::string& name) { return name.ends_with("-wal"); });
        ASSERT_EQ(aside.size(), 1u);
        // Only the length of the name is compared, since the part after the prefix changes from
        // run to run: 17 characters of prefix and 15 more make 32.
        EXPECT_EQ(aside[0].size(), std::string("prefs.db.corrupt-20261223-061500").size());
        EXPECT_TRUE(ReadBytes(Path(aside[0])) == original) << "the copy set aside differs";
        EXPECT_TRUE(LogMentions(Path(), aside[0]));

        EXPECT_FALSE(store.HasKey("key0"));
        ASSERT_EQ(store.SetInt("GOLD", 3), PrefStatus::Ok);
        // Closing and opening again shows that the new file is a lasting store and gives Ok, not
        // Recreated, the second time.
        store.Close();
        ASSERT_EQ(store.Open(Path()), PrefStatus::Ok);
        EXPECT_EQ(store.GetInt("GOLD"), 3);
    }
}

// The stale WAL belongs to the damaged file; left behind it would be replayed into the new one.
TEST_F(PrefRecoveryTest, CompanionFilesGoAsideAndRepeatedDamageNeverOverwritesACopy) {
    for (int round = 0; round < 2; ++round) {
        WriteBytes(Path(), Garbage(4096));
        WriteBytes(Path("prefs.db-wal"), Garbage(1000));
        PrefStore store;
        ASSERT_EQ(store.Open(Path()), PrefStatus::Recreated);
        ASSERT_EQ(store.SetInt("round", round), PrefStatus::Ok);
        // Round 0 stores 0, so the default is -1 to tell a stored value from a missing one.
        EXPECT_EQ(store.GetInt("round", -1), round);
    }
    const auto aside = FilesStartingWith("prefs.db.corrupt-");
    ASSERT_EQ(aside.size(), 4u);  // two databases, each with its WAL
    int wals = 0;
    for (const std::string& name : aside) {
        wals += name.ends_with("-wal") ? 1 : 0;
        const std::string expected = Garbage(name.ends_with("-wal") ? 1000 : 4096);
        EXPECT_TRUE(ReadBytes(Path(name)) == expected) << name << " was changed";
    }
    EXPECT_EQ(wals, 2);
}

TEST_F(PrefRecoveryTest, UnusablePathsGiveAStatusAndTouchNothing) {
    WriteBytes(Path("plain-file"), "not a folder");
    std::filesystem::create_directories(Path("a-folder"));
    // In order: the parent folder is missing, the parent is a file, the path is itself a folder,
    // and a place where no file can be created.
    const std::string paths[] = {
        Path("missing/prefs.db"), Path("plain-file/prefs.db"), Path("a-folder"),
        "/proc/brakko-prefs.db",  // not writable even for root
    };
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        log_.errors.clear();
        PrefStore store;
        EXPECT_EQ(store.Open(path), PrefStatus::CannotOpen);
        EXPECT_FALSE(store.IsOpen());
        EXPECT_TRUE(LogMentions(path, "cannot open"));
        EXPECT_EQ(store.GetInt("GOLD", 4), 4);
        EXPECT_EQ(store.GetString("Stats", "{}"), "{}");
        EXPECT_FALSE(store.HasKey("GOLD"));
        EXPECT_EQ(store.SetInt("GOLD", 1), PrefStatus::NotOpen);
        EXPECT_EQ(store.SetString("Stats", "{}"), PrefStatus::NotOpen);
        EXPECT_EQ(store.DeleteAll(), PrefStatus::NotOpen);
        EXPECT_EQ(log_.errors.size(), 2u);  // the open, then the first write only
    }
    EXPECT_TRUE(std::filesystem::is_directory(Path("a-folder")));
    EXPECT_EQ(ReadBytes(Path("plain-file")), "not a folder");
    EXPECT_TRUE(FilesStartingWith("a-folder.corrupt").empty());
}

// Runs `body` in a child process as an unprivileged user (root writes through folder
// permissions); the child's exit code is 0 when every check in it passed.
int RunAsDroppedUser(const std::filesystem::path& folder, const std::function<bool()>& body) {
    constexpr uid_t kNobody = 65534;
    // Ownership changes before the fork, while the process may still have the rights. Run without
    // root, the calls fail, the results are dropped, and the child stays the same user.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        (void)chown(entry.path().c_str(), kNobody, kNobody);
    }
    (void)chown(folder.c_str(), kNobody, kNobody);
    const pid_t child = fork();
    if (child == 0) {
        // Groups go first and the user last, because after setuid the process may no longer change
        // its groups.
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
            _exit(3);
        }
        // _exit ends the child without running the parent's destructors or the rest of the test
        // program.
        _exit(body() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal gives 128 plus its number, so SIGSEGV (11) reads as 139 and
    // cannot pass for 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A profile in a folder the game may not write (or too full for the shared-memory file) is
// still shown: the store opens it read-only and refuses writes, logging that once.
TEST_F(PrefRecoveryTest, ReadOnlyFolderShowsTheProfileAndRefusesWrites) {
    // Under the system's temporary folder, not the build's scratch folder: the dropped user
    // must reach it, and a checkout may sit under a folder only its owner can enter.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "brakko_read_only_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path base(pattern);
    // The execute bit lets the dropped user pass through to the inner folder without listing this
    // one.
    std::filesystem::permissions(base, std::filesystem::perms::owner_all |
                                           std::filesystem::perms::group_exec |
                                           std::filesystem::perms::others_exec);
    const std::filesystem::path folder = base / "locked";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "prefs.db").string();
    {
        PrefStore store;
        ASSERT_EQ(store.Open(path), PrefStatus::Ok);
        ASSERT_EQ(store.SetInt("GOLD", 1234), PrefStatus::Ok);
        ASSERT_EQ(store.SetString("DataLevel", R"({"level": 7})"), PrefStatus::Ok);
    }
    // A WAL the last run left behind (a kill) holds a value the main file does not.
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(
            sqlite3_exec(db, "INSERT INTO prefs VALUES ('KEY', 3)", nullptr, nullptr, nullptr),
            SQLITE_OK);
        // Closing the last connection normally copies the WAL into the main file and deletes it;
        // this switch leaves KEY in the WAL alone.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close(db);
    }
    // Without the shared-memory file, and with no right to create one, the store cannot read the
    // WAL in the usual way.
    std::filesystem::remove(path + "-shm");
    ASSERT_TRUE(std::filesystem::exists(path + "-wal"));
    const std::string before = ReadBytes(path);
    std::filesystem::permissions(
        folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);

    // The child works on its own copy of the test's memory, so failed checks cannot be reported
    // through gtest; they are folded into ok and come back as the exit code.
    const int code = RunAsDroppedUser(folder, [&] {
        log_.errors.clear();
        PrefStore store;
        bool ok = store.Open(path) == PrefStatus::ReadOnly;
        ok = ok && store.IsOpen() && store.GetInt("GOLD") == 1234 && store.GetInt("KEY") == 3;
        ok = ok && store.GetString("DataLevel") == R"({"level": 7})";
        ok = ok && LogMentions(path, "read-only");
        const size_t logged = log_.errors.size();
        ok = ok && store.SetInt("GOLD", 1) == PrefStatus::ReadOnly;
        ok = ok && store.DeleteAll() == PrefStatus::ReadOnly;
        ok = ok && log_.errors.size() == logged + 1;  // the first refused write only
        ok = ok && store.GetInt("GOLD") == 1234;
        // An empty read-only folder has no profile to show.
        ok = ok && PrefStore().Open((folder / "none.db").string()) == PrefStatus::CannotOpen;
        return ok;
    });
    // The folder must be writable again before its contents can be removed.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadBytes(path), before) << "a read-only open changes nothing";
    EXPECT_FALSE(std::filesystem::exists(path + "-shm"));
    std::filesystem::remove_all(base);
}

// A healthy file that another process holds locked is not ours to move.
TEST_F(PrefRecoveryTest, LockedFileIsLeftInPlace) {
    MakeStore(1);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(Path().c_str(), &other), SQLITE_OK);
    // In exclusive locking mode the lock outlasts the COMMIT and goes only when the connection
    // closes.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    PrefStore store;
    EXPECT_EQ(store.Open(Path()), PrefStatus::CannotOpen);
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(FilesStartingWith("prefs.db.corrupt-").empty());
    ASSERT_EQ(store.Open(Path()), PrefStatus::Ok);
    EXPECT_TRUE(store.HasKey("key0"));
}

// A full disk, simulated with the file-size limit: the write fails, earlier values stay.
TEST_F(PrefRecoveryTest, FailedWriteIsReportedAndTheStoreKeepsWorking) {
    PrefStore store;
    ASSERT_EQ(store.Open(Path()), PrefStatus::Ok);
    ASSERT_EQ(store.SetInt("GOLD", 7), PrefStatus::Ok);

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default this signal kills the process; ignored, the oversized write fails with an error
    // that SQLite can report.
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 256 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // 2 << 20 is 2 MiB, eight times the 256 KiB limit, so the value cannot be written whatever the
    // file already holds.
    const PrefStatus big = store.SetString("CONFIG_CACHED", std::string(2 << 20, 'c'));
    // The limit covers each file the process writes, so it is lifted before the checks, which may
    // print. The hard limit was left alone, which is why raising the soft one back is allowed.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(big, PrefStatus::WriteFailed);
    EXPECT_TRUE(LogMentions("CONFIG_CACHED", Path()));
    EXPECT_FALSE(store.HasKey("CONFIG_CACHED"));
    EXPECT_EQ(store.GetInt("GOLD"), 7);
    ASSERT_EQ(store.SetInt("KEY", 1), PrefStatus::Ok);
    store.Close();
    ASSERT_EQ(store.Open(Path()), PrefStatus::Ok);
    EXPECT_EQ(store.GetInt("GOLD"), 7);
    EXPECT_EQ(store.GetInt("KEY"), 1);
    EXPECT_FALSE(store.HasKey("CONFIG_CACHED"));
}

}  // namespace
