// SQLite's memory comes from the engine's recycling heap, so the store's reads and the
// write-behind worker's commits reuse memory once warm instead of calling malloc. Private to
// engine/prefs; takes effect only before SQLite's first use in the process.
#pragma once

namespace engine {

// Safe to call any number of times; the first call before SQLite starts decides.
void UseRecyclingHeapForSqlite();

}  // namespace engine
