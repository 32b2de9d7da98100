/*
 * Takes preference writes into a ring of slots in a memory-mapped journal, so that the caller need
 * not wait for SQLite, and commits them in order on a worker thread with its own connection. Start
 * replays what the last run left, clears the journal and starts the worker. Enqueue fills the slot
 * at head_, Work commits the one at tail_, and mutex_ guards both counters and the worker's flags.
 * Pending finds values still in the queue. Without a running worker, writes go straight to the
 * store. Stop joins the worker before it closes the connection and the mapping.
 */
#include "engine/prefs/pref_write_behind.h"

#include "engine/core/log.h"
#include "engine/prefs/pref_connection.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace engine {

// These numbers are stored in the journal and read by a later run, so changing them changes the
// meaning of slots already on disk.
enum class PrefWriteBehind::Op : uint8_t { SetInt = 1, SetFloat, SetText, Delete };

// One queued write, as it lies in the journal. `sequence` is written last: a slot whose
// sequence is 0 is free, and a slot whose checksum fails was torn by a crash mid-copy (such a
// write was never acknowledged).
struct PrefWriteBehind::Slot {
    uint64_t sequence;
    uint32_t checksum;
    Op op;
    uint8_t unused;
    uint16_t keyBytes;
    uint32_t textBytes;
    uint32_t unused2;
    // Carries both integers and floats; a double holds every int32_t and every float exactly.
    double number;
    // The fields before it take 32 bytes, which leaves 480 of the slot's 512.
    char payload[480];  // key, then text
};

namespace {

// 8+4+1+1+2+4+4+8+480 = 512, so the struct has no padding and fills exactly one kSlotBytes step.
static_assert(sizeof(PrefWriteBehind::Slot) == 512);
constexpr uint64_t kSlots = 512;
constexpr size_t kSlotBytes = 512;
constexpr size_t kHeaderBytes = 512;
// All 16 bytes are compared, the trailing zeros included. A change to the slot layout needs a
// different text here, or Start would replay old slots with the new layout.
constexpr char kMagic[16] = "brakko-prefq-1";
constexpr auto kRetryPause = std::chrono::milliseconds(200);

uint32_t Checksum(const unsigned char* bytes, size_t count) {
    uint32_t hash = 2166136261u;  // FNV-1a
    for (size_t i = 0; i < count; ++i) {
        hash = (hash ^ bytes[i]) * 16777619u;
    }
    return hash;
}

// The checksum covers everything after itself that the slot uses.
uint32_t SlotChecksum(const PrefWriteBehind::Slot& slot) {
    // Starts at op, so sequence and checksum stay outside the sum; sequence is stored only after
    // the checksum is computed.
    const auto* start = reinterpret_cast<const unsigned char*>(&slot.op);
    // This is 20 bytes, from op at offset 12 to payload at offset 32. A 5-byte key with a 10-byte
    // text is summed over 35 bytes.
    const size_t fixed = size_t(reinterpret_cast<const unsigned char*>(slot.payload) - start);
    const size_t used = size_t(slot.keyBytes) + size_t(slot.textBytes);
    // The lengths may come from a torn slot in the file, so they are checked before they decide
    // how far to read.
    if (used > sizeof(slot.payload)) {
        return ~Checksum(start, fixed);  // never matches a sound slot's
    }
    return Checksum(start, fixed + used);
}

}  // namespace

PrefWriteBehind::PrefWriteBehind() = default;

// Destroying a std::thread that is still joinable ends the program, so the worker has to be joined
// first.
PrefWriteBehind::~PrefWriteBehind() {
    Stop();
}

// The counters only grow between starts, and the remainder picks the slot: index 513 is slot 1, at
// byte 1024. The journal must be mapped.
PrefWriteBehind::Slot* PrefWriteBehind::SlotAt(uint64_t index) const {
    return reinterpret_cast<Slot*>(journal_ + kHeaderBytes + (index % kSlots) * kSlotBytes);
}

