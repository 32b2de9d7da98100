// TweenManager: the frame system that owns and runs every tween and sequence. Add it to the
// World once at start-up with the capacity the game expects; the newest manager is the one
// the Tween front and the handles use. Records come from a pool made at construction, so a
// frame with running tweens allocates nothing. Past the capacity it logs a warning once and
// grows the pool (an allocation, then steady again); it never refuses a tween.
// Tweens update in creation order, so the newest of two tweens on one value wins.
#pragma once

#include "engine/scene/world.h"
#include "engine/tween/tween.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

struct TweenRecord;
struct TweenFactory;

struct TweenCapacity {
    int tweens = 200;    // simple tweens, sequence children included
    int sequences = 75;  // sequences
};

class TweenManager : public FrameSystem {
public:
    explicit TweenManager(const TweenCapacity& capacity = TweenCapacity{});
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The newest living manager, or null.
    static TweenManager* Current();

    void Update() override;

    int KillTarget(const void* target, bool complete);
    int CompleteTarget(const void* target);
    bool IsTweening(const void* target) const;
    void KillAll(bool complete);

    // Live tweens (sequence children included) and live sequences.
    int ActiveTweenCount() const { return liveTweens_; }
    int ActiveSequenceCount() const { return liveSequences_; }
    // Records the pool holds, used or free.
    int PoolSize() const { return int(chunks_.size()) * kChunkSize; }

private:
    friend class TweenHandle;
    friend class Sequence;
    friend class Tween;
    friend struct TweenFactory;

    static constexpr int kChunkSize = 64;
    static constexpr uint32_t kNone = 0xffffffffu;

    TweenRecord& At(uint32_t slot) const;
    TweenRecord* Resolve(const TweenHandle& handle) const;
    TweenHandle HandleOf(uint32_t slot) const;
    // A fresh record linked at the end of the update list; sequences and children differ
    // only in what is set on them after.
    uint32_t Allocate(bool sequence);
    void AddChunk();
    void Free(uint32_t slot);
    void Unlink(uint32_t slot);

    // Frees the record (and a sequence's children) after OnKill; no other callback fires.
    void KillRecord(uint32_t slot);
    void CompleteRecord(uint32_t slot);
    void RestartRecord(uint32_t slot, bool play);
    // Advances a top-level tween or sequence by `dt` seconds.
    void Advance(uint32_t slot, float dt);
    // Sets a sequence's playhead to `position` within its current loop and runs what it
    // passed. False when a callback killed the sequence.
    bool RunSequenceTo(uint32_t slot, float position);
    // One pass over the children at `position`, in start order.
    bool RunSequencePass(uint32_t slot, float position);
    void RewindSequenceChildren(uint32_t slot);
    // Fires a callback held by the record at `slot`; false when it killed that record.
    bool Fire(uint32_t slot, TweenCallback TweenRecord::*callback);
    bool Alive(uint32_t slot, uint32_t generation) const;
    bool TargetGone(const TweenRecord& r) const;
    bool AddChild(uint32_t sequence, uint32_t child, float at, bool join);
    void AddCallbackChild(uint32_t sequence, float at, TweenCallback callback);

    std::vector<std::unique_ptr<TweenRecord[]>> chunks_;
    TweenCapacity capacity_;
    uint32_t freeHead_ = kNone;
    uint32_t head_ = kNone;  // update list, in creation order
    uint32_t tail_ = kNone;
    uint32_t pendingFree_ = kNone;  // killed during an update pass, freed after it
    uint64_t pass_ = 0;
    bool updating_ = false;
    bool warnedTweens_ = false;
    bool warnedSequences_ = false;
    int liveTweens_ = 0;
    int liveSequences_ = 0;
    TweenManager* previous_ = nullptr;
};

}  // namespace engine
