// TweenRecord: the pooled state of one tween, sequence or sequence callback (internal to the
// tween module). Values are stored in vec4/quat slots whatever their kind so one record type
// serves every tween; `kind` says how they are read. Links are slot indices, kNone for none.
#pragma once

#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/tween/tween.h"

#include <cstdint>

namespace engine {

enum class TweenKind : uint8_t {
    Free,
    Sequence,
    Callback,  // a sequence's zero-length callback, or a delayed call
    Move,
    LocalMove,
    Scale,
    Rotate,       // Euler end, world or local per `local`
    RotateQuat,   // quaternion end, world
    Float,        // from/to in x
    FloatGetter,  // start read from the getter
    Int,
    Color,
    Fade,  // alpha of the colour read at the start
    Jump,
    PunchPosition,
    PunchScale,
};

struct TweenRecord {
    static constexpr uint32_t kNone = 0xffffffffu;

    uint32_t generation = 1;
    TweenKind kind = TweenKind::Free;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    RotateMode rotateMode = RotateMode::Fast;
    int8_t axis = -1;  // -1 all axes, else the one axis the tween changes
    bool local = false;
    bool unscaled = false;
    bool relative = false;
    bool autoKill = true;
    bool playing = true;
    bool started = false;   // the delay has passed and OnStart fired
    bool captured = false;  // start values are read (kept across restarts)
    bool complete = false;
    bool touched = false;    // updated or added to a sequence once: settings are frozen
    bool childDone = false;  // a sequence child that reached its end in this loop
    bool hasLink = false;

    float duration = 0.0f;  // one loop
    float delay = 0.0f;
    float delayElapsed = 0.0f;
    float loopTime = 0.0f;  // time into the current loop, [0, duration]
    int loops = 1;          // -1 endless
    int completedLoops = 0;

    Transform* transform = nullptr;  // valid while `link` resolves
    Ref<GameObject> link;
    const void* target = nullptr;

    glm::vec4 from{0.0f};
    glm::vec4 to{0.0f};
    glm::quat qFrom{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat qTo{1.0f, 0.0f, 0.0f, 0.0f};
    float jumpHeight = 0.0f;
    int jumpCount = 1;
    int vibrato = 10;
    float elasticity = 1.0f;

    FloatSetter floatSetter;
    FloatGetter floatGetter;
    IntSetter intSetter;
    ColorSetter colorSetter;
    ColorGetter colorGetter;
    TweenCallback onStart;
    TweenCallback onUpdate;
    TweenCallback onComplete;
    TweenCallback onKill;

    // Update list (top-level records), or the free list through `next`.
    uint32_t prev = kNone;
    uint32_t next = kNone;
    uint32_t pendingNext = kNone;  // freed after the running update pass
    uint64_t bornPass = 0;         // created during this update pass: not run in it

    // Sequence membership: children sorted by start time, ties in insertion order.
    uint32_t parent = kNone;
    uint32_t childHead = kNone;
    uint32_t childTail = kNone;
    uint32_t childPrev = kNone;
    uint32_t childNext = kNone;
    float startInParent = 0.0f;  // the child's slot in its sequence, its delay included
    float lastAppendAt = 0.0f;   // a sequence's Join point
    float position = 0.0f;       // a sequence's playhead within its loop
};

// Total length of a record inside a sequence: every loop (endless counts as one).
float ChildLength(const TweenRecord& r);
// Reads start values from the target the first time (the relative end is resolved then).
void CaptureStart(TweenRecord& r);
// Applies the value at `loopTime` of loop `loopIndex` (yoyo reverses odd loops).
void ApplyAt(TweenRecord& r, int loopIndex, float loopTime);

}  // namespace engine
