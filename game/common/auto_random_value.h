// AutoRandomValue: an animator state behaviour that, part way through its state, sets an integer
// parameter to a random whole number (and fires a trigger), so idle and taunt variants mix.
// The wait is real time: state length × percentCompleteBeforeCallTrigger. Leaving the state
// stops it; entering again starts it over. Disabling the animator sets shouldStop, enabling it
// clears it.
#pragma once

#include "engine/anim/state_machine_behaviour.h"

#include <memory>
#include <string>

namespace brakko {

class AutoRandomValue : public engine::StateMachineBehaviour {
public:
    std::string valueParameter;
    int minValue = 0;
    int maxValue = 0;  // inclusive
    int stopValue = -1;
    std::string transitionParameter;  // a trigger; empty: none
    float percentCompleteBeforeCallTrigger = 1.0f;
    bool shouldStop = false;

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                      int layer) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                       int layer) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                     int layer) override;
    void OnAnimatorEnable(engine::Animator&) override { shouldStop = false; }
    void OnAnimatorDisable(engine::Animator&) override { shouldStop = true; }

    // Reads the behaviour's fields from content; null with `error` naming the bad field.
    static std::unique_ptr<engine::StateMachineBehaviour> FromFields(const nlohmann::json& fields,
                                                                     std::string& error);

private:
    double dueAt_ = 0.0;  // unscaled seconds
    bool pending_ = false;
};

}  // namespace brakko
