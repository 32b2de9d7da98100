// AIMover: the base of the bots' behaviours; it steers the character's navigation agent (speed
// = the character's Speed) and stops it when the character dies or the level ends.
// AIPatroller: wanders between random mesh points, resting DESTINATION_REST_TIME seconds (and
// reporting standing) at each arrival.
#pragma once

#include "engine/scene/object.h"
#include "game/characters/move_behaviour.h"
#include "game/match/enums.h"

namespace engine {
class NavMeshAgent;
}

namespace brakko {

class GameManager;

class AIMover : public MoveBehaviour {
public:
    explicit AIMover(Character& character);
    ~AIMover() override;

    engine::NavMeshAgent* NavMeshAgent() const;
    void StopMoving(Character& dead);
    void StopMoving(LevelResult result);
    void Move() override;

protected:
    engine::Ref<engine::NavMeshAgent> navMeshAgent;

private:
    engine::EventToken dieToken_;
    engine::EventToken levelEndToken_;
    engine::Ref<GameManager> gameManager_;
};

class AIPatroller : public AIMover {
public:
    static constexpr float DESTINATION_REST_TIME = 0.2f;  // seconds
    static constexpr float kArrivedDistance = 0.5f;       // metres
    static constexpr float kMinTravelRadius = 10.0f;      // metres
    static constexpr float kMaxTravelRadius = 50.0f;      // metres, or half the map when larger

    using AIMover::AIMover;

    glm::vec3 GetNextPosition() override;
    void Move() override;

private:
    void SetRandomDestination();

    float reachDestinationTimeStamp = 0.0f;  // -1 while travelling
};

}  // namespace brakko
