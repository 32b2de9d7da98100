/*
 * Turns a JSON description of an animator controller into the definitions an animator runs from,
 * and stops at the first mistake with a text that names the place. Parameters are read first, then
 * each layer with its states and after them its transitions, because every step looks up names
 * among what came before it. Names become hashes and list indices on the way, so later lookups
 * compare integers. The output is filled in place, which means that a failed read leaves a partial
 * controller behind.
 */
#include "engine/anim/animator_controller.h"

#include "engine/core/string_hash.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {
namespace {

using Json = nlohmann::json;

// Reads an optional field of the expected kind; false (with `error`) when it has another kind.
template <class T>
bool Read(const Json& j, const char* key, T& out, const std::string& at, std::string& error) {
    // A missing key is no error: `out` keeps the default it came with.
    const auto it = j.find(key);
    if (it == j.end()) {
        return true;
    }
    bool ok = false;
    // bool has to be tested first, because it counts as arithmetic too and would otherwise ask for
    // a number.
    if constexpr (std::is_same_v<T, bool>) {
        ok = it->is_boolean();
    } else if constexpr (std::is_arithmetic_v<T>) {
        ok = it->is_number();
    } else {
        ok = it->is_string();
    }
    if (!ok) {
        error = at + "." + key + ": wrong type";
        return false;
    }
    out = it->template get<T>();
    return true;
}

bool ReadParameter(const Json& j, AnimatorParameterDef& p, const std::string& at,
                   std::string& error) {
    std::string type = "float";
    if (!j.is_object() || !Read(j, "name", p.name, at, error) ||
        !Read(j, "type", type, at, error)) {
        // Read has already put its own, more exact text in `error`; an empty one means the first
        // test failed. This relies on `error` coming in empty.
        error = error.empty() ? at + ": not an object" : error;
        return false;
    }
    static const std::pair<const char*, AnimatorParameterType> kTypes[] = {
        {"float", AnimatorParameterType::Float},
        {"int", AnimatorParameterType::Int},
        {"bool", AnimatorParameterType::Bool},
        {"trigger", AnimatorParameterType::Trigger}};
    const auto t = std::find_if(std::begin(kTypes), std::end(kTypes),
                                [&](const auto& k) { return type == k.first; });
    if (p.name.empty() || t == std::end(kTypes)) {
        error = at + ": needs a name and a type of float, int, bool or trigger";
        return false;
    }
    p.type = t->second;
    p.hash = StringHash(p.name);
    // A bool takes true or false as its default and is stored as 1 or 0; the other types take a
    // number.
    if (p.type == AnimatorParameterType::Bool && j.contains("default")) {
        bool b = false;
        if (!Read(j, "default", b, at, error)) {
            return false;
        }
        p.defaultValue = b ? 1.0f : 0.0f;
        return true;
    }
    return Read(j, "default", p.defaultValue, at, error);
}

bool ReadState(const Json& j, const std::string& layerName, AnimatorStateDef& s,
               const std::string& at, std::string& error) {
    std::string pose = "none";
    std::string speedParameter;
    if (!j.is_object()) {
        error = at + ": not an object";
        return false;
    }
    if (!Read(j, "name", s.name, at, error) || !Read(j, "clip", s.clip, at, error) ||
        !Read(j, "length", s.length, at, error) || !Read(j, "speed", s.speed, at, error) ||
        !Read(j, "speedParameter", speedParameter, at, error) ||
        !Read(j, "loop", s.loop, at, error) || !Read(j, "pose", pose, at, error)) {
        return false;
    }
    if (s.name.empty()) {
        error = at + ".name: missing";
        return false;
    }
    // Animators divide by the length, so 0 cannot pass; the negated test turns away NaN as well.
    if (!(s.length > 0.0f)) {
        error = at + ".length: must be above 0 seconds";
        return false;
    }
    if (!PoseKindFromName(pose, s.pose)) {
        error = at + ".pose: unknown pose '" + pose + "'";
        return false;
    }
    s.hash = StringHash(s.name);
    s.fullPathHash = StringHash(layerName + "." + s.name);
    s.speedParameter = speedParameter.empty() ? 0 : StringHash(speedParameter);
    // AddClipEvent finds states by clip, so one without a clip goes by its own name.
    if (s.clip.empty()) {
        s.clip = s.name;
    }
    // A missing list reads as an empty one. The value call returns a copy, which the const
    // reference keeps alive for the rest of the function.
    const Json& events = j.value("events", Json::array());
    for (size_t i = 0; i < events.size(); ++i) {
        const std::string eat = at + ".events[" + std::to_string(i) + "]";
        AnimationEventDef e;
        float normalized = -1.0f;
        if (!events[i].is_object() || !Read(events[i], "time", e.time, eat, error) ||
            !Read(events[i], "normalizedTime", normalized, eat, error) ||
            !Read(events[i], "function", e.function, eat, error) || e.function.empty()) {
            error = error.empty() ? eat + ": needs a function and a time" : error;
            return false;
        }
        // The normalized time wins when both are given, with -1 marking it as absent: 0.25 of a 2
        // second state is 0.5 seconds. Clamping keeps the event inside the state, where playing
        // can reach it.
        e.time = std::clamp(normalized >= 0.0f ? normalized * s.length : e.time, 0.0f, s.length);
        s.events.push_back(std::move(e));
    }
    // Stable, so events at the same moment fire in the order they were listed.
    std::stable_sort(s.events.begin(), s.events.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    const Json& behaviours = j.value("behaviours", Json::array());
    for (size_t i = 0; i < behaviours.size(); ++i) {
        StateBehaviourDef b;
        if (!behaviours[i].is_object() ||
            !Read(behaviours[i], "type", b.type, at + ".behaviours", error) || b.type.empty()) {
            error = at + ".behaviours[" + std::to_string(i) + "]: needs a type";
            return false;
        }
        // The factory gets the behaviour's own settings: {"type": ..., "fields": {...}}.
        b.fields = std::make_shared<const Json>(behaviours[i].value("fields", Json::object()));
        s.behaviours.push_back(std::move(b));
    }
    return true;
}

// Names are looked up in `c`, so its parameters and the states of this layer must be in place
// before the call. A transition cannot reach into another layer.
bool ReadTransition(const Json& j, const AnimatorController& c, int layer, AnimatorTransitionDef& t,
                    const std::string& at, std::string& error) {
    std::string from;
    std::string to;
    if (!j.is_object() || !Read(j, "from", from, at, error) || !Read(j, "to", to, at, error) ||
        !Read(j, "duration", t.duration, at, error) ||
        !Read(j, "canTransitionToSelf", t.canTransitionToSelf, at, error)) {
        error = error.empty() ? at + ": not an object" : error;
        return false;
    }
    // The word "any" is taken before the lookup, so a state of that name cannot be named as a
    // source. Since -1 stands both for any state and for a failed lookup, the test below accepts
    // it only with that word.
    t.from = from == "any" ? -1 : c.FindState(layer, StringHash(from));
    t.to = c.FindState(layer, StringHash(to));
    if ((from != "any" && t.from < 0) || t.to < 0) {
        error = at + ": unknown state '" + (t.to < 0 ? to : from) + "'";
        return false;
    }
    // The presence of the key decides, because 0 is a usable exit time and cannot stand for none.
    if (j.contains("exitTime")) {
        t.hasExitTime = true;
        if (!Read(j, "exitTime", t.exitTime, at, error)) {
            return false;
        }
    }
    t.duration = std::max(t.duration, 0.0f);
    static const std::pair<const char*, ConditionMode> kModes[] = {
        {"if", ConditionMode::If},           {"ifNot", ConditionMode::IfNot},
        {"greater", ConditionMode::Greater}, {"less", ConditionMode::Less},
        {"equals", ConditionMode::Equals},   {"notEqual", ConditionMode::NotEqual}};
    const Json& conditions = j.value("conditions", Json::array());
    for (size_t i = 0; i < conditions.size(); ++i) {
        const std::string cat = at + ".conditions[" + std::to_string(i) + "]";
        std::string parameter;
        std::string mode = "if";
        AnimatorCondition cond;
        if (!conditions[i].is_object() ||
            !Read(conditions[i], "parameter", parameter, cat, error) ||
            !Read(conditions[i], "mode", mode, cat, error) ||
            !Read(conditions[i], "threshold", cond.threshold, cat, error)) {
            error = error.empty() ? cat + ": not an object" : error;
            return false;
        }
        cond.parameter = StringHash(parameter);
        const auto m = std::find_if(std::begin(kModes), std::end(kModes),
                                    [&](const auto& k) { return mode == k.first; });
        // The index is kept to spare the animator a search in each update; it is right as long as
        // the parameter list keeps its order.
        cond.parameterIndex = c.FindParameter(cond.parameter);
        if (cond.parameterIndex < 0 || m == std::end(kModes)) {
            error = cat + ": unknown parameter '" + parameter + "' or mode '" + mode + "'";
            return false;
        }
        cond.mode = m->second;
        t.conditions.push_back(cond);
    }
    // With neither, the transition would hold in every update, and its source state would be left
    // at the first one.
    if (!t.hasExitTime && t.conditions.empty()) {
        error = at + ": needs conditions or an exit time";
        return false;
    }
    return true;
}

bool ReadController(const Json& json, AnimatorController& out, std::string& error);

}  // namespace

// The index is also the one an animator uses for its parameter values, which lie in the same
// order.
int AnimatorController::FindParameter(int32_t hash) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].hash == hash) {
            return int(i);
        }
    }
    return -1;
}

