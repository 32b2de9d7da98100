/*
 * Reads and writes typed values through the four statements that the connection prepares when it
 * opens. Open tries the file for writing, falls back to reading only, or moves a damaged file
 * aside and starts a new one. A getter holds a StatementUse, steps the shared lookup statement and
 * checks the stored type before it converts. A setter binds first and then calls Write, which
 * refuses or steps the statement and unbinds it either way. With no connection open, reads give
 * the default or false and writes give NotOpen.
 */
#include "engine/prefs/pref_store.h"

#include "engine/core/log.h"
#include "engine/prefs/pref_connection.h"

#include <cassert>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// SQLite's default limit on one value.
constexpr size_t kMaxTextBytes = 1000000000;

// Binds the key without copying it; the statement is reset and unbound before the call returns.
void BindKey(sqlite3_stmt* stmt, std::string_view key) {
    // The limit also keeps the cast below in range: 1000000000 is under the largest int,
    // 2147483647.
    assert(key.size() <= kMaxTextBytes);
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

// Resets and unbinds a statement when a call leaves, whatever path it takes.
class StatementUse {
public:
    // Borrows the statement; the connection still owns and finalizes it.
    explicit StatementUse(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~StatementUse() {
        // SQLite refuses to bind to a statement that was stepped and not reset. The reset also
        // ends the read that an unfinished lookup holds open on the file.
        sqlite3_reset(stmt_);
        // A reset keeps the bindings, so they are dropped separately; they point at the caller's
        // key and text, which may be gone after the call.
        sqlite3_clear_bindings(stmt_);
    }
    // A copy would reset the same statement a second time, perhaps in the middle of its next use.
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* stmt_;
};

// Call this straight after the failing step: sqlite3_errmsg describes the connection's most recent
// call, so another SQLite call in between could change the text.
void LogFailure(const PrefStore::Impl& impl, const char* what, std::string_view key,
                const char* fallback) {
    std::string message = "prefs: ";
    message += what;
    message += " '";
    message += key;
    message += "' in '";
    message += impl.path;
    message += "' failed: ";
    message += sqlite3_errmsg(impl.db);
    message += "; ";
    message += fallback;
    EngineLogError(message);
}

// Steps the lookup of 'key'; returns the statement positioned on its row, or null when the key
// is absent or the read failed (logged).
sqlite3_stmt* Lookup(const PrefStore::Impl& impl, std::string_view key, const char* what) {
    // The caller must already hold a StatementUse on impl.get. This function does not reset the
    // statement, so the row stays readable until that guard ends.
    BindKey(impl.get, key);
    const int rc = sqlite3_step(impl.get);
    if (rc == SQLITE_ROW) {
        return impl.get;
    }
    // SQLITE_DONE is the ordinary result for an absent key and stays silent; other codes, such as
    // a busy or unreadable file, are logged.
    if (rc != SQLITE_DONE) {
        LogFailure(impl, what, key, "using the default");
    }
    return nullptr;
}

// A stored value of another type (or out of range) is outside input, not a missing key: the
// caller gets its default and the log names the key, once per key and store.
void LogUnreadable(PrefStore::Impl& impl, std::string_view key, sqlite3_stmt* row,
                   const char* wanted, const char* why = nullptr) {
    // The set's transparent comparison looks up the view directly, so a repeated bad read builds
    // no string.
    if (impl.wrongTypeLogged.find(key) != impl.wrongTypeLogged.end()) {
        return;
    }
    impl.wrongTypeLogged.emplace(key);
    // Indexed by SQLite's type codes, which run from SQLITE_INTEGER = 1 to SQLITE_NULL = 5; a
    // stored float has code 2 and gives "a float". Entry 0 only fills the gap.
    static const char* const kTypeNames[] = {"",       "an integer", "a float",
                                             "a text", "a blob",     "null"};
    const int type = sqlite3_column_type(row, 0);
    std::string message = "prefs: '" + std::string(key) + "' in '" + impl.path + "' holds ";
    // 'why' takes precedence because a number out of range has the right type: the type name alone
    // would say "holds an integer, not a 32-bit integer".
    message += why != nullptr ? why : (type >= 1 && type <= 5 ? kTypeNames[type] : "a value");
    message += ", not ";
    message += wanted;
    message += "; using the default (logged once per key)";
    EngineLogError(message);
}

// The flag is cleared by Open and not by Close, so each Open allows one more message.
PrefStatus NotOpen(PrefStore::Impl& impl, const char* what, std::string_view key) {
    if (!impl.notOpenLogged) {
        impl.notOpenLogged = true;
        EngineLogError(std::string("prefs: ") + what + " '" + std::string(key) +
                       "' on a store that is not open; not saved (logged once)");
    }
    return PrefStatus::NotOpen;
}

// Runs a bound write statement as its own transaction.
PrefStatus Write(PrefStore::Impl& impl, sqlite3_stmt* stmt, const char* what,
                 std::string_view key) {
    // Taken before the read-only check, so a refused write also drops the bindings its caller has
    // just made.
    StatementUse use(stmt);
    if (impl.readOnly) {
        if (!impl.readOnlyLogged) {
            impl.readOnlyLogged = true;
            EngineLogError(std::string("prefs: ") + what + " '" + std::string(key) + "' in '" +
                           impl.path +
                           "' refused: the store is open for reading only; nothing "
                           "will be saved (logged once)");
        }
        return PrefStatus::ReadOnly;
    }
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) {
        // Logged while the guard is still alive, so the message is read before the statement is
        // reset.
        LogFailure(impl, what, key, "nothing was changed");
        return PrefStatus::WriteFailed;
    }
    return PrefStatus::Ok;
}

}  // namespace

