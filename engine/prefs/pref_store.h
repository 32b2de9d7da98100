// PrefStore: the player's saved key-value preferences in one SQLite file (WAL, synchronous=NORMAL).
// Every Set/Delete is its own transaction: once it returns Ok the value survives a crash or kill
// of the process (a power cut may lose the last writes but never corrupts the file). A file that
// is not a valid store is moved aside, never deleted. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

enum class PrefStatus : uint8_t {
    Ok,
    Recreated,     // Open: the old file was damaged; it was moved aside and a fresh store is open
    CannotOpen,    // Open: no store (missing or read-only folder, file locked); reads give defaults
    NotOpen,       // the store is not open; nothing was written
    WriteFailed,   // disk full, read-only file or I/O error; nothing was written
    InvalidValue,  // a NaN float or a text over 1e9 bytes; nothing was written
    ReadOnly,      // Open: the file could be opened for reading only (read-only or full folder);
                   // values read, every write returns ReadOnly and changes nothing
};

const char* PrefStatusName(PrefStatus status);
// True when the store is open for reading and writing after Open.
inline bool PrefUsable(PrefStatus status) {
    return status == PrefStatus::Ok || status == PrefStatus::Recreated;
}

// Type rule: a key holds exactly one of int, float or text, the type of its last write. A read of
// another type gives the caller's default (an int is never read as a float or its decimal text)
// and is logged naming the key (once per key), and HasKey is true whatever the type. Writing a key
// with another type replaces value and type. Keys and texts are UTF-8, compared and stored byte for
// byte (case-sensitive).
class PrefStore {
public:
    PrefStore();
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // Opens or creates the store at 'path' (its folder must exist). A file that is not a database,
    // fails its integrity check or holds another schema is renamed to
    // "<path>.corrupt-YYYYMMDD-HHMMSS" (with its -wal file), logged, and a fresh store made:
    // Recreated. A file that exists but cannot be opened for other reasons is left untouched;
    // if it can still be read it is opened read-only: ReadOnly.
    // Closes any store open before.
    [[nodiscard]] PrefStatus Open(std::string_view path);
    void Close();
    bool IsOpen() const;

    // Reads go to the file on every call. GetInt/GetFloat/HasKey allocate nothing; GetString
    // allocates only the returned text. A failing read is logged and gives the default.
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;

    // Writes are durable when they return Ok; a failure is logged and returned, nothing is changed.
    PrefStatus SetInt(std::string_view key, int32_t value);
    PrefStatus SetFloat(std::string_view key, float value);  // any finite or infinite float
    PrefStatus SetString(std::string_view key, std::string_view value);  // up to 1e9 bytes
    PrefStatus DeleteKey(std::string_view key);  // Ok also when the key was absent
    PrefStatus DeleteAll();

    // Copies a stored text the game cannot use to "<path>.<key>.bad-YYYYMMDD-HHMMSS[-n]" beside
    // the store, before a save replaces it. Returns the file's path, or empty (logged) when it
    // could not be written or no store is open. Keys are made safe for a file name.
    std::string KeepAside(std::string_view key, std::string_view text) const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