// `layer` must be a valid index, as it is not checked here. If two states share a name, the first
// is found.
int AnimatorController::FindState(int layer, int32_t hash) const {
    const auto& states = layers[size_t(layer)].states;
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].hash == hash) {
            return int(i);
        }
    }
    return -1;
}

// Reaches the states of all layers that play the clip, clamps the time to each one's length and
// sorts again. An unknown clip changes nothing. Adding may move the event list, so do not call
// this while an animator is walking it, as from inside OnAnimationEvent.
void AnimatorController::AddClipEvent(std::string_view clip, float time,
                                      std::string_view function) {
    for (AnimatorLayerDef& layer : layers) {
        for (AnimatorStateDef& s : layer.states) {
            if (s.clip == clip) {
                s.events.push_back(
                    AnimationEventDef{std::clamp(time, 0.0f, s.length), std::string(function)});
                std::stable_sort(s.events.begin(), s.events.end(),
                                 [](const auto& a, const auto& b) { return a.time < b.time; });
            }
        }
    }
}

bool AnimatorController::FromJson(const Json& json, AnimatorController& out, std::string& error) {
    // Content of the wrong shape (an array where an object belongs) throws inside the reader.
    try {
        return ReadController(json, out, error);
    } catch (const nlohmann::json::exception& e) {
        error = "controller: " + std::string(e.what());
        return false;
    }
}

