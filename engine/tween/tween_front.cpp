// The Tween front: one function per kind of tween, each filling a pooled record.
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_record.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Builds records for the front; a friend of the manager.
struct TweenFactory {
    // Returns the current manager or null, so callers must test it. The flag is static, so the
    // error is logged once per process, not once per refused tween.
    static TweenManager* Manager() {
        TweenManager* m = TweenManager::Current();
        static bool warned = false;
        if (m == nullptr && !warned) {
            warned = true;
            EngineLogError("Tweens: no TweenManager in the World; tweens are ignored");
        }
        return m;
    }

    // A record of `kind` lasting `duration` seconds (negative or non-finite is 0).
    static TweenRecord* Make(TweenManager* m, TweenKind kind, float duration, uint32_t& slot) {
        // The flag given to Allocate must agree with `kind`: Allocate counts by the flag, while
        // the manager's Free picks the counter to lower by the record's kind.
        slot = m->Allocate(kind == TweenKind::Sequence);
        TweenRecord& r = m->At(slot);
        r.kind = kind;
        // std::max alone would not deal with an infinite duration, hence the finite test first. A
        // zero-length tween finishes on the first advance after its delay.
        r.duration = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
        return &r;
    }

    // Common path for tweens that drive a Transform. `out` stays null when the tween is refused,
    // and the handle is then empty, so callers must test `out` before filling in the rest of the
    // record.
    static TweenHandle OfTransform(Transform& t, TweenKind kind, const glm::vec3& to,
                                   float duration, TweenRecord*& out, int axis = -1) {
        TweenManager* m = Manager();
        out = nullptr;
        if (m == nullptr) {
            return {};
        }
        // -1 stands for all three axes. Masked later uses the axis as an index without checking
        // its upper bound, so a bad one has to be stopped here, before a slot is taken.
        if (axis < -1 || axis > 2) {
            EngineLogError("Tweens: axis must be 0 (x), 1 (y) or 2 (z); tween refused");
            return {};
        }
        uint32_t slot = 0;
        TweenRecord* r = Make(m, kind, duration, slot);
        r->transform = &t;
        // Linking to the owning object lets the manager kill the tween once that object is gone.
        // `hasLink` is kept apart so that an expired link can be told from having no link at all.
        r->link = &t.gameObject();
        r->hasLink = true;
        // The transform's address is the default target, so KillTarget(&t) finds this tween unless
        // SetTarget replaces it.
        r->target = &t;
        r->axis = int8_t(axis);
        r->to = glm::vec4(to, 0.0f);
        out = r;
        return m->HandleOf(slot);
    }

    // Common path for tweens without a Transform. It sets neither link nor target, so whatever the
    // callbacks capture must outlive the tween, or the caller must add a link with SetLink.
    static TweenHandle OfSetter(TweenKind kind, float duration, bool hasSetter, TweenRecord*& out) {
        TweenManager* m = Manager();
        out = nullptr;
        if (m == nullptr) {
            return {};
        }
        if (!hasSetter) {
            EngineLogError(
                "Tweens: a value tween needs a setter (and a getter where asked); "
                "tween refused");
            return {};
        }
        uint32_t slot = 0;
        out = Make(m, kind, duration, slot);
        return m->HandleOf(slot);
    }

    // Without a manager the caller gets an empty Sequence, in the same way as the tween functions
    // return an empty handle.
    static Sequence NewSequence() {
        TweenManager* m = Manager();
        if (m == nullptr) {
            return {};
        }
        uint32_t slot = 0;
        TweenRecord* r = Make(m, TweenKind::Sequence, 0.0f, slot);
        r->ease = Ease::Linear;
        return Sequence(m->HandleOf(slot));
    }
};

namespace {

// Runs before OfTransform checks the axis, so it needs its own range test to avoid indexing
// outside the vector. A bad axis gives zeros here and is refused afterwards.
glm::vec3 OnAxis(int axis, float value) {
    glm::vec3 v(0.0f);
    if (axis >= 0 && axis <= 2) {
        v[axis] = value;
    }
    return v;
}

}  // namespace

TweenHandle Tween::Move(Transform& t, const glm::vec3& to, float duration) {
    TweenRecord* r = nullptr;
    return TweenFactory::OfTransform(t, TweenKind::Move, to, duration, r);
}

// The axis is used twice: to place the value in the vector and to tell Masked which component to
// write. Axis 1 with 5 stores (0, 5, 0), and the zeros never reach x or z.
TweenHandle Tween::MoveAxis(Transform& t, int axis, float to, float duration) {
    TweenRecord* r = nullptr;
    return TweenFactory::OfTransform(t, TweenKind::Move, OnAxis(axis, to), duration, r, axis);
}