// Returns false when no worker runs. store_ is set before anything can fail, so writes still reach
// the store, which must stay alive as long as this object uses it.
bool PrefWriteBehind::Start(PrefStore& store, const std::string& storePath) {
    Stop();
    store_ = &store;
    if (!store.IsOpen()) {
        return false;
    }
    journalPath_ = storePath + ".queue";
    const int fd = ::open(journalPath_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    journalBytes_ = kHeaderBytes + kSlots * kSlotBytes;
    struct stat info {};
    // The file is extended to its full size before mapping, because touching a mapped page beyond
    // the end of a file kills the process. info keeps the size from before, where 0 means a new
    // file.
    if (fd < 0 || ::fstat(fd, &info) != 0 ||
        (size_t(info.st_size) < journalBytes_ && ::ftruncate(fd, off_t(journalBytes_)) != 0)) {
        EngineLogError("prefs: the write-behind journal '" + journalPath_ + "' cannot be made (" +
                       std::strerror(errno) + "); writes go to the store at once");
        if (fd >= 0) {
            ::close(fd);
        }
        return false;
    }
    // MAP_SHARED puts each store into the file's own pages, which outlive a crash of the process;
    // a private mapping would lose them.
    void* mapped = ::mmap(nullptr, journalBytes_, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ::close(fd);  // the mapping keeps the file
    if (mapped == MAP_FAILED) {
        EngineLogError("prefs: the write-behind journal '" + journalPath_ + "' cannot be mapped (" +
                       std::strerror(errno) + "); writes go to the store at once");
        return false;
    }
    journal_ = static_cast<unsigned char*>(mapped);
    // Replay comes before the clearing below and before the worker exists, so old writes reach the
    // store ahead of new ones.
    if (std::memcmp(journal_, kMagic, sizeof(kMagic)) == 0) {
        Replay(store);
    } else if (size_t(info.st_size) != 0) {
        EngineLogError("prefs: '" + journalPath_ +
                       "' is not a write-behind journal of this version; it is started afresh");
    }
    // Zeroed slots have sequence 0, so the whole ring is free when the counters restart.
    std::memset(journal_, 0, journalBytes_);
    std::memcpy(journal_, kMagic, sizeof(kMagic));
    head_ = tail_ = 0;

    // The worker needs its own prepared statements: the store's are bound and stepped on the
    // caller's thread.
    workerDb_ = std::make_unique<PrefStore::Impl>();
    workerDb_->path = storePath;
    std::string problem;
    if (OpenConnection(*workerDb_, problem) != OpenOutcome::Ok) {
        EngineLogError("prefs: the write-behind worker cannot open '" + storePath + "' (" +
                       problem + "); writes go to the store at once");
        workerDb_.reset();
        CloseJournal();
        return false;
    }
    // Cleared before the thread starts; an earlier Stop may have left it true, and the worker
    // would then return as soon as the queue was empty.
    stopping_ = false;
    worker_ = std::thread([this] { Work(); });
    return true;
}

void PrefWriteBehind::Replay(PrefStore& store) {
    std::vector<std::pair<uint64_t, const Slot*>> left;
    for (uint64_t i = 0; i < kSlots; ++i) {
        const Slot* slot = SlotAt(i);
        if (slot->sequence != 0 && slot->checksum == SlotChecksum(*slot)) {
            // The pointers refer to the mapping itself, so they are good only until Start clears
            // it.
            left.emplace_back(slot->sequence, slot);
        }
    }
    // Slot order is not write order once the ring has wrapped: slot 0 may hold sequence 513 while
    // slot 511 holds 512. Sorting lets the last write to a key win.
    std::sort(left.begin(), left.end());
    for (const auto& [sequence, slot] : left) {
        const std::string_view key(slot->payload, slot->keyBytes);
        const std::string_view text(slot->payload + slot->keyBytes, slot->textBytes);
        switch (slot->op) {
            case Op::SetInt:
                (void)store.SetInt(key, int32_t(slot->number));
                break;
            case Op::SetFloat:
                (void)store.SetFloat(key, float(slot->number));
                break;
            case Op::SetText:
                (void)store.SetString(key, text);
                break;
            case Op::Delete:
                (void)store.DeleteKey(key);
                break;
        }
    }
    if (!left.empty()) {
        EngineLogInfo("prefs: " + std::to_string(left.size()) +
                      " queued writes of the last run were committed from '" + journalPath_ + "'");
    }
}

// May be called repeatedly or before Start, since each part is released only if it exists. The
// worker drains the queue before it ends, unless a commit fails.
void PrefWriteBehind::Stop() {
    if (worker_.joinable()) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Set under the mutex, so the worker cannot miss it between testing its condition and
            // going to sleep.
            stopping_ = true;
        }
        wake_.notify_all();
        worker_.join();
        // The worker only records a failure, so one from its last attempts is logged here.
        ReportWorkerProblem();
    }
    if (workerDb_) {
        CloseConnection(*workerDb_);
        workerDb_.reset();
    }
    CloseJournal();
}

