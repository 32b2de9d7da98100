#include "engine/prefs/pref_connection.h"

#include "engine/core/log.h"
#include "engine/prefs/sqlite_heap.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace engine {
namespace {

// Version 1 of the file: one table, the value's SQLite type is the preference's type.
constexpr int kSchemaVersion = 1;
constexpr const char* kCreateTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL CHECK "
    "(typeof(value) IN ('integer', 'real', 'text'))) WITHOUT ROWID";

bool IsDamagedCode(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

std::string Describe(sqlite3* db, int rc) {
    std::string text = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    text += " (code ";
    text += std::to_string(rc);
    text += ")";
    return text;
}

// Runs one statement of constant SQL and hands its first column of the first row to 'firstText'.
int RunConstant(sqlite3* db, const char* sql, std::string* firstText) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        return rc;
    }
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW && firstText != nullptr) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        firstText->assign(text != nullptr ? reinterpret_cast<const char*>(text) : "");
    }
    while (rc == SQLITE_ROW) {
        rc = sqlite3_step(stmt);
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

OpenOutcome Fail(PrefStore::Impl& impl, int rc, std::string& problem, const char* step) {
    problem = std::string(step) + ": " + Describe(impl.db, rc);
    CloseConnection(impl);
    const int primary = rc & 0xff;
    if (IsDamagedCode(rc)) {
        return OpenOutcome::Damaged;
    }
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED ? OpenOutcome::Busy
                                                              : OpenOutcome::Unavailable;
}

OpenOutcome Damaged(PrefStore::Impl& impl, std::string& problem, std::string why) {
    problem = std::move(why);
    CloseConnection(impl);
    return OpenOutcome::Damaged;
}

enum class Contents { Empty, Ours };

// Looks at the file without changing it: an empty file is ours to fill, anything else must hold
// exactly our table. Damaged files are closed and reported.
OpenOutcome Inspect(PrefStore::Impl& impl, Contents& contents, std::string& problem) {
    std::string check;
    int rc = RunConstant(impl.db, "PRAGMA quick_check", &check);
    if (rc != SQLITE_OK) {
        return Fail(impl, rc, problem, "checking integrity");
    }
    if (check != "ok") {
        return Damaged(impl, problem, "fails its integrity check: " + check);
    }
    std::string text;
    rc = RunConstant(impl.db, "PRAGMA user_version", &text);
    if (rc != SQLITE_OK) {
        return Fail(impl, rc, problem, "reading the format version");
    }
    const int version = std::atoi(text.c_str());
    std::string objects;
    rc = RunConstant(impl.db, "SELECT count(*) FROM sqlite_master", &objects);
    if (rc != SQLITE_OK) {
        return Fail(impl, rc, problem, "reading the schema");
    }
    if (version == 0 && objects == "0") {
        contents = Contents::Empty;
        return OpenOutcome::Ok;
    }
    if (version != kSchemaVersion) {
        return Damaged(impl, problem,
                       "has format version " + std::to_string(version) + ", expected " +
                           std::to_string(kSchemaVersion));
    }
    std::string sql;
    rc = RunConstant(impl.db, "SELECT sql FROM sqlite_master WHERE name = 'prefs'", &sql);
    if (rc != SQLITE_OK) {
        return Fail(impl, rc, problem, "reading the schema");
    }
    if (objects != "1" || sql != kCreateTable) {
        return Damaged(impl, problem, "does not hold the preference table");
    }
    contents = Contents::Ours;
    return OpenOutcome::Ok;
}

int CreateTable(sqlite3* db) {
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK) {
        rc = sqlite3_exec(db, "PRAGMA user_version = 1", nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK) {
        rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    } else {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return rc;
}

void SetCloseKeepsWal(sqlite3* db, bool keep) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, keep ? 1 : 0, nullptr);
    int persist = keep ? 1 : 0;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
}

int Prepare(sqlite3* db, const char* sql, sqlite3_stmt** stmt) {
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
}

// WAL, synchronous=NORMAL and the table of an empty file.
OpenOutcome PrepareForWrites(PrefStore::Impl& impl, Contents contents, std::string& problem) {
    SetCloseKeepsWal(impl.db, false);
    std::string mode;
    int rc = RunConstant(impl.db, "PRAGMA journal_mode = WAL", &mode);
    if (rc != SQLITE_OK) {
        return Fail(impl, rc, problem, "switching to WAL");
    }
    if (mode != "wal") {
        EngineLogWarning("prefs: '" + impl.path + "' cannot use WAL, journal mode is '" + mode +
                         "'; writes will be slower");
    }
    rc = RunConstant(impl.db, "PRAGMA synchronous = NORMAL", nullptr);
    if (rc != SQLITE_OK) {
        return Fail(impl, rc, problem, "setting synchronous");
    }
    if (contents == Contents::Empty) {
        rc = CreateTable(impl.db);
        if (rc != SQLITE_OK) {
            return Fail(impl, rc, problem, "creating the table");
        }
    }
    return OpenOutcome::Ok;
}

}  // namespace

