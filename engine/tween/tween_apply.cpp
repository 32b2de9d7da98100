// How each kind of tween reads its start and writes its value.
#include "engine/scene/transform.h"
#include "engine/tween/tween_record.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

namespace engine {
namespace {

// Reads a tween's starting value from its transform or getter, then writes the value for a given
// loop and time. CaptureStart must come before ApplyAt, which blends between the stored start and
// end and does not read the start again. ApplyAt turns loop time into a fraction, eases it, and
// hands the blend to a transform or a setter. The helpers limit a transform tween to one axis and
// shape the punch swings.
glm::vec3 Xyz(const glm::vec4& v) {
    return glm::vec3(v);
}

// Keeps the other axes of `current` when the tween drives one axis only.
glm::vec3 Masked(const TweenRecord& r, glm::vec3 current, const glm::vec3& value) {
    if (r.axis < 0) {
        return value;
    }
    // `current` is read at write time, so tweens on different axes of one transform can run
    // together without undoing each other.
    current[r.axis] = value[r.axis];
    return current;
}

// Keyframes at n equal steps: 0, then the punch with decaying strength and alternating sign
// (the backward swings scaled by elasticity), then 0 again.
glm::vec3 PunchOffset(const TweenRecord& r, float t) {
    // At least two steps, so n - 1 is never zero below and one swing remains. Vibrato 10 over 0.5
    // seconds gives n = 5.
    const int n = std::max(2, int(float(r.vibrato) * r.duration));
    const glm::vec3 punch = Xyz(r.to);
    const auto key = [&](int j) -> glm::vec3 {
        if (j <= 0 || j >= n) {
            return glm::vec3(0.0f);
        }
        // With n = 5, keys 1 to 4 get strengths 1, 0.75, 0.5 and 0.25, so the first swing reaches
        // the full punch.
        const float strength = float(n - j) / float(n - 1);
        return punch * strength * ((j % 2) == 1 ? 1.0f : -r.elasticity);
    };
    const float s = std::clamp(t, 0.0f, 1.0f) * float(n);
    // At t = 1, s equals n; the cap keeps the last segment with f = 1, which lands exactly on the
    // closing zero key.
    const int k = std::min(int(s), n - 1);
    const float f = EaseValue(Ease::InOutSine, s - float(k));
    return glm::mix(key(k), key(k + 1), f);
}

}  // namespace

// Endless loops (negative count) are measured as a single pass. A 0.5 second tween with 3 loops
// gives 1.5.
float ChildLength(const TweenRecord& r) {
    return r.loops < 0 ? r.duration : r.duration * float(r.loops);
}

// Works once per record: a second run would add the start to a relative `to` again. Restarting
// leaves `captured` set, so a replay begins from the same start.
void CaptureStart(TweenRecord& r) {
    if (r.captured) {
        return;
    }
    r.captured = true;
    Transform* t = r.transform;
    switch (r.kind) {
        case TweenKind::Move:
        case TweenKind::Jump:
            r.from = glm::vec4(t->position(), 0.0f);
            break;
        case TweenKind::LocalMove:
        case TweenKind::PunchPosition:
            r.from = glm::vec4(t->localPosition(), 0.0f);
            break;
        case TweenKind::Scale:
        case TweenKind::PunchScale:
            r.from = glm::vec4(t->localScale(), 0.0f);
            break;
        case TweenKind::Rotate:
            r.qFrom = r.local ? t->localRotation() : t->rotation();
            // Both forms are kept because ApplyAt slerps quaternions in Fast mode and blends Euler
            // angles otherwise.
            r.from = glm::vec4(EulerFromQuat(r.qFrom), 0.0f);
            break;
        case TweenKind::RotateQuat:
            r.qFrom = t->rotation();
            break;
        case TweenKind::FloatGetter:
            r.from.x = r.floatGetter ? r.floatGetter() : 0.0f;
            break;
        case TweenKind::Color:
            if (r.colorGetter) {
                r.from = r.colorGetter();
            }
            break;
        case TweenKind::Fade: {
            // The wanted alpha is saved before the start colour overwrites `to`. Start and end
            // then differ in w only, so the blend leaves the other components alone.
            const float alpha = r.to.w;
            r.from = r.colorGetter ? r.colorGetter() : glm::vec4(1.0f);
            r.to = r.from;
            r.to.w = alpha;
            break;
        }
        default:
            break;
    }
    // A punch already stores an offset in `to`, RotateQuat ends at qTo, and Fade has just copied
    // the start into `to`, so adding the start would be wrong for them.
    const bool offsetable = r.kind != TweenKind::Fade && r.kind != TweenKind::RotateQuat &&
                            r.kind != TweenKind::PunchPosition && r.kind != TweenKind::PunchScale;
    if (r.relative && offsetable) {
        r.to += r.from;
    }
    // Built after the relative offset, so the slerp and the Euler blend aim at the same end.
    if (r.kind == TweenKind::Rotate) {
        r.qTo = QuatFromEuler(Xyz(r.to));
    }
}

void ApplyAt(TweenRecord& r, int loopIndex, float loopTime) {
    // A zero duration counts as fully progressed, which also avoids dividing by zero.
    float f = r.duration > 0.0f ? std::clamp(loopTime / r.duration, 0.0f, 1.0f) : 1.0f;
    // Odd loops run backwards, so a yoyo with two loops ends at f = 0, back at its start.
    if (r.loopType == LoopType::Yoyo && (loopIndex % 2) == 1) {
        f = 1.0f - f;
    }
    // PunchOffset eases between its own keys, so the record's ease is left out for punches.
    const float e = r.kind == TweenKind::PunchPosition || r.kind == TweenKind::PunchScale
                        ? f
                        : EaseValue(r.ease, f);
    Transform* t = r.transform;
    const glm::vec3 v = glm::mix(Xyz(r.from), Xyz(r.to), e);
    switch (r.kind) {
        case TweenKind::Move:
            t->SetPosition(Masked(r, t->position(), v));
            break;
        case TweenKind::LocalMove:
            t->SetLocalPosition(Masked(r, t->localPosition(), v));
            break;
        case TweenKind::Scale:
            t->SetLocalScale(Masked(r, t->localScale(), v));
            break;
        case TweenKind::Rotate: {
            // From 0 to 360 degrees, the Euler blend passes through 180, while slerp sees two
            // equal orientations and stays still.
            const glm::quat q =
                r.rotateMode == RotateMode::Fast ? glm::slerp(r.qFrom, r.qTo, e) : QuatFromEuler(v);
            r.local ? t->SetLocalRotation(q) : t->SetRotation(q);
            break;
        }
        case TweenKind::RotateQuat:
            t->SetRotation(glm::slerp(r.qFrom, r.qTo, e));
            break;
        case TweenKind::Float:
        case TweenKind::FloatGetter:
            r.floatSetter(glm::mix(r.from.x, r.to.x, e));
            break;
        case TweenKind::Int:
            r.intSetter(int(std::lround(glm::mix(r.from.x, r.to.x, e))));
            break;
        case TweenKind::Color:
        case TweenKind::Fade:
            r.colorSetter(glm::mix(r.from, r.to, e));
            break;
        case TweenKind::Jump: {
            // Each hop is a parabola over its share of the progress: up like an out-quad,
            // down like an in-quad.
            const float phase = e * float(r.jumpCount);
            // With two jumps, e = 0.25 gives phase 0.5, the top of the first hop. Zero from e = 1
            // on keeps a larger e from starting an extra hop.
            const float hop = e >= 1.0f ? 0.0f : phase - std::floor(phase);
            glm::vec3 p = v;
            p.y += r.jumpHeight * 4.0f * hop * (1.0f - hop);
            t->SetPosition(p);
            break;
        }
        case TweenKind::PunchPosition:
            t->SetLocalPosition(Xyz(r.from) + PunchOffset(r, e));
            break;
        case TweenKind::PunchScale:
            t->SetLocalScale(Xyz(r.from) + PunchOffset(r, e));
            break;
        // These kinds have no value of their own to write; a sequence is moved by RunSequenceTo
        // instead.
        case TweenKind::Free:
        case TweenKind::Sequence:
        case TweenKind::Callback:
            break;
    }
}

}  // namespace engine
