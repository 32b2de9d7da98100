// StateMachineBehaviour: an object attached to an animator state, told when the state is
// entered (when a transition into it starts, or at Play), each update while it plays, and when
// it is left (when the transition out ends), and when its Animator is enabled or disabled
// (whatever state plays). Each Animator gets its own instances, made from the
// controller's behaviour definitions by the factory registered for their type name.
// Callbacks run inside the animation update; they may set parameters or Play.
#pragma once

#include "engine/core/string_hash.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Animator;

struct AnimatorStateInfo {
    int32_t shortNameHash = 0;
    int32_t fullPathHash = 0;  // of "Layer.State"
    float normalizedTime = 0;  // cycles since the state began (unwrapped: 2.5 is mid third loop)
    float length = 0;          // seconds of one cycle at the state's current speed
    float speed = 1;
    bool loop = false;
    bool IsName(std::string_view name) const {
        const int32_t h = StringHash(name);
        return h == shortNameHash || h == fullPathHash;
    }
};

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/,
                              int /*layer*/) {}
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/,
                               int /*layer*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/,
                             int /*layer*/) {}
    virtual void OnAnimatorEnable(Animator& /*animator*/) {}
    virtual void OnAnimatorDisable(Animator& /*animator*/) {}
};

// Makes a behaviour from its content fields; null with `error` set when they are bad.
using StateMachineBehaviourFactory = std::function<std::unique_ptr<StateMachineBehaviour>(
    const nlohmann::json& fields, std::string& error)>;

// Registers the factory of a behaviour type name (replacing an earlier one). Start-up only.
void RegisterStateMachineBehaviour(std::string_view type, StateMachineBehaviourFactory factory);
// Null when the type is unknown.
const StateMachineBehaviourFactory* FindStateMachineBehaviour(std::string_view type);

}  // namespace engine
