// TweenHandle: settings, callbacks and control through a generational id.
#include "engine/core/log.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_record.h"

#include <algorithm>
#include <cmath>

namespace engine {
// Changes and controls a pooled record through an id and a generation, not a pointer, so calls on
// a handle whose record was freed do nothing. Setters write into the record and return the handle
// for chaining; some are ignored once their value has been used. Control calls pass through
// Controllable first, then use slot id_ - 1, because ids count from one and zero means no tween.
TweenRecord* TweenHandle::Record() const {
    TweenManager* m = TweenManager::Current();
    return m != nullptr ? m->Resolve(*this) : nullptr;
}

TweenHandle TweenHandle::SetEase(Ease ease) const {
    if (TweenRecord* r = Record()) {
        r->ease = ease;
    }
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    // Ignored for a tween inside a sequence. Negative or non-finite delays become 0.
    if (TweenRecord* r = Record(); r != nullptr && r->parent == TweenRecord::kNone) {
        r->delay = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    }
    return *this;
}

TweenHandle TweenHandle::SetLoops(int count, LoopType type) const {
    // Locked from the first Advance on, even if the tween was paused then, so the loop count
    // cannot change under a running loop.
    if (TweenRecord* r = Record(); r != nullptr && !r->touched) {
        // A negative count means endless and is stored as -1; 0 becomes 1.
        r->loops = count < 0 ? -1 : std::max(1, count);
        r->loopType = type;
    }
    return *this;
}

TweenHandle TweenHandle::SetUpdate(bool unscaledTime) const {
    if (TweenRecord* r = Record()) {
        r->unscaled = unscaledTime;
    }
    return *this;
}

TweenHandle TweenHandle::SetRelative(bool relative) const {
    // CaptureStart uses the flag just once, so a change after capture would have no effect.
    if (TweenRecord* r = Record(); r != nullptr && !r->captured) {
        r->relative = relative;
    }
    return *this;
}

TweenHandle TweenHandle::SetAutoKill(bool autoKill) const {
    if (TweenRecord* r = Record()) {
        r->autoKill = autoKill;
    }
    return *this;
}

TweenHandle TweenHandle::SetTarget(const void* target) const {
    if (TweenRecord* r = Record()) {
        r->target = target;
    }
    return *this;
}

TweenHandle TweenHandle::SetLink(GameObject* object) const {
    if (TweenRecord* r = Record()) {
        r->link = object;
        // Passing null removes the link, and the tween then no longer ends with an object.
        r->hasLink = object != nullptr;
    }
    return *this;
}

// Fires when the start is captured, so a restarted tween does not fire it again.
TweenHandle TweenHandle::OnStart(TweenCallback callback) const {
    if (TweenRecord* r = Record()) {
        r->onStart = std::move(callback);
    }
    return *this;
}

TweenHandle TweenHandle::OnUpdate(TweenCallback callback) const {
    if (TweenRecord* r = Record()) {
        r->onUpdate = std::move(callback);
    }
    return *this;
}

TweenHandle TweenHandle::OnComplete(TweenCallback callback) const {
    if (TweenRecord* r = Record()) {
        r->onComplete = std::move(callback);
    }
    return *this;
}

TweenHandle TweenHandle::OnKill(TweenCallback callback) const {
    if (TweenRecord* r = Record()) {
        r->onKill = std::move(callback);
    }
    return *this;
}

// Controls act on top-level records only: a sequence drives its children.
TweenManager* TweenHandle::Controllable() const {
    TweenManager* m = TweenManager::Current();
    const TweenRecord* r = m != nullptr ? m->Resolve(*this) : nullptr;
    if (r == nullptr) {
        return nullptr;
    }
    if (r->parent != TweenRecord::kNone) {
        EngineLogWarning("Tweens: a tween inside a sequence is controlled by the sequence");
        return nullptr;
    }
    return m;
}

void TweenHandle::Kill(bool complete) const {
    if (TweenManager* m = Controllable()) {
        if (complete) {
            m->CompleteRecord(id_ - 1);
        }
        // Completing may already have freed the record, through auto-kill or a callback, and the
        // slot may hold another tween. The generation check keeps that one alive.
        if (m->Alive(id_ - 1, generation_)) {
            m->KillRecord(id_ - 1);
        }
    }
}

void TweenHandle::Complete() const {
    if (TweenManager* m = Controllable()) {
        m->CompleteRecord(id_ - 1);
    }
}

void TweenHandle::Pause() const {
    if (TweenManager* m = Controllable()) {
        m->At(id_ - 1).playing = false;
    }
}

void TweenHandle::Play() const {
    if (TweenManager* m = Controllable()) {
        // A completed tween stays stopped; it takes Restart to run it again.
        m->At(id_ - 1).playing = !m->At(id_ - 1).complete;
    }
}

void TweenHandle::Restart() const {
    if (TweenManager* m = Controllable()) {
        m->RestartRecord(id_ - 1, true);
    }
}

// Same reset as Restart, but the tween is left paused at its start.
void TweenHandle::Rewind() const {
    if (TweenManager* m = Controllable()) {
        m->RestartRecord(id_ - 1, false);
    }
}

// Also true for paused tweens and for completed ones kept by SetAutoKill(false).
bool TweenHandle::IsActive() const {
    return Record() != nullptr;
}

bool TweenHandle::IsPlaying() const {
    const TweenRecord* r = Record();
    return r != nullptr && r->playing && !r->complete;
}

bool TweenHandle::IsComplete() const {
    const TweenRecord* r = Record();
    return r != nullptr && r->complete;
}

// Length of one pass, without delay or loops.
float TweenHandle::Duration() const {
    const TweenRecord* r = Record();
    return r != nullptr ? r->duration : 0.0f;
}

}  // namespace engine