TweenHandle Tween::LocalMove(Transform& t, const glm::vec3& to, float duration) {
    TweenRecord* r = nullptr;
    return TweenFactory::OfTransform(t, TweenKind::LocalMove, to, duration, r);
}

// As MoveAxis, but start and result are in the parent's space.
TweenHandle Tween::LocalMoveAxis(Transform& t, int axis, float to, float duration) {
    TweenRecord* r = nullptr;
    return TweenFactory::OfTransform(t, TweenKind::LocalMove, OnAxis(axis, to), duration, r, axis);
}

TweenHandle Tween::Scale(Transform& t, const glm::vec3& to, float duration) {
    TweenRecord* r = nullptr;
    return TweenFactory::OfTransform(t, TweenKind::Scale, to, duration, r);
}

// Uniform scale: 2 becomes (2, 2, 2), and all three axes are driven.
TweenHandle Tween::Scale(Transform& t, float to, float duration) {
    TweenRecord* r = nullptr;
    return TweenFactory::OfTransform(t, TweenKind::Scale, glm::vec3(to), duration, r);
}

TweenHandle Tween::ScaleAxis(Transform& t, int axis, float to, float duration) {
    TweenRecord* r = nullptr;
    return TweenFactory::OfTransform(t, TweenKind::Scale, OnAxis(axis, to), duration, r, axis);
}

// The mode is written after creation because OfTransform does not take it; ApplyAt reads it only
// when the tween runs, so that is early enough.
TweenHandle Tween::Rotate(Transform& t, const glm::vec3& eulerDegrees, float duration,
                          RotateMode mode) {
    TweenRecord* r = nullptr;
    TweenHandle h = TweenFactory::OfTransform(t, TweenKind::Rotate, eulerDegrees, duration, r);
    if (r != nullptr) {
        r->rotateMode = mode;
    }
    return h;
}

// Shares the Rotate kind; `local` makes both CaptureStart and ApplyAt use the local rotation. It
// has to be set before the start is captured.
TweenHandle Tween::LocalRotate(Transform& t, const glm::vec3& eulerDegrees, float duration,
                               RotateMode mode) {
    TweenRecord* r = nullptr;
    TweenHandle h = TweenFactory::OfTransform(t, TweenKind::Rotate, eulerDegrees, duration, r);
    if (r != nullptr) {
        r->rotateMode = mode;
        r->local = true;
    }
    return h;
}

// The zero vector is a filler, as this kind is driven by qFrom and qTo alone. The input is
// normalized because slerp expects unit quaternions.
TweenHandle Tween::RotateTo(Transform& t, const glm::quat& rotation, float duration) {
    TweenRecord* r = nullptr;
    TweenHandle h = TweenFactory::OfTransform(t, TweenKind::RotateQuat, glm::vec3(0), duration, r);
    if (r != nullptr) {
        r->qTo = glm::normalize(rotation);
    }
    return h;
}

// The direction is worked out once, from the position at the time of the call. If the transform or
// the point moves later, the final rotation does not follow.
TweenHandle Tween::LookAt(Transform& t, const glm::vec3& worldPoint, float duration,
                          const glm::vec3& up) {
    return RotateTo(t, LookRotation(worldPoint - t.position(), up), duration);
}

TweenHandle Tween::Jump(Transform& t, const glm::vec3& to, float height, int jumpCount,
                        float duration) {
    TweenRecord* r = nullptr;
    TweenHandle h = TweenFactory::OfTransform(t, TweenKind::Jump, to, duration, r);
    if (r != nullptr) {
        // A height that is not finite becomes 0, which leaves a plain move without an arc.
        r->jumpHeight = std::isfinite(height) ? height : 0.0f;
        // At least one hop; with a count of zero the phase in ApplyAt would stay at 0 and the
        // height would have no effect.
        r->jumpCount = std::max(1, jumpCount);
    }
    return h;
}

namespace {

// Stores the punch as an offset in `to`, not as an end value; ApplyAt adds the swing to the
// captured start, and the swing ends at zero.
TweenHandle Punch(Transform& t, TweenKind kind, const glm::vec3& punch, float duration, int vibrato,
                  float elasticity) {
    TweenRecord* r = nullptr;
    TweenHandle h = TweenFactory::OfTransform(t, kind, punch, duration, r);
    if (r != nullptr) {
        r->ease = Ease::Linear;
        r->vibrato = std::max(0, vibrato);
        // At 0 the backward swings vanish and the value only returns to its start between forward
        // ones; at 1 they follow the same strength curve as the forward ones.
        r->elasticity = std::isfinite(elasticity) ? std::clamp(elasticity, 0.0f, 1.0f) : 1.0f;
    }
    return h;
}

}  // namespace

