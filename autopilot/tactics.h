// Tactics: what the autopilot reads off the screen to pick a move, as a player would: where the
// bots' attack areas lie, which bot to hunt, which way to walk, whether a strike now lands.
// It only reads the match (positions, facing, weapons' areas, the navigation mesh); the
// autopilot turns its answers into stick and pad input. Every query allocates nothing.
#pragma once

#include <glm/vec3.hpp>

namespace brakko {

class Character;
class LevelManager;

namespace tactics {

constexpr float kDangerMargin = 0.8f;      // metres added to the player's size near a bot's area
constexpr float kStandOff = 3.0f;          // metres behind a target the player walks to
constexpr float kLookAhead = 0.45f;        // seconds of walking a move is judged over
constexpr float kFleeRadius = 14.0f;       // metres within which bots are fled on time levels
constexpr float kTargetHysteresis = 2.0f;  // metres a new target must be nearer by

// Living bots whose attack area holds a body of the player's size plus `margin` (metres) at
// `point`.
int DangerAt(const LevelManager& level, const Character& player, const glm::vec3& point,
             float margin);

// The bot to hunt: the nearest living one, a bot facing the player counting as farther;
// `current` [opt] is kept unless another is nearer by kTargetHysteresis.
Character* PickTarget(const LevelManager& level, const Character& player, Character* current);

// A horizontal unit direction to walk, or zero to stand: out of and around the bots' areas,
// towards a spot behind `target` [opt] along the navigation mesh, or away from the bots when
// `flee`. `blockedYaw` [opt, degrees] is a heading found blocked lately, avoided.
glm::vec3 ChooseMove(const LevelManager& level, const Character& player, const Character* target,
                     bool flee, const float* blockedYaw);

// As ChooseMove, towards `point` along the navigation mesh instead of a target.
glm::vec3 ChooseMoveTo(const LevelManager& level, const Character& player, const glm::vec3& point,
                       const float* blockedYaw);

// Whether lifting the finger now would hit a bot: a cone or rectangle holding one, a trap
// ring thrown at a bot's path.
bool StrikeLands(const LevelManager& level, Character& player);

}  // namespace tactics
}  // namespace brakko
