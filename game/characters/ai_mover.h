// AIMover: the base of every AI behaviour. It steers the character's navigation agent (the
// agent moves the character): each move un-stops the agent and gives it the character's Speed.
// The agent is stopped when the character dies or the level ends. The handlers are released
// when the behaviour is dropped, so a replaced behaviour set never hears those events again.
#pragma once

#include "engine/scene/object.h"
#include "game/characters/move_behaviour.h"
#include "game/vocabulary/enums.h"

namespace engine {
class NavMeshAgent;
}

namespace brakko {

class RunState;

class AIMover : public MoveBehaviour {
public:
    // Adds the character's agent when it has none.
    explicit AIMover(Character& character);
    ~AIMover() override;
    AIMover(const AIMover&) = delete;
    AIMover& operator=(const AIMover&) = delete;

    engine::NavMeshAgent* NavMeshAgent() const;
    void StopMoving(Character& dead);
    void StopMoving(LevelResult result);
    // The base step of every AI move.
    void Move() override;

protected:
    // The agent's destination; the character's position when it has no agent.
    glm::vec3 AgentDestination() const;

    engine::Ref<engine::NavMeshAgent> navMeshAgent;

private:
    engine::EventToken dieToken_;
    engine::EventToken levelEndToken_;
    engine::Ref<RunState> run_;
};

}  // namespace brakko
