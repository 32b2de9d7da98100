// Object tactics: how the autopilot uses the level objects and the hiding power-ups, as a player
// would: it stands still under its stealth box when a bot's attack area is about to reach it,
// takes a teleport hole when the trip brings it much nearer its target, and walks over to a
// hiding power-up lying close by while no bot threatens. Reads the match only; allocates nothing.
#pragma once

#include <glm/vec3.hpp>

namespace brakko {

class Character;
class LevelManager;

namespace tactics {

constexpr float kHideMargin = 2.5f;     // metres added to the player's size near a bot's area
constexpr float kShortcutGain = 8.0f;   // metres a trip must save over walking
constexpr float kPowerUpReach = 10.0f;  // metres within which a hiding power-up is fetched

// Whether to stand still and hide: the player wears a stealth box that can hide now and a bot's
// attack area holds a body of the player's size plus kHideMargin at its position.
bool ShouldHide(const LevelManager& level, const Character& player);

// The mouth of a teleport hole whose trip brings the player nearer `target` by kShortcutGain
// than walking straight; false when none does.
bool Shortcut(const Character& player, const Character& target, glm::vec3* mouth);

// The nearest living invisibility or stealth pick-up within kPowerUpReach; false when none.
bool PowerUpNearby(const LevelManager& level, const Character& player, glm::vec3* at);

}  // namespace tactics
}  // namespace brakko
