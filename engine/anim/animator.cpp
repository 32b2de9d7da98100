/*
 * Runs the state machine of each controller layer and turns the result into bone transforms.
 * Setting a controller builds its behaviours, then fills parameter values and layer states in the
 * order of the controller's own lists. An update moves a layer's current state, and the one being
 * faded to, through time, events and update callbacks before it tries transitions or ends the
 * fade; the pose comes last. Callbacks may call Play in the middle of this, so Play and
 * transitions bump the layer's epoch, and the steps after a callback compare it before going on.
 */
#include "engine/anim/animator.h"

#include "engine/anim/animation_event_receiver.h"
#include "engine/anim/animation_system.h"
#include "engine/core/log.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {
namespace {

enum { kEnter, kUpdate, kExit };

// Searches depth first, each child before its own subtree, and returns the first match. A bone
// deep under the first child therefore wins over a later direct child of the same name. The root
// itself is not compared.
Transform* FindDescendant(const Transform& root, std::string_view name) {
    for (int i = 0; i < root.childCount(); ++i) {
        Transform* child = root.GetChild(i);
        if (child->gameObject().name() == name) {
            return child;
        }
        if (Transform* deeper = FindDescendant(*child, name)) {
            return deeper;
        }
    }
    return nullptr;
}

}  // namespace

// The system holds plain pointers, so an animator destroyed while still registered has to take
// itself out. There may be no current World left to ask.
Animator::~Animator() {
    if (registered_) {
        if (AnimationSystem* system = AnimationSystem::Current()) {
            system->Unregister(*this);
        }
    }
}

// --- Set-up ---

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    controller_ = std::move(controller);
    behaviours_.clear();
    if (controller_) {
        for (size_t l = 0; l < controller_->layers.size(); ++l) {
            const AnimatorLayerDef& layer = controller_->layers[l];
            for (size_t s = 0; s < layer.states.size(); ++s) {
                for (const StateBehaviourDef& def : layer.states[s].behaviours) {
                    const std::string where = "animator on '" + gameObject().name() +
                                              "', controller '" + controller_->name + "', state '" +
                                              layer.states[s].name + "': behaviour '" + def.type;
                    const StateMachineBehaviourFactory* factory =
                        FindStateMachineBehaviour(def.type);
                    std::string error;
                    std::unique_ptr<StateMachineBehaviour> b =
                        factory != nullptr ? (*factory)(*def.fields, error) : nullptr;
                    if (!b) {
                        EngineLogError(
                            where + "' skipped: " + (factory == nullptr ? "unknown type" : error));
                        continue;
                    }
                    behaviours_.push_back(BehaviourSlot{int(l), int(s), std::move(b)});
                }
            }
        }
    }
    // Comes last, because it enters the default states and their OnStateEnter must reach the
    // behaviours just built.
    ResetToDefaults();
}

void Animator::ResetToDefaults() {
    values_.clear();
    layers_.clear();
    if (!controller_) {
        return;
    }
    for (const AnimatorParameterDef& p : controller_->parameters) {
        values_.push_back(p.type == AnimatorParameterType::Trigger ? 0.0f : p.defaultValue);
    }
    // All layers are sized before the first is entered, so an OnStateEnter on layer 0 that asks
    // about layer 1 finds an entry without a state, for which Info returns an empty result.
    layers_.resize(controller_->layers.size());
    for (size_t l = 0; l < layers_.size(); ++l) {
        LayerState& L = layers_[l];
        L.weight = controller_->layers[l].defaultWeight;
        L.current = Play_{controller_->layers[l].defaultState, 0.0f, true};
        EnterState(int(l), L.current);
    }
}

// Call this while the bones are at rest. With a rest height of 1 and a pose offset of 0.2 a bone
// stands at 1.2; rebinding then makes 1.2 the rest, and the same pose lifts it to 1.4.
void Animator::Rebind() {
    for (int b = 0; b < kBoneCount; ++b) {
        BoneBinding& binding = bones_[size_t(b)];
        binding.transform = FindDescendant(transform(), BoneName(Bone(b)));
        // The remembered rotation was worked out from the old rest rotation, so it must not be
        // reused.
        binding.posed = false;
        if (binding.transform != nullptr) {
            binding.restPosition = binding.transform->localPosition();
            binding.restRotation = binding.transform->localRotation();
        }
    }
}

void Animator::Awake() {
    Rebind();
}

