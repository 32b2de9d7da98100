// Sequences: building the timeline and running its children as the playhead moves.
#include "engine/core/log.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_record.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Moves a fresh tween into the sequence's child list, which stays sorted by start so that the
// playing code can stop at the first child that lies ahead. Both refusals return before anything
// is changed.
bool TweenManager::AddChild(uint32_t sequence, uint32_t child, float at, bool join) {
    TweenRecord& seq = At(sequence);
    TweenRecord& c = At(child);
    if (seq.touched) {
        EngineLogWarning("Tweens: a sequence cannot take new tweens once it has played; refused");
        return false;
    }
    if (c.kind == TweenKind::Sequence || c.parent != kNone || c.touched || child == sequence) {
        EngineLogWarning(
            "Tweens: only a fresh tween (not a sequence, not updated, in no sequence) can join "
            "a sequence; refused");
        return false;
    }
    Unlink(child);
    c.parent = sequence;
    c.touched = true;
    // The delay becomes part of the slot: a tween with delay 0.5 added at 2 starts at 2.5.
    c.startInParent = std::max(0.0f, at) + c.delay;
    c.delay = 0.0f;
    // Sorted by start; equal starts keep insertion order.
    uint32_t after = seq.childTail;
    while (after != kNone && At(after).startInParent > c.startInParent) {
        after = At(after).childPrev;
    }
    c.childPrev = after;
    c.childNext = after == kNone ? seq.childHead : At(after).childNext;
    (after == kNone ? seq.childHead : At(after).childNext) = child;
    (c.childNext == kNone ? seq.childTail : At(c.childNext).childPrev) = child;
    seq.duration = std::max(seq.duration, c.startInParent + ChildLength(c));
    if (!join) {
        // Records the slot without the delay, so in that example a joined tween starts at 2, not
        // 2.5.
        seq.lastAppendAt = std::max(0.0f, at);
    }
    return true;
}

// Callers check the sequence's touched flag first, because AddChild would refuse the record only
// after it has been allocated. Passing join as true leaves lastAppendAt alone, so a Join after a
// callback still lines up with the last tween.
void TweenManager::AddCallbackChild(uint32_t sequence, float at, TweenCallback callback) {
    const uint32_t slot = Allocate(false);
    TweenRecord& c = At(slot);
    c.kind = TweenKind::Callback;
    c.ease = Ease::Linear;
    c.onComplete = std::move(callback);
    AddChild(sequence, slot, at, true);
}

// With A over 0 to 1, then a callback at 1 and B over 1 to 2, a move from 0 to 3 makes passes at
// 1, 2 and 3. The first finishes A, fires the callback and captures B, in that order. False means
// a callback ended the sequence, and the slot must not be used after that.
bool TweenManager::RunSequenceTo(uint32_t slot, float position) {
    // Steps through every child start and end the playhead passes, so a long frame fires
    // callbacks and reads start values in the order a short one would.
    for (;;) {
        const float from = At(slot).position;
        float stop = position;
        for (uint32_t c = At(slot).childHead; c != kNone; c = At(c).childNext) {
            const TweenRecord& ch = At(c);
            if (ch.startInParent >= stop) {
                break;
            }
            if (ch.childDone) {
                continue;
            }
            const float end = ch.startInParent + ChildLength(ch);
            // A captured child keeps its start value from an earlier run, so only its end needs a
            // stop.
            if (!ch.captured && ch.startInParent > from) {
                stop = ch.startInParent;
            } else if (end > from && end < stop) {
                stop = end;
            }
        }
        if (!RunSequencePass(slot, stop)) {
            return false;
        }
        if (stop >= position) {
            return true;
        }
    }
}

// Brings the children that have started up to position. A callback may kill the sequence and its
// slot may be reused, so the generation is checked after each Fire, and false tells the caller to
// stop.
bool TweenManager::RunSequencePass(uint32_t slot, float position) {
    const uint32_t generation = At(slot).generation;
    At(slot).position = position;
    for (uint32_t c = At(slot).childHead; c != kNone;) {
        TweenRecord& ch = At(c);
        const uint32_t next = ch.childNext;
        if (ch.startInParent > position) {
            break;
        }
        if (ch.childDone) {
            c = next;
            continue;
        }
        // A child whose target is gone is dropped without callbacks while the rest plays on.
        if (TargetGone(ch)) {
            ch.childDone = true;
            c = next;
            continue;
        }
        if (ch.kind == TweenKind::Callback && ch.duration <= 0.0f) {
            ch.childDone = true;
            Fire(c, &TweenRecord::onComplete);
            if (!Alive(slot, generation)) {
                return false;
            }
            c = next;
            continue;
        }
        if (!ch.captured) {
            CaptureStart(ch);
            Fire(c, &TweenRecord::onStart);
            if (!Alive(slot, generation)) {
                return false;
            }
            // onStart may have destroyed the target, so it is tested again before a value is
            // applied.
            if (TargetGone(ch)) {
                ch.childDone = true;
                c = next;
                continue;
            }
        }
        const float local = position - ch.startInParent;
        const bool done = local >= ChildLength(ch);
        int loop = 0;
        float loopTime = ch.duration;
        // A finished child lands on the full end of its last loop, however far the playhead
        // overshot. Otherwise, with a duration of 0.5, a local time of 0.7 gives loop 1 and
        // loopTime 0.2.
        if (done) {
            loop = std::max(0, (ch.loops < 0 ? 1 : ch.loops) - 1);
        } else if (ch.duration > 0.0f) {
            loop = int(local / ch.duration);
            loopTime = local - float(loop) * ch.duration;
        }
        ApplyAt(ch, loop, loopTime);
        Fire(c, &TweenRecord::onUpdate);
        if (!Alive(slot, generation)) {
            return false;
        }
        if (done) {
            At(c).childDone = true;
            At(c).complete = true;
            Fire(c, &TweenRecord::onComplete);
            if (!Alive(slot, generation)) {
                return false;
            }
        }
        c = next;
    }
    return true;
}