namespace {
bool ReadController(const Json& json, AnimatorController& out, std::string& error) {
    // Starts from a blank controller, so nothing left in `out` from earlier use mixes with the new
    // content.
    out = AnimatorController{};
    if (!json.is_object() || !Read(json, "name", out.name, "controller", error)) {
        error = error.empty() ? "controller: not an object" : error;
        return false;
    }
    const Json& parameters = json.value("parameters", Json::array());
    for (size_t i = 0; i < parameters.size(); ++i) {
        AnimatorParameterDef p;
        if (!ReadParameter(parameters[i], p, "parameters[" + std::to_string(i) + "]", error)) {
            return false;
        }
        // Compared by hash, so two different names that hash alike are refused too; animators
        // could not tell them apart.
        if (out.FindParameter(p.hash) >= 0) {
            error = "parameters[" + std::to_string(i) + "]: '" + p.name + "' is there twice";
            return false;
        }
        out.parameters.push_back(std::move(p));
    }
    const Json& layers = json.value("layers", Json::array());
    if (layers.empty()) {
        error = "layers: at least one layer is needed";
        return false;
    }
    for (size_t l = 0; l < layers.size(); ++l) {
        const std::string at = "layers[" + std::to_string(l) + "]";
        AnimatorLayerDef layer;
        std::string defaultState;
        if (!layers[l].is_object() || !Read(layers[l], "name", layer.name, at, error) ||
            !Read(layers[l], "weight", layer.defaultWeight, at, error) ||
            !Read(layers[l], "defaultState", defaultState, at, error)) {
            error = error.empty() ? at + ": not an object" : error;
            return false;
        }
        if (layers[l].contains("mask")) {
            // A given mask starts at 0 and gains one bit per bone: bones 1 and 3 give 2 | 8 = 10.
            // An empty list leaves the layer without bones, while a missing key leaves the
            // definition's default.
            layer.boneMask = 0;
            for (const Json& bone : layers[l]["mask"]) {
                int found = -1;
                for (int b = 0; b < kBoneCount; ++b) {
                    found = bone.is_string() && bone.get<std::string>() == BoneName(Bone(b))
                                ? b
                                : found;
                }
                if (found < 0) {
                    error = at + ".mask: unknown bone " + bone.dump();
                    return false;
                }
                layer.boneMask |= 1u << found;
            }
        }
        const Json& states = layers[l].value("states", Json::array());
        for (size_t s = 0; s < states.size(); ++s) {
            AnimatorStateDef state;
            if (!ReadState(states[s], layer.name, state, at + ".states[" + std::to_string(s) + "]",
                           error)) {
                return false;
            }
            layer.states.push_back(std::move(state));
        }
        // An animator reads the definition of each weighted layer's current state when it poses,
        // so a layer needs a state to be in.
        if (layer.states.empty()) {
            error = at + ".states: at least one state is needed";
            return false;
        }
        // The layer goes into `out` before its default state and transitions are read, because
        // both look up states through `out`. From here on `layer` is moved from, so use
        // `out.layers.back()`.
        out.layers.push_back(std::move(layer));
        if (!defaultState.empty()) {
            out.layers.back().defaultState = out.FindState(int(l), StringHash(defaultState));
            if (out.layers.back().defaultState < 0) {
                error = at + ".defaultState: unknown state '" + defaultState + "'";
                return false;
            }
        }
        const Json& transitions = layers[l].value("transitions", Json::array());
        for (size_t t = 0; t < transitions.size(); ++t) {
            AnimatorTransitionDef tr;
            if (!ReadTransition(transitions[t], out, int(l), tr,
                                at + ".transitions[" + std::to_string(t) + "]", error)) {
                return false;
            }
            out.layers.back().transitions.push_back(std::move(tr));
        }
    }
    return true;
}

}  // namespace

}  // namespace engine