OpenOutcome OpenConnection(PrefStore::Impl& impl, std::string& problem, Access access) {
    UseRecyclingHeapForSqlite();
    CloseConnection(impl);
    const bool readOnly = access == Access::ReadOnly;
    // Reading a WAL file needs its shared-memory index, which a read-only or full folder cannot
    // hold. Read-only, the index is kept in the process instead: the "unix-none" file system
    // takes no locks, and exclusive locking mode keeps the index in memory.
    int rc = sqlite3_open_v2(
        impl.path.c_str(), &impl.db,
        readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
        readOnly ? "unix-none" : nullptr);
    if (rc != SQLITE_OK) {
        return Fail(impl, rc, problem, "opening");
    }
    sqlite3_extended_result_codes(impl.db, 1);
    // Another process (a second copy of the game) may hold the lock for a moment.
    sqlite3_busy_timeout(impl.db, 250);
    if (readOnly) {
        rc = RunConstant(impl.db, "PRAGMA locking_mode = EXCLUSIVE", nullptr);
        if (rc != SQLITE_OK) {
            return Fail(impl, rc, problem, "keeping the index in memory");
        }
    }

    // Nothing is written before the file is known to be ours, so a file set aside is unchanged:
    // closing must neither checkpoint a WAL into it nor delete that WAL.
    SetCloseKeepsWal(impl.db, true);
    Contents contents = Contents::Empty;
    const OpenOutcome inspected = Inspect(impl, contents, problem);
    if (inspected != OpenOutcome::Ok) {
        return inspected;
    }
    if (readOnly) {
        if (contents == Contents::Empty) {
            problem = "the file holds no preferences and cannot be written";
            CloseConnection(impl);
            return OpenOutcome::Unavailable;
        }
    } else {
        const OpenOutcome prepared = PrepareForWrites(impl, contents, problem);
        if (prepared != OpenOutcome::Ok) {
            return prepared;
        }
    }
    rc = Prepare(impl.db, "SELECT value FROM prefs WHERE key = ?1", &impl.get);
    if (rc == SQLITE_OK) {
        rc = Prepare(impl.db,
                     "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                     "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                     &impl.set);
    }
    if (rc == SQLITE_OK) {
        rc = Prepare(impl.db, "DELETE FROM prefs WHERE key = ?1", &impl.remove);
    }
    if (rc == SQLITE_OK) {
        rc = Prepare(impl.db, "DELETE FROM prefs", &impl.removeAll);
    }
    if (rc != SQLITE_OK) {
        return Fail(impl, rc, problem, "preparing statements");
    }
    return OpenOutcome::Ok;
}

void CloseConnection(PrefStore::Impl& impl) {
    for (sqlite3_stmt** stmt : {&impl.get, &impl.set, &impl.remove, &impl.removeAll}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (impl.db != nullptr) {
        sqlite3_close_v2(impl.db);
        impl.db = nullptr;
    }
}

bool MoveAside(const std::string& path, std::string& asidePath, std::string& problem) {
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof(stamp), "%Y%m%d-%H%M%S", &local);

    // Never overwrite an earlier copy, even one set aside in the same second.
    const std::string base = path + ".corrupt-" + stamp;
    struct stat info;
    asidePath = base;
    for (int n = 2; lstat(asidePath.c_str(), &info) == 0; ++n) {
        asidePath = base + "-" + std::to_string(n);
    }
    if (std::rename(path.c_str(), asidePath.c_str()) != 0) {
        problem = std::string("renaming to '") + asidePath + "' failed: " + std::strerror(errno);
        return false;
    }
    // A stale WAL left beside a fresh file would be replayed into it; keep it with its database.
    for (const char* suffix : {"-wal", "-journal"}) {
        const std::string from = path + suffix;
        if (lstat(from.c_str(), &info) == 0 &&
            std::rename(from.c_str(), (asidePath + suffix).c_str()) != 0) {
            problem = "renaming '" + from + "' failed: " + std::strerror(errno);
            return false;
        }
    }
    // The shared-memory index is rebuilt from the WAL; a stale one must not meet the new file.
    std::remove((path + "-shm").c_str());
    return true;
}

}  // namespace engine
