// Private to engine/prefs: the SQLite connection behind a PrefStore and how it is opened.
// The connection is either fully open (schema verified, every statement prepared) or all null.
#pragma once

#include "engine/prefs/pref_store.h"

#include <sqlite3.h>

#include <set>
#include <string>

namespace engine {

struct PrefStore::Impl {
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;        // ?1 key -> value
    sqlite3_stmt* set = nullptr;        // ?1 key, ?2 value
    sqlite3_stmt* remove = nullptr;     // ?1 key
    sqlite3_stmt* removeAll = nullptr;  // no parameters
    std::string path;
    bool notOpenLogged = false;  // writes to a closed store are logged once
    bool readOnly = false;       // opened for reading only: every write is refused
    bool readOnlyLogged = false;
    std::set<std::string, std::less<>> wrongTypeLogged;  // keys whose bad value was logged
};

enum class OpenOutcome {
    Ok,
    Damaged,      // the file is not a store of ours; safe to move aside
    Unavailable,  // the file or its folder cannot be used (missing, read-only, full)
    Busy,         // another connection holds the lock
};

enum class Access { ReadWrite, ReadOnly };

// Opens impl.path. On failure the connection is closed and 'problem' says why. ReadOnly never
// writes the file nor needs its folder to be writable (no shared-memory file is made), and a
// file that is empty is Unavailable.
OpenOutcome OpenConnection(PrefStore::Impl& impl, std::string& problem,
                           Access access = Access::ReadWrite);
void CloseConnection(PrefStore::Impl& impl);

// Renames 'path' and its -wal/-journal files to "<path>.corrupt-<local time>[-n]" and removes
// its -shm index.
// Returns false with 'problem' set when the main file could not be moved.
bool MoveAside(const std::string& path, std::string& asidePath, std::string& problem);

}  // namespace engine