void PrefWriteBehind::CloseJournal() {
    // Unmapping leaves the file in place, with any uncommitted slots still in it.
    if (journal_ != nullptr) {
        ::munmap(journal_, journalBytes_);
        journal_ = nullptr;
    }
}

PrefStatus PrefWriteBehind::SetInt(std::string_view key, int32_t value) {
    return Enqueue(Op::SetInt, key, double(value), {});
}

PrefStatus PrefWriteBehind::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        return WriteNow(Op::SetFloat, key, double(value), {});  // the store refuses and logs it
    }
    return Enqueue(Op::SetFloat, key, double(value), {});
}

PrefStatus PrefWriteBehind::SetString(std::string_view key, std::string_view value) {
    return Enqueue(Op::SetText, key, 0.0, value);
}

PrefStatus PrefWriteBehind::DeleteKey(std::string_view key) {
    return Enqueue(Op::Delete, key, 0.0, {});
}

// Ok means that the write is in the journal, not yet in the database.
PrefStatus PrefWriteBehind::Enqueue(Op op, std::string_view key, double number,
                                    std::string_view text) {
    if (!running()) {
        return WriteNow(op, key, number, text);
    }
    ReportWorkerProblem();
    bool queued = false;
    // Key and text share the payload: a 20-byte key leaves 460 bytes for the text. The test also
    // keeps the key's length within uint16_t.
    if (key.size() + text.size() <= sizeof(Slot::payload)) {
        std::lock_guard<std::mutex> lock(mutex_);
        // The difference is the number of queued slots. With head_ 600 and tail_ 88 it is 512, and
        // the next slot would be the one at tail_.
        if (head_ - tail_ < kSlots) {
            Slot& slot = *SlotAt(head_);
            slot.op = op;
            slot.unused = 0;
            slot.keyBytes = uint16_t(key.size());
            slot.textBytes = uint32_t(text.size());
            slot.unused2 = 0;
            slot.number = number;
            std::memcpy(slot.payload, key.data(), key.size());
            if (!text.empty()) {  // an empty view may hold no pointer at all
                std::memcpy(slot.payload + key.size(), text.data(), text.size());
            }
            slot.checksum = SlotChecksum(slot);
            // The release store keeps the writes above from moving past it, so a sequence other
            // than 0 appears only after the slot's contents.
            __atomic_store_n(&slot.sequence, nextSequence_++, __ATOMIC_RELEASE);
            // Only this step shows the slot to the worker and to Pending.
            ++head_;
            queued = true;
        }
    }
    if (queued) {
        // Notified after the lock is released, so the woken worker does not run straight into a
        // held mutex.
        wake_.notify_one();
        return PrefStatus::Ok;
    }
    // Too long for a slot, or the journal is full: after what is queued, on this thread.
    Flush();
    return WriteNow(op, key, number, text);
}

// Turns the number back into the type that op names and returns the store's own status.
PrefStatus PrefWriteBehind::WriteNow(Op op, std::string_view key, double number,
                                     std::string_view text) {
    if (store_ == nullptr) {
        return PrefStatus::NotOpen;
    }
    switch (op) {
        case Op::SetInt:
            return store_->SetInt(key, int32_t(number));
        case Op::SetFloat:
            return store_->SetFloat(key, float(number));
        case Op::SetText:
            return store_->SetString(key, text);
        case Op::Delete:
            return store_->DeleteKey(key);
    }
    return PrefStatus::NotOpen;
}

// Waits for the worker to catch up, but returns early while stopping or after a failed commit, so
// a return does not prove that the queue is empty.
void PrefWriteBehind::Flush() {
    std::unique_lock<std::mutex> lock(mutex_);
    // A worker that cannot commit (disk full) does not hold the frame up.
    committed_.wait(lock, [this] { return tail_ == head_ || stopping_ || workerFailing_; });
}

int PrefWriteBehind::pendingCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return int(head_ - tail_);
}

