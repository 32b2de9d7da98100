// AIPatroller: wanders between random navigation-mesh points. On arrival it halts and rests
// DESTINATION_REST_TIME seconds (reporting standing), then draws the next point within 10 to
// max(50, mapSize / 2) metres of where it stands. A bot with a stealth box that can hide rests
// longer (kHideRestTime), so it sinks under its box as a hiding player does, and walks on
// once its hiding time has run out.
#pragma once

#include "game/characters/ai_mover.h"

namespace brakko {

class AIPatroller : public AIMover {
public:
    static constexpr float DESTINATION_REST_TIME = 0.2f;  // seconds
    static constexpr float kHideRestTime = 4.0f;          // seconds, while it can hide
    static constexpr float kArrivedDistance = 0.5f;       // metres of path left
    static constexpr float kMinTravelRadius = 10.0f;      // metres
    static constexpr float kMaxTravelRadius = 50.0f;      // metres, or half the map when larger

    using AIMover::AIMover;

    // Destination upkeep; returns the agent's destination.
    glm::vec3 GetNextPosition() override;
    void Move() override;

    // The travel radius range for a level of this map diameter (metres).
    static float MaxTravelRadius(float mapSize);
    float ReachDestinationTimeStamp() const { return reachDestinationTimeStamp; }

private:
    void SetRandomDestination();
    float RestTime() const;

    float reachDestinationTimeStamp = 0.0f;  // game seconds; -1 while travelling
};

}  // namespace brakko