void Animator::OnEnable() {
    AnimationSystem* system = AnimationSystem::Current();
    if (system == nullptr) {
        static bool reported = false;
        if (!reported) {
            reported = true;
            EngineLogError(
                "animation: an Animator is enabled in a World without an AnimationSystem");
        }
        return;
    }
    system->Register(*this);
    registered_ = true;
    for (const BehaviourSlot& b : behaviours_) {
        b.behaviour->OnAnimatorEnable(*this);
    }
}

// Layers and parameters are left alone, so an animator enabled again goes on from the state and
// time it had.
void Animator::OnDisable() {
    for (const BehaviourSlot& b : behaviours_) {
        b.behaviour->OnAnimatorDisable(*this);
    }
    if (registered_) {
        if (AnimationSystem* system = AnimationSystem::Current()) {
            system->Unregister(*this);
        }
        registered_ = false;
    }
}

// --- Parameters ---

int Animator::ParameterIndex(int32_t id) const {
    if (controller_) {
        const auto& params = controller_->parameters;
        for (size_t i = 0; i < params.size(); ++i) {
            if (params[i].hash == id) {
                return int(i);
            }
        }
    }
    // One flag covers all ids for the life of the animator, and a new controller does not clear
    // it, so only the first unknown id is logged. The getters are const, hence the cast.
    if (!reportedMissing_ && controller_) {
        const_cast<Animator*>(this)->reportedMissing_ = true;
        EngineLogWarning("animator on '" + gameObject().name() + "': controller '" +
                         controller_->name + "' has no parameter with id " + std::to_string(id));
    }
    return -1;
}

bool Animator::HasParameter(int32_t id) const {
    return controller_ && controller_->FindParameter(id) >= 0;
}

void Animator::SetFloat(int32_t id, float value) {
    if (const int i = ParameterIndex(id); i >= 0) {
        values_[size_t(i)] = value;
    }
}
void Animator::SetInteger(int32_t id, int value) {
    SetFloat(id, float(value));
}
void Animator::SetBool(int32_t id, bool value) {
    SetFloat(id, value ? 1.0f : 0.0f);
}
void Animator::SetTrigger(int32_t id) {
    SetFloat(id, 1.0f);
}
void Animator::ResetTrigger(int32_t id) {
    SetFloat(id, 0.0f);
}
float Animator::GetFloat(int32_t id) const {
    const int i = ParameterIndex(id);
    return i >= 0 ? values_[size_t(i)] : 0.0f;
}
int Animator::GetInteger(int32_t id) const {
    return int(std::lround(GetFloat(id)));
}
bool Animator::GetBool(int32_t id) const {
    return GetFloat(id) != 0.0f;
}

// --- States ---

const AnimatorStateDef& Animator::StateDef(int layer, int state) const {
    return controller_->layers[size_t(layer)].states[size_t(state)];
}

// A speed parameter scales the state's own speed: 2 with a parameter at 0.5 plays at 1. An id the
// controller lacks reads as 0 and holds the state still. The animator's own speed is already in
// the step that Advance passes down.
float Animator::StateSpeed(const AnimatorStateDef& s) const {
    if (s.speedParameter == 0) {
        return s.speed;
    }
    return s.speed * GetFloat(s.speedParameter);
}

AnimatorStateInfo Animator::Info(int layer, const Play_& play) const {
    AnimatorStateInfo info;
    if (!controller_ || play.state < 0) {
        return info;
    }
    const AnimatorStateDef& s = StateDef(layer, play.state);
    const float speed = StateSpeed(s);
    info.shortNameHash = s.hash;
    info.fullPathHash = s.fullPathHash;
    // The time does not wrap: 5 seconds into a 2 second loop gives 2.5, two and a half cycles. The
    // reported length is in played seconds, so that state at speed 0.5 has length 4; near speed 0
    // the plain length is used, to avoid dividing by almost nothing.
    info.normalizedTime = play.time / s.length;
    info.length = std::abs(speed) > 1e-6f ? s.length / std::abs(speed) : s.length;
    info.speed = speed;
    info.loop = s.loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) {
        return AnimatorStateInfo{};
    }
    return Info(layer, layers_[size_t(layer)].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) {
        return AnimatorStateInfo{};
    }
    return Info(layer, layers_[size_t(layer)].next);
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && layers_[size_t(layer)].next.state >= 0;
}

