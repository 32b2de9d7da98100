// Tween: a value driven from a start to an end over a duration along an ease curve (moves,
// scales, rotations, colours and fades, numbers through a setter, jumps, punches, delayed calls)
// and Sequence, a timeline of tweens and callbacks. Tweens run in the TweenManager, after the
// components' Update, on game time unless SetUpdate(true) puts them on unscaled time.
// Rules: a TweenHandle is a generational id; an empty or stale handle reads as inactive and
// every call through it does nothing. A tween starts playing on the next manager update and
// captures its start value when its delay has passed. A tween of a Transform (or one linked to
// an object with SetLink) stops silently, without callbacks, once that object is destroyed.
// Setters return the handle so calls chain: Tween::Move(t, p, 1).SetEase(Ease::OutBack).
// Callbacks are std::function: a capture of up to 16 trivially copyable bytes (a pointer and
// a number, say) is stored without allocating; a larger capture allocates once, at creation.
#pragma once

#include "engine/tween/ease.h"

#include <cstdint>
#include <functional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

class GameObject;
class TweenManager;
struct TweenRecord;
struct TweenFactory;
class Transform;

using TweenCallback = std::function<void()>;
using FloatSetter = std::function<void(float)>;
using FloatGetter = std::function<float()>;
using IntSetter = std::function<void(int)>;
// Colours are rgba in [0, 1] until the engine has a colour type.
using ColorSetter = std::function<void(const glm::vec4&)>;
using ColorGetter = std::function<glm::vec4()>;

enum class LoopType {
    Restart,  // every loop runs start to end
    Yoyo,     // odd loops run backwards (tweens only; a sequence restarts)
};

enum class RotateMode {
    Fast,           // the shortest way to the end rotation
    FastBeyond360,  // Euler angles interpolated as numbers, so 720 turns twice
};

// Which clock a tween follows, and the setters every tween and sequence shares.
class TweenHandle {
public:
    TweenHandle() = default;

    // --- Settings (read when the tween starts, or when it is added to a sequence) ---
    // Default OutQuad, the usual default of tween libraries. Ignored on sequences.
    TweenHandle SetEase(Ease ease) const;
    // Seconds before the start, >= 0. Inside a sequence it shifts the tween's slot.
    TweenHandle SetDelay(float seconds) const;
    // Loops: count >= 1, or -1 for endless (not inside a sequence).
    TweenHandle SetLoops(int count, LoopType type = LoopType::Restart) const;
    // true: unscaled (real) time, unaffected by Time::timeScale. Top-level tweens only.
    TweenHandle SetUpdate(bool unscaledTime) const;
    // The end value is an offset from the start value (moves, scales, rotations, numbers).
    TweenHandle SetRelative(bool relative = true) const;
    // Default true: the tween is freed when it completes. false keeps it for Restart.
    TweenHandle SetAutoKill(bool autoKill) const;
    // The id KillTarget/CompleteTarget match. Transform tweens use the Transform's address.
    TweenHandle SetTarget(const void* target) const;
    // Ties the tween's life to an object: once it is destroyed the tween stops silently.
    TweenHandle SetLink(GameObject* object) const;

    // --- Callbacks (not on tweens inside a sequence's running pass: set them before) ---
    TweenHandle OnStart(TweenCallback callback) const;     // once, when the delay has passed
    TweenHandle OnUpdate(TweenCallback callback) const;    // after every applied step
    TweenHandle OnComplete(TweenCallback callback) const;  // on reaching the end or Complete()
    TweenHandle OnKill(TweenCallback callback) const;      // whenever it is killed or freed

    // --- Control (no-ops on an empty handle or on a tween inside a sequence) ---
    // Stops and frees it; with `complete` it first jumps to the end and fires OnComplete.
    void Kill(bool complete = false) const;
    // Jumps to the end, fires OnComplete, then frees it unless auto-kill is off. An endless
    // tween completes as if its current loop were the last.
    void Complete() const;
    void Pause() const;
    void Play() const;
    // Back to the start (delay included) and playing; the start values are kept.
    void Restart() const;
    // Back to the start and paused.
    void Rewind() const;

    // --- Queries ---
    bool IsActive() const;  // alive (playing, paused or complete but kept)
    bool IsPlaying() const;
    bool IsComplete() const;
    // One loop, without the delay; 0 on an empty handle.
    float Duration() const;

    bool IsNull() const { return id_ == 0; }
    explicit operator bool() const { return IsActive(); }
    bool operator==(const TweenHandle& other) const = default;

private:
    friend class TweenManager;
    friend class Sequence;
    TweenHandle(uint32_t id, uint32_t generation) : id_(id), generation_(generation) {}
    // The manager when this handle names a live top-level tween, else null.
    TweenManager* Controllable() const;
    TweenRecord* Record() const;

