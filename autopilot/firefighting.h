// Firefighting: what the autopilot reads off the firefighter level, as a player would: which
// fire to put out next and where to stand to spray it, out of every stack's blast radius. The
// level's fire spots are gathered once per level; queries allocate nothing.
#pragma once

#include "engine/scene/object.h"

#include <glm/vec3.hpp>

#include <vector>

namespace brakko {

class Character;
class Fire;
class LevelManager;

class Firefighting {
public:
    static constexpr float kStandOff = 6.0f;   // metres from a stack's centre to spray from
    static constexpr float kArrived = 1.0f;    // metres from the stand point that count as there
    static constexpr float kKeepClear = 4.5f;  // metres kept from a stack close to exploding

    // Gathers the fire spots when `level` is not the level gathered last.
    void Watch(const LevelManager& level);

    // The burning spot to put out: the current one while it burns, else the nearest.
    Fire* PickFire(const Character& player);
    // Where to stand to spray `fire`: kStandOff out from its stack on the player's side.
    glm::vec3 StandPoint(const Fire& fire, const Character& player) const;
    // A horizontal unit direction to walk towards `to` along the navigation mesh, away from any
    // stack about to explode; zero once there.
    glm::vec3 MoveTowards(const Character& player, const glm::vec3& to) const;

private:
    engine::Ref<LevelManager> watched_;
    std::vector<engine::Ref<Fire>> fires_;
    engine::Ref<Fire> current_;
};

}  // namespace brakko