float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && layer < layerCount() ? layers_[size_t(layer)].weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer >= 0 && layer < layerCount()) {
        layers_[size_t(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
    }
}

void Animator::Play(int32_t stateHash, int layer, float normalizedTime) {
    if (!controller_) {
        return;
    }
    int l = layer;
    int s = -1;
    for (int i = (layer < 0 ? 0 : layer); i < (layer < 0 ? layerCount() : layer + 1) && s < 0;
         ++i) {
        if (i < layerCount()) {
            s = controller_->FindState(i, stateHash);
            l = i;
        }
    }
    if (s < 0) {
        EngineLogWarning("animator on '" + gameObject().name() + "': controller '" +
                         controller_->name + "' has no state with id " + std::to_string(stateHash));
        return;
    }
    LayerState& L = layers_[size_t(l)];
    const Play_ oldCurrent = L.current;
    const Play_ oldNext = L.next;
    // The play is fresh, so starting at 0.5 of a 2 second state, which is 1 second, still fires an
    // event at exactly 1 second but not one at 0.4. Both plays are replaced before the callbacks
    // run, so OnStateExit already sees the new state as current.
    L.current = Play_{s, std::max(normalizedTime, 0.0f) * StateDef(l, s).length, true};
    L.next = Play_{};
    // An exit callback may itself call Play on this layer. The epoch then differs and the rest of
    // this call is dropped, so the later Play wins.
    const uint32_t epoch = ++L.epoch;
    ExitState(l, oldCurrent);
    if (oldNext.state >= 0 && L.epoch == epoch) {
        ExitState(l, oldNext);
    }
    if (L.epoch == epoch) {
        EnterState(l, L.current);
    }
}

// --- The update ---

void Animator::Notify(int layer, int state, int which, const AnimatorStateInfo& info) {
    const uint32_t epoch = layers_[size_t(layer)].epoch;
    for (BehaviourSlot& b : behaviours_) {
        if (b.layer != layer || b.state != state) {
            continue;
        }
        if (which == kEnter) {
            b.behaviour->OnStateEnter(*this, info, layer);
        } else if (which == kUpdate) {
            b.behaviour->OnStateUpdate(*this, info, layer);
        } else {
            b.behaviour->OnStateExit(*this, info, layer);
        }
        // Exit goes to all behaviours of the state even if one of them starts another, because the
        // state is over for each of them. Enter and update stop here, as the state they tell of
        // may be gone.
        if (which != kExit && layers_[size_t(layer)].epoch != epoch) {
            return;  // the callback moved the layer on
        }
    }
}

void Animator::EnterState(int layer, Play_& play) {
    Notify(layer, play.state, kEnter, Info(layer, play));
}

void Animator::ExitState(int layer, const Play_& play) {
    if (play.state >= 0) {
        Notify(layer, play.state, kExit, Info(layer, play));
    }
}

void Animator::FireEvents(int layer, const Play_& play, float prevTime) {
    const AnimatorStateDef& s = StateDef(layer, play.state);
    const uint32_t epoch = layers_[size_t(layer)].epoch;
    const double prev = prevTime;
    const double cur = play.time;
    const double length = s.length;
    for (const AnimationEventDef& e : s.events) {
        bool due = false;
        if (s.loop) {
            // The first time the event's moment comes at or after `prev`.
            double at = e.time + length * std::ceil((prev - e.time) / length);
            // Take length 2 and an event at 0.5: going from 1.9 to 2.6 gives ceil(0.7) = 1, so the
            // moment is 2.5 and due. If the last update ended exactly on 2.5 it has fired already
            // and the next is 4.5; a fresh play has not fired it yet.
            if (!play.fresh && at <= prev) {
                at += length;
            }
            due = at <= cur;
        } else {
            // A fresh play includes an event at its starting time; otherwise that moment belonged
            // to the previous update. Once the time has run past the end nothing matches any more,
            // since `prev` is then beyond the length.
            due = (play.fresh ? e.time >= prev : e.time > prev) && e.time <= std::min(cur, length);
        }
        if (!due) {
            continue;
        }
        for (const auto& c : gameObject().components()) {
            if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(c.get())) {
                receiver->OnAnimationEvent(e.function);
            }
        }
        if (layers_[size_t(layer)].epoch != epoch) {
            return;
        }
    }
}