const char* PrefStatusName(PrefStatus status) {
    switch (status) {
        case PrefStatus::Ok:
            return "ok";
        case PrefStatus::Recreated:
            return "recreated";
        case PrefStatus::CannotOpen:
            return "cannot open";
        case PrefStatus::NotOpen:
            return "not open";
        case PrefStatus::WriteFailed:
            return "write failed";
        case PrefStatus::InvalidValue:
            return "invalid value";
        case PrefStatus::ReadOnly:
            return "read-only";
    }
    // Reached only by a value that is none of the enumerators.
    return "?";
}

// Impl exists from the start, so IsOpen, reads and writes work on a store that was never opened.
PrefStore::PrefStore() : impl_(std::make_unique<Impl>()) {}

// Impl holds plain SQLite handles and has no destructor of its own, so they must be closed here.
PrefStore::~PrefStore() {
    Close();
}

// The path and the log-once records are replaced even when opening fails, because later messages
// name this path and a new store should report its own problems.
PrefStatus PrefStore::Open(std::string_view path) {
    Close();
    impl_->path.assign(path);
    impl_->notOpenLogged = false;
    impl_->readOnly = false;
    impl_->readOnlyLogged = false;
    impl_->wrongTypeLogged.clear();
    std::string problem;
    const OpenOutcome first = OpenConnection(*impl_, problem);
    if (first == OpenOutcome::Ok) {
        return PrefStatus::Ok;
    }
    if (first == OpenOutcome::Unavailable) {
        // A read-only or full folder must not hide the progress the file holds.
        std::string readProblem;
        // If this also fails, the log gives the reason from the first attempt, and readProblem is
        // dropped.
        if (OpenConnection(*impl_, readProblem, Access::ReadOnly) == OpenOutcome::Ok) {
            // Write looks at this flag and refuses before it steps a statement.
            impl_->readOnly = true;
            EngineLogError("prefs: cannot open '" + impl_->path + "' for writing (" + problem +
                           "); opened it read-only: saved progress is shown, nothing new will "
                           "be saved");
            return PrefStatus::ReadOnly;
        }
        EngineLogError("prefs: cannot open '" + impl_->path + "' (" + problem +
                       "); nothing on disk was changed and preferences will not be saved");
        return PrefStatus::CannotOpen;
    }
    // A locked file is in use by another connection, so it is neither moved aside nor taken for
    // damaged.
    if (first == OpenOutcome::Busy) {
        EngineLogError("prefs: cannot open '" + impl_->path + "' (" + problem +
                       "); nothing on disk was changed and preferences will not be saved");
        return PrefStatus::CannotOpen;
    }
    std::string aside;
    std::string moveProblem;
    // Only Damaged gets this far. The file has to leave its path first, or the second open would
    // meet the same damaged file.
    if (!MoveAside(impl_->path, aside, moveProblem)) {
        EngineLogError("prefs: '" + impl_->path + "' is damaged (" + problem +
                       ") and could not be moved aside (" + moveProblem +
                       "); preferences will not be saved");
        return PrefStatus::CannotOpen;
    }
    EngineLogError("prefs: '" + impl_->path + "' is damaged (" + problem + "); moved it to '" +
                   aside + "' and started a fresh store");
    // Any failure here is final, a second Damaged included, so Open cannot loop.
    if (OpenConnection(*impl_, problem) != OpenOutcome::Ok) {
        EngineLogError("prefs: cannot create a fresh store at '" + impl_->path + "' (" + problem +
                       "); preferences will not be saved");
        return PrefStatus::CannotOpen;
    }
    return PrefStatus::Recreated;
}

// Open and the destructor also call this with nothing open, so CloseConnection has to accept a
// connection that is all null.
void PrefStore::Close() {
    CloseConnection(*impl_);
}

bool PrefStore::IsOpen() const {
    // One handle is enough to test, since a connection is either fully open or all null.
    return impl_->db != nullptr;
}

