/*
 * Schedules one random draw per visit to an animator state. Entry stores a due time, updates poll
 * it, and the first update at or past it writes the integer parameter and then fires the trigger;
 * exit cancels a draw still waiting. FromFields builds the behaviour from JSON, keeping the
 * default of each field that is absent.
 */
#include "game/common/auto_random_value.h"

#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/core/time.h"

#include <nlohmann/json.hpp>

namespace brakko {

void AutoRandomValue::OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo& state, int) {
    shouldStop = false;
    pending_ = true;
    // A 2 s state with a fraction of 0.5 falls due 1 s after entry; the game's time scale does not
    // stretch the wait.
    dueAt_ = engine::Time::unscaledTimeAsDouble() +
             double(state.length) * double(percentCompleteBeforeCallTrigger);
}

void AutoRandomValue::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo&,
                                    int) {
    if (!pending_ || engine::Time::unscaledTimeAsDouble() < dueAt_) {
        return;
    }
    // Spent before the stop checks, so a draw suppressed below is not retried later in the same
    // visit.
    pending_ = false;
    if (shouldStop ||
        animator.GetInteger(engine::Animator::StringToHash(valueParameter)) == stopValue) {
        return;
    }
    animator.SetInteger(valueParameter, engine::Random::RangeIntInclusive(minValue, maxValue));
    if (!transitionParameter.empty()) {
        animator.SetTrigger(transitionParameter);
    }
}

void AutoRandomValue::OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&, int) {
    shouldStop = true;
    pending_ = false;
}

std::unique_ptr<engine::StateMachineBehaviour> AutoRandomValue::FromFields(
    const nlohmann::json& fields, std::string& error) {
    auto behaviour = std::make_unique<AutoRandomValue>();
    const auto read = [&](const char* name, auto& out) {
        const auto it = fields.find(name);
        if (it == fields.end()) {
            return true;
        }
        using T = std::decay_t<decltype(out)>;
        // An int field refuses 2.0, which JSON parses as a float, while a float field accepts a
        // plain 2.
        const bool ok = std::is_same_v<T, std::string>
                            ? it->is_string()
                            : (std::is_same_v<T, int> ? it->is_number_integer() : it->is_number());
        if (!ok) {
            error = std::string("AutoRandomValue field '") + name + "' has the wrong type";
            return false;
        }
        out = it->template get<T>();
        return true;
    };
    if (!fields.is_object()) {
        error = "AutoRandomValue fields must be an object";
        return nullptr;
    }
    // The chain stops at the first bad field, so error names that one.
    if (!read("valueParameter", behaviour->valueParameter) ||
        !read("minValue", behaviour->minValue) || !read("maxValue", behaviour->maxValue) ||
        !read("stopValue", behaviour->stopValue) ||
        !read("transitionParameter", behaviour->transitionParameter) ||
        !read("percentCompleteBeforeCallTrigger", behaviour->percentCompleteBeforeCallTrigger)) {
        return nullptr;
    }
    return behaviour;
}

}  // namespace brakko