// Returns false when a callback switched the layer. `play` refers into the layer, so by then it
// may describe another state, and the caller must leave it alone.
bool Animator::AdvanceState(int layer, Play_& play, float step) {
    const uint32_t epoch = layers_[size_t(layer)].epoch;
    const float prev = play.time;
    play.time += step * StateSpeed(StateDef(layer, play.state));
    FireEvents(layer, play, prev);
    if (layers_[size_t(layer)].epoch != epoch) {
        return false;
    }
    // Only reached with the same play: clearing the flag on one that a callback has just started
    // would lose its events at time 0.
    play.fresh = false;
    Notify(layer, play.state, kUpdate, Info(layer, play));
    return layers_[size_t(layer)].epoch == epoch;
}

float Animator::ConditionValue(const AnimatorCondition& c) const {
    const auto& params = controller_->parameters;
    const size_t i = size_t(c.parameterIndex);
    if (c.parameterIndex >= 0 && i < params.size() && i < values_.size() &&
        params[i].hash == c.parameter) {
        return values_[i];
    }
    return GetFloat(c.parameter);  // a condition built in code, or a changed parameter list
}

// An empty list holds, which is what lets a transition with only an exit time go through. Equals
// and NotEqual compare the stored floats exactly.
bool Animator::ConditionsHold(const AnimatorTransitionDef& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const float v = ConditionValue(c);
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::If:
                ok = v != 0.0f;
                break;
            case ConditionMode::IfNot:
                ok = v == 0.0f;
                break;
            case ConditionMode::Greater:
                ok = v > c.threshold;
                break;
            case ConditionMode::Less:
                ok = v < c.threshold;
                break;
            case ConditionMode::Equals:
                ok = v == c.threshold;
                break;
            case ConditionMode::NotEqual:
                ok = v != c.threshold;
                break;
        }
        if (!ok) {
            return false;
        }
    }
    return true;
}

bool Animator::ExitTimeReached(int layer, const AnimatorTransitionDef& t, const Play_& play,
                               float prevTime) const {
    const AnimatorStateDef& s = StateDef(layer, play.state);
    const float n0 = prevTime / s.length;
    const float n1 = play.time / s.length;
    // Exit time 0.75, moving from 0.7 to 0.8: the floors are -1 and 0, so the moment was crossed.
    // From 0.8 to 0.9 both are 0, and the next chance is at 1.75. In the other cases it is enough
    // that the time has passed, so conditions may come true later.
    if (s.loop && t.exitTime < 1.0f) {
        // Looping states pass the exit moment once per cycle.
        return std::floor(n1 - t.exitTime) > std::floor(n0 - t.exitTime);
    }
    return n1 >= t.exitTime;
}

bool Animator::TryTransitions(int layer, float prevTime) {
    LayerState& L = layers_[size_t(layer)];
    const auto& transitions = controller_->layers[size_t(layer)].transitions;
    for (int pass = 0; pass < 2; ++pass) {  // any-state transitions first
        for (const AnimatorTransitionDef& t : transitions) {
            if ((pass == 0) != (t.from < 0) || (t.from >= 0 && t.from != L.current.state)) {
                continue;
            }
            if (t.from < 0 && t.to == L.current.state && !t.canTransitionToSelf) {
                continue;
            }
            // An exit time is measured on the source state, so an any-state transition that has
            // one is passed over.
            if (t.hasExitTime && (t.from < 0 || !ExitTimeReached(layer, t, L.current, prevTime))) {
                continue;
            }
            if (!ConditionsHold(t)) {
                continue;
            }
            StartTransition(layer, t);
            return true;
        }
    }
    return false;
}

void Animator::StartTransition(int layer, const AnimatorTransitionDef& t) {
    // Triggers are used up before the callbacks, so one set again inside OnStateEnter is kept for
    // a later transition.
    for (const AnimatorCondition& c : t.conditions) {
        const int i = controller_->FindParameter(c.parameter);
        if (controller_->parameters[size_t(i)].type == AnimatorParameterType::Trigger) {
            values_[size_t(i)] = 0.0f;
        }
    }
    LayerState& L = layers_[size_t(layer)];
    L.next = Play_{t.to, 0.0f, true};
    L.fadeElapsed = 0.0f;
    L.fadeDuration = t.duration;
    const uint32_t epoch = ++L.epoch;
    EnterState(layer, L.next);
    // Without a duration the swap happens at once, unless the enter callback moved the layer on.
    // The new state is thus entered before the old one is exited, the reverse of Play.
    if (L.epoch == epoch && t.duration <= 0.0f) {
        const Play_ old = L.current;
        L.current = L.next;
        L.next = Play_{};
        ++L.epoch;
        ExitState(layer, old);
    }
}