TweenHandle Tween::PunchPosition(Transform& t, const glm::vec3& punch, float duration, int vibrato,
                                 float elasticity) {
    return Punch(t, TweenKind::PunchPosition, punch, duration, vibrato, elasticity);
}

TweenHandle Tween::PunchScale(Transform& t, const glm::vec3& punch, float duration, int vibrato,
                              float elasticity) {
    return Punch(t, TweenKind::PunchScale, punch, duration, vibrato, elasticity);
}

// The caller supplies the start, so CaptureStart reads nothing from outside. With SetRelative,
// from 2 and to 3 end at 5.
TweenHandle Tween::Float(float from, float to, float duration, FloatSetter setter) {
    TweenRecord* r = nullptr;
    TweenHandle h = TweenFactory::OfSetter(TweenKind::Float, duration, bool(setter), r);
    if (r != nullptr) {
        r->from.x = from;
        r->to.x = to;
        r->floatSetter = std::move(setter);
    }
    return h;
}

// The getter is called when the start is captured, after any delay, not here. The tween therefore
// begins from the value at that moment.
TweenHandle Tween::To(FloatGetter getter, FloatSetter setter, float to, float duration) {
    TweenRecord* r = nullptr;
    TweenHandle h = TweenFactory::OfSetter(TweenKind::FloatGetter, duration, getter && setter, r);
    if (r != nullptr) {
        r->to.x = to;
        r->floatGetter = std::move(getter);
        r->floatSetter = std::move(setter);
    }
    return h;
}

TweenHandle Tween::Int(int from, int to, float duration, IntSetter setter) {
    TweenRecord* r = nullptr;
    TweenHandle h = TweenFactory::OfSetter(TweenKind::Int, duration, bool(setter), r);
    if (r != nullptr) {
        // The ends are held as floats, which are exact for whole numbers up to 16,777,216; larger
        // ones may be rounded. ApplyAt rounds the blend to the nearest integer.
        r->from.x = float(from);
        r->to.x = float(to);
        r->intSetter = std::move(setter);
    }
    return h;
}

// Blends all four components, alpha included, from the colour the getter returns at capture time.
TweenHandle Tween::Color(ColorGetter getter, ColorSetter setter, const glm::vec4& to,
                         float duration) {
    TweenRecord* r = nullptr;
    TweenHandle h = TweenFactory::OfSetter(TweenKind::Color, duration, getter && setter, r);
    if (r != nullptr) {
        r->to = to;
        r->colorGetter = std::move(getter);
        r->colorSetter = std::move(setter);
    }
    return h;
}

// Only w is filled in here. CaptureStart takes the other components from the getter, so the colour
// in use when the tween starts is kept.
TweenHandle Tween::Fade(ColorGetter getter, ColorSetter setter, float alpha, float duration) {
    TweenRecord* r = nullptr;
    TweenHandle h = TweenFactory::OfSetter(TweenKind::Fade, duration, getter && setter, r);
    if (r != nullptr) {
        r->to.w = alpha;
        r->colorGetter = std::move(getter);
        r->colorSetter = std::move(setter);
    }
    return h;
}

// The delay is stored as the duration and the callback as onComplete, so it runs when the time is
// up. Completing the tween runs it early, killing it drops it, and a later OnComplete on the
// handle replaces it.
TweenHandle Tween::DelayedCall(float delay, TweenCallback callback) {
    TweenRecord* r = nullptr;
    TweenHandle h = TweenFactory::OfSetter(TweenKind::Callback, delay, true, r);
    if (r != nullptr) {
        r->ease = Ease::Linear;
        r->onComplete = std::move(callback);
    }
    return h;
}

Sequence Tween::NewSequence() {
    return TweenFactory::NewSequence();
}

// This and the three functions below ask Current directly, so having no manager is a quiet no-op:
// nothing is logged and the result is 0 or false.
int Tween::KillTarget(const void* target, bool complete) {
    TweenManager* m = TweenManager::Current();
    return m != nullptr ? m->KillTarget(target, complete) : 0;
}

int Tween::CompleteTarget(const void* target) {
    TweenManager* m = TweenManager::Current();
    return m != nullptr ? m->CompleteTarget(target) : 0;
}

bool Tween::IsTweening(const void* target) {
    TweenManager* m = TweenManager::Current();
    return m != nullptr && m->IsTweening(target);
}

void Tween::KillAll(bool complete) {
    if (TweenManager* m = TweenManager::Current()) {
        m->KillAll(complete);
    }
}

}  // namespace engine
