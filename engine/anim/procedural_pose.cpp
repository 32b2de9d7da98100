/*
 * Computes bone poses from formulas over the state's time and blends two of them bone by bone.
 * EvaluatePose clears the output and then writes just the bones its kind moves, so the rest keep a
 * zero offset and rotation. Repeating kinds pass the unwrapped cycle count to Wave, while one-shot
 * kinds use a copy clamped to 0..1. The name tables match the enums by position alone.
 */
#include "engine/anim/procedural_pose.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kTau = 6.2831853f;

BonePose& At(Pose& p, Bone b) {
    return p[size_t(b)];
}

// Takes cycles, not radians: 0.25 gives 1, 0.75 gives -1 and whole numbers come back to about 0,
// so a looping state joins up without a jump.
float Wave(float cycles) {
    return std::sin(kTau * cycles);
}

}  // namespace

std::string_view BoneName(Bone bone) {
    static constexpr std::string_view kNames[kBoneCount] = {"Body", "Head", "ArmL",
                                                            "ArmR", "LegL", "LegR"};
    return kNames[size_t(bone)];
}

bool PoseKindFromName(std::string_view name, PoseKind& out) {
    // The index found here becomes the enum value, so a new kind needs its name at the same
    // position as in PoseKind. "none" returns true, unlike an unknown name, though both give
    // PoseKind::None.
    static constexpr std::string_view kNames[] = {"none",    "idle",  "run",  "attack", "victory",
                                                  "tremble", "taunt", "jump", "die"};
    for (size_t i = 0; i < std::size(kNames); ++i) {
        if (kNames[i] == name) {
            out = PoseKind(i);
            return true;
        }
    }
    out = PoseKind::None;
    return false;
}

bool EvaluatePose(PoseKind kind, float n, float seconds, Pose& out) {
    out = Pose{};
    const float once = std::clamp(n, 0.0f, 1.0f);  // non-cyclic poses hold their last frame
    switch (kind) {
        case PoseKind::None:
            return false;
        case PoseKind::Idle:  // breathing
            At(out, Bone::Body).offset.y = 0.02f * Wave(n);
            At(out, Bone::ArmL).euler.z = 4.0f + 2.0f * Wave(n);
            At(out, Bone::ArmR).euler.z = -4.0f - 2.0f * Wave(n);
            break;
        case PoseKind::Run: {  // one stride per cycle, arms against legs
            const float s = Wave(n);
            At(out, Bone::LegL).euler.x = 35.0f * s;
            At(out, Bone::LegR).euler.x = -35.0f * s;
            At(out, Bone::ArmL).euler.x = -30.0f * s;
            At(out, Bone::ArmR).euler.x = 30.0f * s;
            // The absolute value of a double-speed sine peaks four times a cycle, and the body is
            // back at height 0 at n = 0.25, when the legs are furthest apart.
            At(out, Bone::Body).offset.y = 0.05f * std::abs(Wave(n * 2.0f));
            At(out, Bone::Body).euler.x = -8.0f;
            break;
        }
        case PoseKind::Attack: {  // wind up over the first 40 %, strike, recover
            // The three pieces meet at their ends, so the arm never jumps: 0 to -130 degrees at
            // 0.4, on to 50 at 0.6, then back to 0 at 1. At 0.5 it is halfway through the strike,
            // at -40.
            const float arm = once < 0.4f   ? -130.0f * (once / 0.4f)
                              : once < 0.6f ? -130.0f + 180.0f * ((once - 0.4f) / 0.2f)
                                            : 50.0f * (1.0f - (once - 0.6f) / 0.4f);
            At(out, Bone::ArmR).euler.x = arm;
            At(out, Bone::Body).euler.y = 0.15f * arm;
            break;
        }
        case PoseKind::Victory:  // arms up, waving, hopping
            At(out, Bone::ArmL).euler = {-160.0f, 0.0f, 15.0f * Wave(n * 2.0f)};
            At(out, Bone::ArmR).euler = {-160.0f, 0.0f, -15.0f * Wave(n * 2.0f)};
            At(out, Bone::Body).offset.y = 0.15f * std::abs(Wave(n));
            break;
        case PoseKind::Tremble:  // fast shiver, arms drawn in
            // Driven by seconds rather than cycles, so the shiver stays at 18 per second whatever
            // the state's length.
            At(out, Bone::Body).euler.z = 3.0f * std::sin(kTau * 18.0f * seconds);
            At(out, Bone::Head).euler.x = 10.0f;
            At(out, Bone::ArmL).euler = {-60.0f, 0.0f, 30.0f};
            At(out, Bone::ArmR).euler = {-60.0f, 0.0f, -30.0f};
            break;
        case PoseKind::Taunt:  // hands by the head, swaying
            At(out, Bone::ArmL).euler = {-150.0f, 0.0f, 40.0f};
            At(out, Bone::ArmR).euler = {-150.0f, 0.0f, -40.0f};
            At(out, Bone::Body).euler.z = 10.0f * Wave(n);
            At(out, Bone::Head).euler.z = -8.0f * Wave(n);
            break;
        case PoseKind::Jump:  // legs tucked, arms up
            At(out, Bone::LegL).euler.x = -40.0f;
            At(out, Bone::LegR).euler.x = -40.0f;
            At(out, Bone::ArmL).euler.x = -70.0f;
            At(out, Bone::ArmR).euler.x = -70.0f;
            break;
        case PoseKind::Die: {  // falls backwards over the state
            // Eases out: the fall is fast at first and settles at the end. Halfway through, fall
            // is already 0.75 and the body is at 67.5 degrees.
            const float fall = 1.0f - (1.0f - once) * (1.0f - once);
            At(out, Bone::Body).euler.x = 90.0f * fall;
            At(out, Bone::Body).offset.y = -0.5f * fall;
            At(out, Bone::ArmL).euler.x = -90.0f * fall;
            At(out, Bone::ArmR).euler.x = -90.0f * fall;
            break;
        }
    }
    return true;
}

// Angles are blended as plain numbers, not the short way round: 170 to -170 passes through 0. t is
// not clamped, and out may be the same pose as a or b because each value is read before it is
// overwritten.
void BlendPose(const Pose& a, const Pose& b, float t, Pose& out) {
    for (size_t i = 0; i < out.size(); ++i) {
        out[i].offset = a[i].offset + (b[i].offset - a[i].offset) * t;
        out[i].euler = a[i].euler + (b[i].euler - a[i].euler) * t;
    }
}

}  // namespace engine