// 'number' must be valid whenever the key may hold an int or a float, while 'text' may be null if
// only the kind matters.
PrefWriteBehind::PendingKind PrefWriteBehind::Pending(std::string_view key, double* number,
                                                      std::string* text) const {
    std::lock_guard<std::mutex> lock(mutex_);
    // Goes from newest to oldest, so the latest write to a key decides. With head_ 5 and tail_ 3
    // it visits 4 and 3; an empty queue ends at the first test.
    for (uint64_t i = head_; i-- > tail_;) {
        const Slot& slot = *SlotAt(i);
        if (slot.keyBytes != key.size() || std::memcmp(slot.payload, key.data(), key.size()) != 0) {
            continue;
        }
        switch (slot.op) {
            case Op::SetInt:
                *number = slot.number;
                return PendingKind::Int;
            case Op::SetFloat:
                *number = slot.number;
                return PendingKind::Float;
            case Op::SetText:
                if (text != nullptr) {
                    text->assign(slot.payload + slot.keyBytes, slot.textBytes);
                }
                return PendingKind::Text;
            case Op::Delete:
                // Kept apart from None because the database may still hold the old value that this
                // queued delete will remove.
                return PendingKind::Deleted;
        }
    }
    return PendingKind::None;
}

// Runs on the worker without the mutex, so that callers can queue more while SQLite writes.
bool PrefWriteBehind::Commit(const Slot& slot) {
    PrefStore::Impl& db = *workerDb_;
    sqlite3_stmt* stmt = slot.op == Op::Delete ? db.remove : db.set;
    // Bound without a copy: the slot is not reused until tail_ passes it, which happens after this
    // call.
    sqlite3_bind_text(stmt, 1, slot.payload, int(slot.keyBytes), SQLITE_STATIC);
    switch (slot.op) {
        case Op::SetInt:
            sqlite3_bind_int(stmt, 2, int32_t(slot.number));
            break;
        case Op::SetFloat:
            sqlite3_bind_double(stmt, 2, double(float(slot.number)));
            break;
        case Op::SetText:
            sqlite3_bind_text(stmt, 2, slot.payload + slot.keyBytes, int(slot.textBytes),
                              SQLITE_STATIC);
            break;
        case Op::Delete:
            break;
    }
    const int rc = sqlite3_step(stmt);
    // Leaves the statement ready for the next slot or for a retry of this one, with no pointer
    // into the journal.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (rc == SQLITE_DONE) {
        return true;
    }
    // mutex_ is not recursive, so Work must have released it before calling.
    std::lock_guard<std::mutex> lock(mutex_);
    // Keeps the first failure until it is reported, so the retries do not pile up messages.
    if (workerProblem_.empty()) {
        workerProblem_ =
            "'" + std::string(slot.payload, slot.keyBytes) + "': " + sqlite3_errmsg(db.db);
    }
    return false;
}

void PrefWriteBehind::ReportWorkerProblem() {
    std::string problem;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Taken out under the lock and logged after it, so logging does not hold up the worker;
        // the empty string lets the next failure be recorded.
        problem.swap(workerProblem_);
    }
    if (!problem.empty()) {
        EngineLogError("prefs: the write-behind worker could not commit " + problem +
                       "; the write stays queued and is retried (and replayed on the next start)");
    }
}

void PrefWriteBehind::Work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || tail_ != head_; });
        // Tested before stopping_ matters, so a stop request still commits what is queued.
        if (tail_ == head_) {
            return;  // stopping, and everything is committed
        }
        const Slot& slot = *SlotAt(tail_);
        lock.unlock();
        // The writer never touches the slots between tail and head.
        const bool done = Commit(slot);
        lock.lock();
        // Updated before committed_ is notified, because Flush tests it when it wakes.
        workerFailing_ = !done;
        if (done) {
            // Freed only after the commit. A crash in between replays this write once more, which
            // does no harm: it stores the same value, and newer writes follow it by sequence.
            __atomic_store_n(&SlotAt(tail_)->sequence, uint64_t(0), __ATOMIC_RELEASE);
            ++tail_;
            committed_.notify_all();
        } else if (stopping_) {
            return;  // left in the journal: the next start replays it
        } else {
            committed_.notify_all();
            // The wait releases the mutex, so writes can still be queued. New writes do not cut
            // the pause short, but a stop does, and the same slot is then tried once more.
            wake_.wait_for(lock, kRetryPause, [this] { return stopping_; });
        }
    }
}

}  // namespace engine
