// The pool, the update pass, and kill/complete/restart of top-level tweens and sequences.
#include "engine/tween/tween_manager.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/tween/tween_record.h"

#include <algorithm>
#include <cassert>
#include <string>

namespace engine {
namespace {

// Keeps tween records in a pool of chunks and moves the top-level ones forward on each Update.
// Free slots form one list and new records are appended to another, which Update walks in order.
// Advance waits out the delay, captures the start, applies the value and fires callbacks. A
// callback may kill its own tween, so Fire reports whether the record survived and callers stop if
// it did not. Slots freed during a pass are held back until it ends, and a generation count makes
// old handles fail to resolve.
TweenManager* g_current = nullptr;

}  // namespace

// Managers nest: the one in use before is remembered in previous_ and comes back when this one is
// destroyed. The pool is filled in whole chunks, so it may hold more than was asked for.
TweenManager::TweenManager(const TweenCapacity& capacity)
    : capacity_(capacity), previous_(g_current) {
    const int wanted = std::max(1, capacity.tweens + capacity.sequences);
    while (PoolSize() < wanted) {
        AddChunk();
    }
    g_current = this;
}

TweenManager::~TweenManager() {
    // A manager that is not the current one leaves the pointer alone.
    if (g_current == this) {
        g_current = previous_;
    }
}

TweenManager* TweenManager::Current() {
    return g_current;
}

// --- Pool ---

TweenRecord& TweenManager::At(uint32_t slot) const {
    // Slot kChunkSize + 3 is entry 3 of the second chunk. Chunks are allocated separately, so
    // references to records stay valid when a callback makes the pool grow.
    return chunks_[slot / kChunkSize][slot % kChunkSize];
}

TweenRecord* TweenManager::Resolve(const TweenHandle& handle) const {
    // Ids are slot + 1, so an id equal to PoolSize() is still the last valid slot.
    if (handle.id_ == 0 || handle.id_ > uint32_t(PoolSize())) {
        return nullptr;
    }
    TweenRecord& r = At(handle.id_ - 1);
    return r.kind != TweenKind::Free && r.generation == handle.generation_ ? &r : nullptr;
}

TweenHandle TweenManager::HandleOf(uint32_t slot) const {
    return TweenHandle(slot + 1, At(slot).generation);
}

bool TweenManager::Alive(uint32_t slot, uint32_t generation) const {
    const TweenRecord& r = At(slot);
    return r.kind != TweenKind::Free && r.generation == generation;
}

void TweenManager::AddChunk() {
    const uint32_t first = uint32_t(PoolSize());
    chunks_.push_back(std::make_unique<TweenRecord[]>(kChunkSize));
    // Lowest slots first, so a small game touches the start of the pool only.
    for (int i = kChunkSize - 1; i >= 0; --i) {
        At(first + uint32_t(i)).next = freeHead_;
        freeHead_ = first + uint32_t(i);
    }
}

uint32_t TweenManager::Allocate(bool sequence) {
    int& live = sequence ? liveSequences_ : liveTweens_;
    const int limit = sequence ? capacity_.sequences : capacity_.tweens;
    bool& warned = sequence ? warnedSequences_ : warnedTweens_;
    // Capacity is a soft limit: going over it logs one warning per kind, and the allocation still
    // succeeds.
    ++live;
    if (live > limit && !warned) {
        warned = true;
        EngineLogWarning(std::string("Tweens: more than ") + std::to_string(limit) +
                         (sequence ? " sequences" : " tweens") +
                         " alive at once; the pool grows (raise TweenCapacity)");
    }
    if (freeHead_ == kNone) {
        AddChunk();
    }
    const uint32_t slot = freeHead_;
    TweenRecord& r = At(slot);
    freeHead_ = r.next;
    // Any kind but Free marks the slot as taken; the factory then writes the real kind.
    r.kind = sequence ? TweenKind::Sequence : TweenKind::Callback;
    // A tween made by a callback during a pass lands at the tail, where the same walk would reach
    // it. The mark makes Update skip it until the next pass.
    r.bornPass = updating_ ? pass_ : 0;
    r.next = kNone;
    r.prev = tail_;
    if (tail_ != kNone) {
        At(tail_).next = slot;
    } else {
        head_ = slot;
    }
    tail_ = slot;
    return slot;
}

void TweenManager::Unlink(uint32_t slot) {
    // The record keeps its own `next` so an update pass standing on it can walk on.
    TweenRecord& r = At(slot);
    if (r.prev != kNone) {
        At(r.prev).next = r.next;
    } else if (head_ == slot) {
        head_ = r.next;
    }
    if (r.next != kNone) {
        At(r.next).prev = r.prev;
    } else if (tail_ == slot) {
        tail_ = r.prev;
    }
    r.prev = kNone;
}

void TweenManager::Free(uint32_t slot) {
    TweenRecord& r = At(slot);
    assert(r.kind != TweenKind::Free);
    // Children go first. childNext is read before the call, because Free resets the child's
    // record.
    for (uint32_t c = r.childHead; c != kNone;) {
        const uint32_t next = At(c).childNext;
        Free(c);
        c = next;
    }
    (r.kind == TweenKind::Sequence ? liveSequences_ : liveTweens_) -= 1;
    // Only top-level records are unlinked from the update list.
    if (r.parent == kNone) {
        Unlink(slot);
    }
    // The new generation invalidates existing handles to this slot. On overflow it skips 0 and
    // continues at 1.
    const uint32_t generation = r.generation + 1;
    const uint32_t next = r.next;
    r = TweenRecord{};
    r.generation = generation == 0 ? 1 : generation;
    // The walk may already hold this slot as its next stop. Keeping `next` lets it pass through,
    // whereas immediate reuse would set `next` to kNone and cut the walk short.
    if (updating_) {
        r.next = next;
        r.pendingNext = pendingFree_;
        pendingFree_ = slot;
    } else {
        r.next = freeHead_;
        freeHead_ = slot;
    }
}

// --- Callbacks and targets ---

bool TweenManager::Fire(uint32_t slot, TweenCallback TweenRecord::*callback) {
    TweenRecord& r = At(slot);
    if (!(r.*callback)) {
        return true;
    }
    // Called from a local: the callback may kill its own tween, which clears the record.
    const uint32_t generation = r.generation;
    TweenCallback call = std::move(r.*callback);
    // A moved-from callback is not guaranteed to be empty, and the test after the call relies on
    // empty meaning that no new one was set.
    r.*callback = nullptr;
    call();
    // False tells the caller that the record is gone and must not be used further.
    if (!Alive(slot, generation)) {
        return false;
    }
    // Put back for later updates or a restart, unless the callback installed a replacement for
    // itself.
    if (!(At(slot).*callback)) {
        At(slot).*callback = std::move(call);
    }
    return true;
}

// A tween without a link never counts as gone.
bool TweenManager::TargetGone(const TweenRecord& r) const {
    return r.hasLink && r.link.Get() == nullptr;
}

// --- Kill, complete, restart ---

void TweenManager::KillRecord(uint32_t slot) {
    // Taken out before Free clears the record and called after it, so the callback already sees
    // the tween as inactive.
    TweenCallback onKill = std::move(At(slot).onKill);
    // With the linked object gone, onKill is skipped, since it may refer to that object.
    const bool silent = TargetGone(At(slot));
    Free(slot);
    if (onKill && !silent) {
        onKill();
    }
}

void TweenManager::CompleteRecord(uint32_t slot) {
    TweenRecord* r = &At(slot);
    if (r->complete) {
        return;
    }
    const uint32_t generation = r->generation;
    if (TargetGone(*r)) {
        KillRecord(slot);
        return;
    }
    // Completing a tween that never started still needs its start value, so capture and onStart
    // happen here first.
    if (!r->captured) {
        CaptureStart(*r);
        if (!Fire(slot, &TweenRecord::onStart)) {
            return;
        }
    }
    r->started = true;
    // Index of the last loop: 4 loops give 3, so a yoyo correctly ends back at its start. An
    // endless tween finishes the loop it is in.
    r->completedLoops = r->loops < 0 ? r->completedLoops : std::max(0, r->loops - 1);
    r->loopTime = r->duration;
    if (r->kind == TweenKind::Sequence) {
        if (!RunSequenceTo(slot, r->duration)) {
            return;
        }
    } else {
        ApplyAt(*r, r->completedLoops, r->loopTime);
    }
    // Set before onComplete, so the callback sees a completed tween and may restart it; the check
    // below then finds `complete` cleared and does not kill it.
    r->complete = true;
    r->playing = false;
    if (!Fire(slot, &TweenRecord::onComplete)) {
        return;
    }
    if (Alive(slot, generation) && r->complete && r->autoKill) {
        KillRecord(slot);
    }
}

void TweenManager::RestartRecord(uint32_t slot, bool play) {
    TweenRecord& r = At(slot);
    if (r.kind == TweenKind::Sequence) {
        RewindSequenceChildren(slot);
    } else if (r.captured && !TargetGone(r)) {
        // Writes back the captured start. A tween that has not captured yet has changed nothing,
        // so there is nothing to restore.
        ApplyAt(r, 0, 0.0f);
    }
    r.loopTime = 0.0f;
    r.completedLoops = 0;
    // The delay is waited out again, but `captured` stays set.
    r.delayElapsed = 0.0f;
    r.started = false;
    r.complete = false;
    r.playing = play;
}

int TweenManager::KillTarget(const void* target, bool complete) {
    if (target == nullptr) {
        return 0;
    }
    int count = 0;
    for (uint32_t slot = 0; slot < uint32_t(PoolSize()); ++slot) {
        const TweenRecord& r = At(slot);
        if (r.kind == TweenKind::Free || r.parent != kNone || r.target != target) {
            continue;
        }
        // Completing can free the slot and a callback can reuse it at once, so the generation is
        // compared before killing.
        const uint32_t generation = r.generation;
        ++count;
        if (complete) {
            CompleteRecord(slot);
        }
        if (Alive(slot, generation)) {
            KillRecord(slot);
        }
    }
    return count;
}

int TweenManager::CompleteTarget(const void* target) {
    if (target == nullptr) {
        return 0;
    }
    int count = 0;
    for (uint32_t slot = 0; slot < uint32_t(PoolSize()); ++slot) {
        const TweenRecord& r = At(slot);
        // Tweens that are already complete are neither counted nor completed again.
        if (r.kind != TweenKind::Free && r.parent == kNone && r.target == target && !r.complete) {
            ++count;
            CompleteRecord(slot);
        }
    }
    return count;
}

// A tween still waiting for its delay counts, a paused one does not.
bool TweenManager::IsTweening(const void* target) const {
    for (uint32_t slot = 0; target != nullptr && slot < uint32_t(PoolSize()); ++slot) {
        const TweenRecord& r = At(slot);
        if (r.kind != TweenKind::Free && r.parent == kNone && r.target == target && r.playing &&
            !r.complete && !TargetGone(r)) {
            return true;
        }
    }
    return false;
}

// Children are skipped because freeing their sequence frees them too.
void TweenManager::KillAll(bool complete) {
    for (uint32_t slot = 0; slot < uint32_t(PoolSize()); ++slot) {
        const TweenRecord& r = At(slot);
        if (r.kind == TweenKind::Free || r.parent != kNone) {
            continue;
        }
        const uint32_t generation = r.generation;
        if (complete) {
            CompleteRecord(slot);
        }
        if (Alive(slot, generation)) {
            KillRecord(slot);
        }
    }
}

// --- The update pass ---

void TweenManager::Update() {
    // An Update called from a callback is ignored, so there is a single walk at a time.
    if (updating_) {
        return;
    }
    ++pass_;
    updating_ = true;
    const float gameDt = Time::deltaTime();
    const float realDt = Time::unscaledDeltaTime();
    for (uint32_t slot = head_; slot != kNone;) {
        const TweenRecord& r = At(slot);
        // Read before Advance, which may free this record.
        const uint32_t next = r.next;
        if (r.kind != TweenKind::Free && r.parent == kNone && r.bornPass != pass_) {
            Advance(slot, r.unscaled ? realDt : gameDt);
        }
        slot = next;
    }
    updating_ = false;
    // The walk is over, so slots freed during it can now go back to the free list for reuse.
    while (pendingFree_ != kNone) {
        TweenRecord& r = At(pendingFree_);
        const uint32_t slot = pendingFree_;
        pendingFree_ = r.pendingNext;
        r.pendingNext = kNone;
        r.next = freeHead_;
        freeHead_ = slot;
    }
}

void TweenManager::Advance(uint32_t slot, float dt) {
    TweenRecord* r = &At(slot);
    const uint32_t generation = r->generation;
    r->touched = true;
    if (!r->playing || r->complete) {
        return;
    }
    if (TargetGone(*r)) {
        KillRecord(slot);
        return;
    }
    if (!r->started) {
        // Time beyond the delay is passed on to the tween: with 0.48 of a 0.5 second delay
        // elapsed, a 0.05 second step leaves 0.03.
        r->delayElapsed += dt;
        if (r->delayElapsed < r->delay) {
            return;
        }
        dt = r->delayElapsed - r->delay;
        r->delayElapsed = r->delay;
        r->started = true;
        if (!r->captured) {
            CaptureStart(*r);
            // onStart may destroy the linked object, so the link is tested again before anything
            // is written to it.
            if (!Fire(slot, &TweenRecord::onStart) || TargetGone(*r)) {
                if (Alive(slot, generation)) {
                    KillRecord(slot);
                }
                return;
            }
        }
    }
    r->loopTime += dt;
    const bool sequence = r->kind == TweenKind::Sequence;
    // A zero duration must skip the loop below, where subtracting it would never lower loopTime.
    bool finished = r->duration <= 0.0f;
    // One long step can cover several loops: duration 1, 3 loops and loopTime 2.5 end with 2
    // completed loops and 0.5 left.
    while (!finished && r->loopTime >= r->duration) {
        if (r->loops >= 0 && r->completedLoops >= r->loops - 1) {
            finished = true;
            break;
        }
        if (sequence) {
            // Plays the rest of this loop before rewinding, so children near its end are not
            // skipped.
            if (!RunSequenceTo(slot, r->duration)) {
                return;
            }
            RewindSequenceChildren(slot);
        }
        r->loopTime -= r->duration;
        ++r->completedLoops;
    }
    if (finished) {
        // Drops the overshoot, so the final value is exactly the end of the loop.
        r->loopTime = r->duration;
    }
    if (sequence) {
        if (!RunSequenceTo(slot, r->loopTime)) {
            return;
        }
    } else {
        ApplyAt(*r, r->completedLoops, r->loopTime);
    }
    if (!Fire(slot, &TweenRecord::onUpdate)) {
        return;
    }
    // onUpdate may have completed the tween through its handle, and onComplete must not fire
    // twice.
    if (finished && !r->complete) {
        r->complete = true;
        r->playing = false;
        if (!Fire(slot, &TweenRecord::onComplete)) {
            return;
        }
        // Tested again because onComplete may have restarted the tween.
        if (r->complete && r->autoKill) {
            KillRecord(slot);
        }
    }
}

}  // namespace engine