    uint32_t id_ = 0;  // slot + 1; 0 is the null handle
    uint32_t generation_ = 0;
};

// A timeline: children play at their slots; callbacks fire in time order as the playhead
// passes them. A child's start value is captured when the playhead first reaches it and kept
// across restarts and loops. A tween added to a sequence belongs to it (its handle's controls
// do nothing); it must be fresh (not yet updated) or it is refused with a logged warning.
class Sequence : public TweenHandle {
public:
    Sequence() = default;

    // At the current end of the timeline.
    Sequence& Append(TweenHandle tween);
    // At the start of the last appended or joined tween.
    Sequence& Join(TweenHandle tween);
    // At `atSeconds` from the sequence's start.
    Sequence& Insert(float atSeconds, TweenHandle tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(TweenCallback callback);
    Sequence& InsertCallback(float atSeconds, TweenCallback callback);

private:
    friend struct TweenFactory;
    explicit Sequence(TweenHandle handle) : TweenHandle(handle) {}
};

// The front game code uses. Each call starts a tween in the current TweenManager; with none,
// it logs an error and returns an empty handle. Durations are seconds (>= 0).
class Tween {
public:
    // World and local position; the axis forms change one coordinate (0 x, 1 y, 2 z).
    static TweenHandle Move(Transform& t, const glm::vec3& to, float duration);
    static TweenHandle MoveAxis(Transform& t, int axis, float to, float duration);
    static TweenHandle LocalMove(Transform& t, const glm::vec3& to, float duration);
    static TweenHandle LocalMoveAxis(Transform& t, int axis, float to, float duration);
    // Local scale.
    static TweenHandle Scale(Transform& t, const glm::vec3& to, float duration);
    static TweenHandle Scale(Transform& t, float to, float duration);
    static TweenHandle ScaleAxis(Transform& t, int axis, float to, float duration);
    // To Euler angles (degrees, z then x then y), world or local.
    static TweenHandle Rotate(Transform& t, const glm::vec3& eulerDegrees, float duration,
                              RotateMode mode = RotateMode::Fast);
    static TweenHandle LocalRotate(Transform& t, const glm::vec3& eulerDegrees, float duration,
                                   RotateMode mode = RotateMode::Fast);
    // To a world rotation, the shortest way; LookAt turns +z towards a world point, the
    // direction taken from where the object stands when it is called.
    static TweenHandle RotateTo(Transform& t, const glm::quat& rotation, float duration);
    static TweenHandle LookAt(Transform& t, const glm::vec3& worldPoint, float duration,
                              const glm::vec3& up = glm::vec3(0, 1, 0));
    // World position along `jumpCount` (>= 1) hops of `height` metres; the ease drives the
    // progress along the whole path.
    static TweenHandle Jump(Transform& t, const glm::vec3& to, float height, int jumpCount,
                            float duration);
    // Shakes local position or scale by `punch` and back: `vibrato` oscillations per second
    // (>= 0), `elasticity` in [0, 1] (0 never goes past the start, 1 swings as far back).
    // Ends exactly where it started. Linear ease by default.
    static TweenHandle PunchPosition(Transform& t, const glm::vec3& punch, float duration,
                                     int vibrato = 10, float elasticity = 1.0f);
    static TweenHandle PunchScale(Transform& t, const glm::vec3& punch, float duration,
                                  int vibrato = 10, float elasticity = 1.0f);

    // Numbers through a setter; the getter forms read the start when the tween starts.
    static TweenHandle Float(float from, float to, float duration, FloatSetter setter);
    static TweenHandle To(FloatGetter getter, FloatSetter setter, float to, float duration);
    // Rounded to the nearest integer at each step.
    static TweenHandle Int(int from, int to, float duration, IntSetter setter);
    // A colour to another colour, or only its alpha.
    static TweenHandle Color(ColorGetter getter, ColorSetter setter, const glm::vec4& to,
                             float duration);
    static TweenHandle Fade(ColorGetter getter, ColorSetter setter, float alpha, float duration);

    // A call after `delay` seconds (game time unless SetUpdate(true)).
    static TweenHandle DelayedCall(float delay, TweenCallback callback);
    // An empty sequence, playing from the next update.
    static Sequence NewSequence();

    // Every top-level tween and sequence whose target is `target`; returns how many.
    static int KillTarget(const void* target, bool complete = false);
    static int CompleteTarget(const void* target);
    static bool IsTweening(const void* target);
    static void KillAll(bool complete = false);
};

}  // namespace engine
