// AnimatorController: the description of an animation state machine, shared by every Animator
// that uses it: parameters, layers of states (a clip length, speed, loop flag, procedural pose,
// timed events and behaviours each) and the transitions between them. Names are addressed by
// StringHash (Animator::StringToHash). Read from content with FromJson, which names the field at
// fault; a controller is never changed while animators run, except AddClipEvent at set-up.
#pragma once

#include "engine/anim/procedural_pose.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorParameterType : uint8_t { Float, Int, Bool, Trigger };

struct AnimatorParameterDef {
    std::string name;
    int32_t hash = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0.0f;  // bools and ints too (0 or 1, whole numbers)
};

enum class ConditionMode : uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    int32_t parameter = 0;  // hash
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.0f;
    int parameterIndex = -1;  // in the controller's parameters when known; the hash decides
};

struct AnimationEventDef {
    float time = 0.0f;  // seconds into the clip, 0 to its length
    std::string function;
};

// A behaviour attached to a state, made by the factory registered for `type`
// (state_machine_behaviour.h) with `fields` from the content.
struct StateBehaviourDef {
    std::string type;
    std::shared_ptr<const nlohmann::json> fields;
};

struct AnimatorStateDef {
    std::string name;
    int32_t hash = 0;          // of name
    int32_t fullPathHash = 0;  // of "Layer.State"
    std::string clip;          // the clip's name; the state's own name when not given
    float length = 1.0f;       // seconds at speed 1, > 0
    float speed = 1.0f;
    int32_t speedParameter = 0;  // a float parameter multiplying speed; 0 for none
    bool loop = true;
    PoseKind pose = PoseKind::None;
    std::vector<AnimationEventDef> events;  // sorted by time
    std::vector<StateBehaviourDef> behaviours;
};

struct AnimatorTransitionDef {
    int from = -1;  // state index in the layer; -1 for any state
    int to = 0;
    std::vector<AnimatorCondition> conditions;  // all must hold
    bool hasExitTime = false;
    float exitTime = 1.0f;             // normalised time of `from`
    float duration = 0.1f;             // seconds of cross-fade
    bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimatorLayerDef {
    std::string name;
    float defaultWeight = 1.0f;  // the first layer always counts fully
    int defaultState = 0;
    uint32_t boneMask = (1u << kBoneCount) - 1;  // bones this layer may move
    std::vector<AnimatorStateDef> states;
    std::vector<AnimatorTransitionDef> transitions;
};

struct AnimatorController {
    std::string name;
    std::vector<AnimatorParameterDef> parameters;
    std::vector<AnimatorLayerDef> layers;

    // Index of the parameter, or -1.
    int FindParameter(int32_t hash) const;
    // Index of the state in `layer`, or -1.
    int FindState(int layer, int32_t hash) const;
    // Adds an event to every state playing the clip named `clip` (times are clamped to it).
    void AddClipEvent(std::string_view clip, float time, std::string_view function);

    // False with `error` naming the field ("layers[0].states[2].length: ...") on bad content;
    // `out` is then left unspecified.
    static bool FromJson(const nlohmann::json& json, AnimatorController& out, std::string& error);
};

}  // namespace engine
