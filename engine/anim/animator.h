// Animator: plays an AnimatorController on its object. Each frame (in the animation system's
// update, after the components' Update) every layer advances its state by the frame's game time
// × speed, fires the timed events it passed (each at most once per update, however long the
// frame), runs the state behaviours, takes the first transition whose conditions hold (any-state
// transitions first, then the state's own, in order; triggers a transition uses are reset) and
// poses the bones "Body", "Head", "ArmL", "ArmR", "LegL", "LegR" found among its descendants.
// Parameters are addressed by StringToHash(name). Play switches at once. Swapping the controller
// resets parameters and states to the new controller's defaults. Updates allocate nothing.
#pragma once

#include "engine/anim/animator_controller.h"
#include "engine/anim/state_machine_behaviour.h"
#include "engine/core/string_hash.h"
#include "engine/scene/component.h"

#include <glm/gtc/quaternion.hpp>

#include <array>
#include <memory>
#include <vector>

namespace engine {

enum class AnimatorCullingMode : uint8_t {
    AlwaysAnimate,
    CullUpdateTransforms,  // while invisible: states advance, bones are not posed
    CullCompletely,        // while invisible: nothing advances
};

class Animator : public Component {
public:
    static int32_t StringToHash(std::string_view name) { return StringHash(name); }

    ~Animator() override;

    void SetController(std::shared_ptr<AnimatorController> controller);
    const std::shared_ptr<AnimatorController>& controller() const { return controller_; }

    // --- Parameters; unknown ids are reported once per animator and ignored ---
    void SetFloat(int32_t id, float value);
    void SetInteger(int32_t id, int value);
    void SetBool(int32_t id, bool value);
    void SetTrigger(int32_t id);
    void ResetTrigger(int32_t id);
    float GetFloat(int32_t id) const;
    int GetInteger(int32_t id) const;
    bool GetBool(int32_t id) const;  // triggers too
    void SetFloat(std::string_view name, float v) { SetFloat(StringToHash(name), v); }
    void SetInteger(std::string_view name, int v) { SetInteger(StringToHash(name), v); }
    void SetBool(std::string_view name, bool v) { SetBool(StringToHash(name), v); }
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    bool HasParameter(int32_t id) const;

    // --- States ---
    // `layer` -1: the first layer holding the state. Ends any transition of that layer.
    void Play(int32_t stateHash, int layer = -1, float normalizedTime = 0.0f);
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0.0f) {
        Play(StringToHash(state), layer, normalizedTime);
    }
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The state being faded to; empty (hash 0) outside transitions.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    int layerCount() const { return static_cast<int>(layers_.size()); }
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);  // 0 to 1

    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    AnimatorCullingMode cullingMode() const { return cullingMode_; }
    void SetCullingMode(AnimatorCullingMode mode) { cullingMode_ = mode; }
    // Set by the renderer; visible until told otherwise.
    void SetVisible(bool visible) { visible_ = visible; }

    // Finds the bones again and takes their current local pose as the rest pose.
    void Rebind();
    bool HasBone(Bone bone) const { return bones_[size_t(bone)].transform != nullptr; }

    template <class T>
    T* GetBehaviour() const {
        for (const auto& b : behaviours_) {
            if (auto* t = dynamic_cast<T*>(b.behaviour.get())) {
                return t;
            }
        }
        return nullptr;
    }

    // One update of `deltaTime` game seconds (the animation system calls it).
    void Advance(float deltaTime);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Play_ {
        int state = -1;
        float time = 0.0f;  // state seconds since it began, unwrapped
        bool fresh = true;  // events at time 0 are still due
    };
    struct LayerState {
        Play_ current;
        Play_ next;
        float weight = 1.0f;
        float fadeElapsed = 0.0f;
        float fadeDuration = 0.0f;
        uint32_t epoch = 0;  // bumped on every state change, so callbacks can cut an update short
    };
    struct BoneBinding {
        Transform* transform = nullptr;
        glm::vec3 restPosition{0.0f};
        glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
        // The pose's last angles for the bone and the rotation the bone had after them: while
        // both still hold, the rotation is known without being worked out again.
        bool posed = false;
        glm::vec3 posedEuler{0.0f};
        glm::quat posedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    struct BehaviourSlot {
        int layer;
        int state;
        std::unique_ptr<StateMachineBehaviour> behaviour;
    };

    const AnimatorStateDef& StateDef(int layer, int state) const;
    float StateSpeed(const AnimatorStateDef& s) const;
    AnimatorStateInfo Info(int layer, const Play_& play) const;
    int ParameterIndex(int32_t id) const;
    bool AdvanceState(int layer, Play_& play, float step);
    float ConditionValue(const AnimatorCondition& c) const;
    bool ConditionsHold(const AnimatorTransitionDef& t) const;
    bool ExitTimeReached(int layer, const AnimatorTransitionDef& t, const Play_& play,
                         float prevTime) const;
    bool TryTransitions(int layer, float prevTime);
    void StartTransition(int layer, const AnimatorTransitionDef& t);
    void EnterState(int layer, Play_& play);
    void ExitState(int layer, const Play_& play);
    void Notify(int layer, int state, int which, const AnimatorStateInfo& info);
    void FireEvents(int layer, const Play_& play, float prevTime);
    void ApplyPose();
    void ResetToDefaults();

    std::shared_ptr<AnimatorController> controller_;
    std::vector<float> values_;  // one per controller parameter
    std::vector<LayerState> layers_;
    std::vector<BehaviourSlot> behaviours_;
    std::array<BoneBinding, kBoneCount> bones_{};
    float speed_ = 1.0f;
    AnimatorCullingMode cullingMode_ = AnimatorCullingMode::AlwaysAnimate;
    bool visible_ = true;
    bool reportedMissing_ = false;
    bool registered_ = false;
};

}  // namespace engine