void Animator::Advance(float deltaTime) {
    if (!controller_ || (cullingMode_ == AnimatorCullingMode::CullCompletely && !visible_)) {
        return;
    }
    const float dt = deltaTime * speed_;
    for (int l = 0; l < layerCount(); ++l) {
        LayerState& L = layers_[size_t(l)];
        const float prev = L.current.time;
        if (!AdvanceState(l, L.current, dt)) {
            continue;
        }
        // Transitions are only tried without a next state, so they do not interrupt a running
        // fade. A state started here gets its first step in the next update.
        if (L.next.state < 0) {
            TryTransitions(l, prev);
            continue;
        }
        if (!AdvanceState(l, L.next, dt)) {
            continue;
        }
        // The fade runs on the animator's speed, not on the speeds of the two states. A 0.2 second
        // fade with steps of 0.1 ends in the second update after it began, and the new state keeps
        // the time it has run up.
        L.fadeElapsed += dt;
        if (L.fadeElapsed >= L.fadeDuration) {
            const Play_ old = L.current;
            L.current = L.next;
            L.next = Play_{};
            ++L.epoch;
            ExitState(l, old);
        }
    }
    if (cullingMode_ == AnimatorCullingMode::AlwaysAnimate || visible_) {
        ApplyPose();
    }
}

// Lays the layers over each other from 0 up. Bit b of a layer's mask lets it write bone b; bones
// outside the mask keep what the lower layers gave them. Layer 0 counts in full, whatever weight
// was set on it.
void Animator::ApplyPose() {
    Pose result{};
    bool posed = false;
    for (int l = 0; l < layerCount(); ++l) {
        const LayerState& L = layers_[size_t(l)];
        const float weight = l == 0 ? 1.0f : L.weight;
        if (weight <= 0.0f) {
            continue;
        }
        Pose a;
        const AnimatorStateDef& cs = StateDef(l, L.current.state);
        bool has = EvaluatePose(cs.pose, L.current.time / cs.length, L.current.time, a);
        if (L.next.state >= 0) {
            const AnimatorStateDef& ns = StateDef(l, L.next.state);
            Pose b;
            const bool hasNext = EvaluatePose(ns.pose, L.next.time / ns.length, L.next.time, b);
            if (has || hasNext) {
                // 0.05 seconds into a 0.2 second fade gives 0.25, a quarter of the way to the next
                // state.
                const float fade = L.fadeDuration > 0.0f ? L.fadeElapsed / L.fadeDuration : 1.0f;
                BlendPose(a, b, std::clamp(fade, 0.0f, 1.0f), a);
                has = true;
            }
        }
        if (!has) {
            continue;
        }
        posed = true;
        const uint32_t mask = controller_->layers[size_t(l)].boneMask;
        Pose blended;
        BlendPose(result, a, weight, blended);
        for (int b = 0; b < kBoneCount; ++b) {
            if (mask & (1u << b)) {
                result[size_t(b)] = blended[size_t(b)];
            }
        }
    }
    if (!posed) {
        return;  // no state poses: the bones are the game's
    }
    for (int b = 0; b < kBoneCount; ++b) {
        BoneBinding& bone = bones_[size_t(b)];
        Transform* t = bone.transform;
        if (t == nullptr) {
            continue;
        }
        // A bone the pose leaves where it is keeps its subtree's cached world values.
        const glm::vec3 position = bone.restPosition + result[size_t(b)].offset;
        if (position != t->localPosition()) {
            t->SetLocalPosition(position);
        }
        const glm::vec3& euler = result[size_t(b)].euler;
        if (bone.posed && euler == bone.posedEuler && t->localRotation() == bone.posedRotation) {
            continue;  // the same angles over the same rotation: it would be left as it is
        }
        const glm::quat rotation = bone.restRotation * QuatFromEuler(euler);
        if (glm::normalize(rotation) != t->localRotation()) {  // as SetLocalRotation stores it
            t->SetLocalRotation(rotation);
        }
        bone.posed = true;
        bone.posedEuler = euler;
        // Read back from the transform, so the equality test in the next update compares with
        // exactly what it stores.
        bone.posedRotation = t->localRotation();
    }
}

}  // namespace engine
