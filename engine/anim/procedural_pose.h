// Procedural poses: the characters are primitive rigs, so each animator state names a pose kind
// and the pose is computed from the state's time instead of read from keyframes. A pose moves the
// six named bones (child transforms) by an offset (metres) and a rotation (Euler degrees) on top
// of their rest pose. Rotations about x swing a limb forward (negative) and back (positive).
#pragma once

#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <string_view>

namespace engine {

enum class PoseKind : uint8_t { None, Idle, Run, Attack, Victory, Tremble, Taunt, Jump, Die };

enum class Bone : uint8_t { Body, Head, ArmL, ArmR, LegL, LegR, Count };
inline constexpr int kBoneCount = int(Bone::Count);

// The child names the animator looks for: "Body", "Head", "ArmL", "ArmR", "LegL", "LegR".
std::string_view BoneName(Bone bone);
// PoseKind::None (and false) for an unknown name; names are lower case ("run").
bool PoseKindFromName(std::string_view name, PoseKind& out);

struct BonePose {
    glm::vec3 offset{0.0f};
    glm::vec3 euler{0.0f};
};
using Pose = std::array<BonePose, kBoneCount>;

// The pose of `kind` at `normalizedTime` (cycles of the state, unwrapped) and `seconds` in the
// state. False for PoseKind::None, which leaves the bones alone.
bool EvaluatePose(PoseKind kind, float normalizedTime, float seconds, Pose& out);
// a + (b - a) × t per bone.
void BlendPose(const Pose& a, const Pose& b, float t, Pose& out);

}  // namespace engine
