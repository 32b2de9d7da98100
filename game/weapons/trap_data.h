// TrapData: the Trapper's role data: how many traps it may own, how many one planting throws,
// where the ring of traps lands and how often a bot plants.
#pragma once

#include "game/weapons/role_data.h"

namespace brakko {

class TrapData : public RoleData {
public:
    float detectionRange = 7.0f;       // carried, not read
    float timeCooldown = 2.0f;         // seconds between a bot's plantings
    float maxTrap = 10.0f;             // live traps a trapper may own
    int32_t trapsPerPlant = 4;         // traps thrown by one planting
    float throwDistance = 7.0f;        // metres ahead of the trapper to the ring's centre
    float trapBetweenDistance = 1.0f;  // metres: radius of the ring of traps
    int32_t aiPlantTrapChance = 10;    // a bot off cooldown plants with probability 1/this

    float DetectionRange() const { return detectionRange; }
    float TimeCooldown() const { return timeCooldown; }
    float MaxTrap() const { return maxTrap; }
    int32_t TrapsPerPlant() const { return trapsPerPlant; }
    float ThrowDistance() const { return throwDistance; }
    int32_t AiPlantTrapChance() const { return aiPlantTrapChance; }
    float TrapBetweenDistance() const { return trapBetweenDistance; }
};

}  // namespace brakko
