// PrefWriteBehind: preference writes taken off the frame thread without losing them. A write is
// copied into a journal file mapped into memory ("<store>.queue": no system call, no
// allocation) and a worker thread with its own connection commits the writes to the store in
// the order they were made. The journal's pages belong to the kernel, so a write acknowledged
// here survives a crash or kill of the process: the next Start replays, in order, what the
// worker had not committed. A power cut may lose the last writes, as the store itself may.
// Reads must ask Pending first: it answers for writes not yet committed. A text too long for a
// journal slot, or a write while the journal is full, is committed on the caller's thread after
// everything queued before it. One writing thread (the main thread).
#pragma once

#include "engine/prefs/pref_store.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace engine {

class PrefWriteBehind {
public:
    // What a queued write left for a key: a value of one type, or the key deleted.
    enum class PendingKind : uint8_t { None, Int, Float, Text, Deleted };

    PrefWriteBehind();
    ~PrefWriteBehind();  // Stop
    PrefWriteBehind(const PrefWriteBehind&) = delete;
    PrefWriteBehind& operator=(const PrefWriteBehind&) = delete;

    // Replays into `store` (open on `storePath`) what an earlier run left in the journal, then
    // starts the worker on a connection of its own. False, logged, when the journal or the
    // worker's connection cannot be made: writes then go straight to `store`.
    bool Start(PrefStore& store, const std::string& storePath);
    // Commits everything queued, stops the worker and closes the journal.
    void Stop();
    bool running() const { return worker_.joinable(); }

    PrefStatus SetInt(std::string_view key, int32_t value);
    PrefStatus SetFloat(std::string_view key, float value);
    PrefStatus SetString(std::string_view key, std::string_view value);
    PrefStatus DeleteKey(std::string_view key);
    // Waits until every queued write is in the store.
    void Flush();

    // The newest queued, uncommitted write of `key`. For Text, `text` receives the value
    // (allocates); for Int and Float, `number` holds it (floats widened).
    PendingKind Pending(std::string_view key, double* number, std::string* text) const;
    // Queued writes not yet committed.
    int pendingCount() const;

    // One queued write as the journal holds it (defined with the journal's code).
    struct Slot;

private:
    enum class Op : uint8_t;
    PrefStatus Enqueue(Op op, std::string_view key, double number, std::string_view text);
    PrefStatus WriteNow(Op op, std::string_view key, double number, std::string_view text);
    Slot* SlotAt(uint64_t index) const;
    void Replay(PrefStore& store);
    void Work();
    // Commits one slot on the worker's connection; false when SQLite refused it.
    bool Commit(const Slot& slot);
    void ReportWorkerProblem();
    void CloseJournal();

    PrefStore* store_ = nullptr;  // the caller's connection: replay and writes done at once
    std::unique_ptr<PrefStore::Impl> workerDb_;  // used by the worker thread only
    std::string workerProblem_;                  // a refused commit, for the main thread to log
    std::string journalPath_;
    unsigned char* journal_ = nullptr;  // mapped journal file
    size_t journalBytes_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable wake_;       // worker: something queued, or stop
    std::condition_variable committed_;  // writers and Flush: a slot was committed
    uint64_t head_ = 0;                  // next slot to fill (counts every write ever queued)
    uint64_t tail_ = 0;                  // next slot to commit
    uint64_t nextSequence_ = 1;
    bool stopping_ = false;
    bool workerFailing_ = false;  // the last commit was refused; it is being retried
    std::thread worker_;
};

}  // namespace engine
