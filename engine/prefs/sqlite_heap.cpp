/*
 * Fills SQLite's allocator table with thin adapters over recycling_heap, converting between
 * SQLite's int sizes and the heap's size_t, and installs it once per process.
 */
#include "engine/prefs/sqlite_heap.h"

#include "engine/core/recycling_heap.h"

#include <sqlite3.h>

#include <climits>

namespace engine {
namespace {

void* Allocate(int bytes) {
    return recycling_heap::Allocate(size_t(bytes));
}
void* Reallocate(void* block, int bytes) {
    return recycling_heap::Reallocate(block, size_t(bytes));
}
int Size(void* block) {
    const size_t bytes = recycling_heap::UsableSize(block);
    return bytes > size_t(INT_MAX) ? INT_MAX : int(bytes);
}
// A rounded size too large for an int gives way to the request itself, so SQLite never sees a
// negative size.
int RoundUp(int bytes) {
    const size_t rounded = recycling_heap::RoundUp(size_t(bytes));
    return rounded > size_t(INT_MAX) ? bytes : int(rounded);
}
int Init(void*) {
    return SQLITE_OK;
}
void Shutdown(void*) {}

}  // namespace

void UseRecyclingHeapForSqlite() {
    // The initialiser of a local static runs once, even with concurrent first callers, so
    // sqlite3_config is not called again.
    static const bool done = [] {
        static const sqlite3_mem_methods methods = {
            Allocate, recycling_heap::Free, Reallocate, Size, RoundUp, Init, Shutdown, nullptr};
        // SQLITE_MISUSE when SQLite is already running: it keeps the heap it started with.
        (void)sqlite3_config(SQLITE_CONFIG_MALLOC, &methods);
        return true;
    }();
    (void)done;
}

}  // namespace engine