int32_t PrefStore::GetInt(std::string_view key, int32_t defaultValue) const {
    if (!IsOpen()) {
        return defaultValue;
    }
    // Declared before the lookup so that it outlives every use of 'row'.
    StatementUse use(impl_->get);
    sqlite3_stmt* row = Lookup(*impl_, key, "GetInt");
    if (row == nullptr) {
        return defaultValue;
    }
    // Checked first because SQLite converts silently: the text "12" would read as 12 and the float
    // 3.7 as 3.
    if (sqlite3_column_type(row, 0) != SQLITE_INTEGER) {
        LogUnreadable(*impl_, key, row, "an integer");
        return defaultValue;
    }
    // The file may have been edited by hand; a value outside 32 bits is not one of ours.
    const sqlite3_int64 value = sqlite3_column_int64(row, 0);
    // For example 2147483648 is one above the largest int32_t, so the caller gets its default
    // instead of a wrapped number.
    if (value < std::numeric_limits<int32_t>::min() ||
        value > std::numeric_limits<int32_t>::max()) {
        LogUnreadable(*impl_, key, row, "a 32-bit integer", "an integer outside 32 bits");
        return defaultValue;
    }
    return static_cast<int32_t>(value);
}

float PrefStore::GetFloat(std::string_view key, float defaultValue) const {
    if (!IsOpen()) {
        return defaultValue;
    }
    StatementUse use(impl_->get);
    sqlite3_stmt* row = Lookup(*impl_, key, "GetFloat");
    if (row == nullptr) {
        return defaultValue;
    }
    if (sqlite3_column_type(row, 0) != SQLITE_FLOAT) {
        LogUnreadable(*impl_, key, row, "a float");
        return defaultValue;
    }
    // SetFloat widened a float to double, which is exact, so narrowing gives the same float back.
    return static_cast<float>(sqlite3_column_double(row, 0));
}

std::string PrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
    if (!IsOpen()) {
        return std::string(defaultValue);
    }
    StatementUse use(impl_->get);
    sqlite3_stmt* row = Lookup(*impl_, key, "GetString");
    if (row == nullptr) {
        return std::string(defaultValue);
    }
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT) {
        LogUnreadable(*impl_, key, row, "a text");
        return std::string(defaultValue);
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    // The length comes from SQLite and not from a terminator, so a zero byte inside the text
    // survives. The copy is made before the guard resets the statement and ends the life of
    // 'text'.
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, 0)));
}

bool PrefStore::HasKey(std::string_view key) const {
    if (!IsOpen()) {
        return false;
    }
    StatementUse use(impl_->get);
    // A failed read also gives false, after Lookup has logged it.
    return Lookup(*impl_, key, "HasKey") != nullptr;
}

PrefStatus PrefStore::SetInt(std::string_view key, int32_t value) {
    if (!IsOpen()) {
        return NotOpen(*impl_, "SetInt", key);
    }
    BindKey(impl_->set, key);
    // The bind call chooses the stored type, which GetInt later requires.
    sqlite3_bind_int(impl_->set, 2, value);
    return Write(*impl_, impl_->set, "SetInt", key);
}

PrefStatus PrefStore::SetFloat(std::string_view key, float value) {
    if (!IsOpen()) {
        return NotOpen(*impl_, "SetFloat", key);
    }
    // SQLite turns NaN into NULL, which would read back as nothing at all.
    if (std::isnan(value)) {
        // Refused before anything is bound, so the shared statement needs no cleaning up.
        EngineLogError("prefs: SetFloat '" + std::string(key) + "' in '" + impl_->path +
                       "' was given NaN; nothing was changed");
        return PrefStatus::InvalidValue;
    }
    BindKey(impl_->set, key);
    sqlite3_bind_double(impl_->set, 2, static_cast<double>(value));
    return Write(*impl_, impl_->set, "SetFloat", key);
}

PrefStatus PrefStore::SetString(std::string_view key, std::string_view value) {
    if (!IsOpen()) {
        return NotOpen(*impl_, "SetString", key);
    }
    // Keeps the cast to int below in range, as for keys.
    if (value.size() > kMaxTextBytes) {
        EngineLogError("prefs: SetString '" + std::string(key) + "' in '" + impl_->path +
                       "' was given " + std::to_string(value.size()) +
                       " bytes, more than a value may hold; nothing was changed");
        return PrefStatus::InvalidValue;
    }
    BindKey(impl_->set, key);
    sqlite3_bind_text(impl_->set, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    return Write(*impl_, impl_->set, "SetString", key);
}

PrefStatus PrefStore::DeleteKey(std::string_view key) {
    if (!IsOpen()) {
        return NotOpen(*impl_, "DeleteKey", key);
    }
    BindKey(impl_->remove, key);
    // Deleting an absent key matches no row and still ends in SQLITE_DONE, hence Ok.
    return Write(*impl_, impl_->remove, "DeleteKey", key);
}

PrefStatus PrefStore::DeleteAll() {
    if (!IsOpen()) {
        return NotOpen(*impl_, "DeleteAll", "*");
    }
    // The "*" is only for the log; this statement has no parameter to bind.
    return Write(*impl_, impl_->removeAll, "DeleteAll", "*");
}

}  // namespace engine
