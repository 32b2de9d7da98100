// The first-person hands' pose: where the two gloved hands stand in front of the camera (camera
// space, metres: +x right, +y up, +z forward) from the strike under way, the walk, the breath
// and the turning of the view. A strike runs over the attack state's normalised time, its
// impact at the hit moment of the character's attack (0.4): a sword or cone weapon swings
// across, the gunner's rectangle thrusts ahead, a trap is thrown and a new one comes up from
// below. A pure function, so the motion is tested apart from any scene.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace brakko {

enum class StrikeMotion { Swing, Thrust, Throw };

struct ViewModelInput {
    StrikeMotion motion = StrikeMotion::Swing;
    float strike = -1.0f;    // normalised time of the strike, 0 to 1; < 0: none
    float walkPhase = 0.0f;  // radians, one stride each pi
    float walk = 0.0f;       // 0 standing to 1 running
    float seconds = 0.0f;    // a running clock for the breath
    glm::vec2 sway{0.0f};    // degrees per second the view turns (right, up)
    float raise = 1.0f;      // 0 lowered out of sight to 1 up
};

struct HandPose {
    glm::vec3 position{0.0f};
    glm::vec3 euler{0.0f};  // degrees
};

struct ViewModelPose {
    HandPose right;  // holds the weapon
    HandPose left;
    bool weaponInHand = true;  // false while a thrown trap is away
};

inline constexpr float kStrikeImpact = 0.4f;
inline constexpr HandPose kRightHandRest{{0.25f, -0.2f, 0.52f}, {0.0f, -8.0f, 0.0f}};
inline constexpr HandPose kLeftHandRest{{-0.25f, -0.21f, 0.5f}, {0.0f, 12.0f, 0.0f}};

ViewModelPose PoseViewModel(const ViewModelInput& in);

}  // namespace brakko