void TweenManager::RewindSequenceChildren(uint32_t slot) {
    // Latest first, so a value driven by several children ends at the earliest one's start.
    for (uint32_t c = At(slot).childTail; c != kNone; c = At(c).childPrev) {
        TweenRecord& ch = At(c);
        // Uncaptured children have no start value to restore. The captured flag stays set, so the
        // next run reuses the stored starts.
        if (ch.captured && !TargetGone(ch) && ch.kind != TweenKind::Callback) {
            ApplyAt(ch, 0, 0.0f);
        }
        ch.childDone = false;
        ch.complete = false;
    }
    At(slot).position = 0.0f;
}

// --- The Sequence handle ---

namespace {

// NaN and infinity become 0 too: a NaN start would break the sorted order, and an infinite one
// would leave the sequence without an end.
float NonNegative(float seconds) {
    return std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
}

}  // namespace

Sequence& Sequence::Append(TweenHandle tween) {
    TweenManager* m = TweenManager::Current();
    TweenRecord* seq = m != nullptr ? m->Resolve(*this) : nullptr;
    TweenRecord* child = m != nullptr ? m->Resolve(tween) : nullptr;
    if (seq != nullptr && child != nullptr && seq->kind == TweenKind::Sequence) {
        m->AddChild(id_ - 1, tween.id_ - 1, seq->duration, false);
    }
    return *this;
}

Sequence& Sequence::Join(TweenHandle tween) {
    TweenManager* m = TweenManager::Current();
    TweenRecord* seq = m != nullptr ? m->Resolve(*this) : nullptr;
    TweenRecord* child = m != nullptr ? m->Resolve(tween) : nullptr;
    if (seq != nullptr && child != nullptr && seq->kind == TweenKind::Sequence) {
        m->AddChild(id_ - 1, tween.id_ - 1, seq->lastAppendAt, true);
    }
    return *this;
}

// Passes join as false, so a Join that follows lines up with this tween.
Sequence& Sequence::Insert(float atSeconds, TweenHandle tween) {
    TweenManager* m = TweenManager::Current();
    TweenRecord* seq = m != nullptr ? m->Resolve(*this) : nullptr;
    TweenRecord* child = m != nullptr ? m->Resolve(tween) : nullptr;
    if (seq != nullptr && child != nullptr && seq->kind == TweenKind::Sequence) {
        m->AddChild(id_ - 1, tween.id_ - 1, NonNegative(atSeconds), false);
    }
    return *this;
}

// Only the length grows: at duration 2, an interval of 0.5 puts the next Append at 2.5, while Join
// still uses the last tween's slot.
Sequence& Sequence::AppendInterval(float seconds) {
    TweenManager* m = TweenManager::Current();
    TweenRecord* seq = m != nullptr ? m->Resolve(*this) : nullptr;
    if (seq != nullptr && seq->kind == TweenKind::Sequence && !seq->touched) {
        seq->duration += NonNegative(seconds);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) {
    TweenManager* m = TweenManager::Current();
    TweenRecord* seq = m != nullptr ? m->Resolve(*this) : nullptr;
    if (seq != nullptr && seq->kind == TweenKind::Sequence && !seq->touched) {
        m->AddCallbackChild(id_ - 1, seq->duration, std::move(callback));
    }
    return *this;
}

// A time past the end lengthens the sequence: a callback at 5 in a 3 second timeline makes it last
// at least 5.
Sequence& Sequence::InsertCallback(float atSeconds, TweenCallback callback) {
    TweenManager* m = TweenManager::Current();
    TweenRecord* seq = m != nullptr ? m->Resolve(*this) : nullptr;
    if (seq != nullptr && seq->kind == TweenKind::Sequence && !seq->touched) {
        m->AddCallbackChild(id_ - 1, NonNegative(atSeconds), std::move(callback));
    }
    return *this;
}

}  // namespace engine
