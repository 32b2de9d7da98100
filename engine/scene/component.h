// Component: behaviour bound to a GameObject. The World calls its hooks at fixed moments:
// Awake once when its object is first active, OnEnable/OnDisable as it becomes active and
// enabled or stops being so, Start before its first Update, then Update, LateUpdate and
// FixedUpdate (physics step) every frame while active and enabled, OnDestroy at the end of the
// frame it was destroyed in, trigger hooks on the physics step. Components never own each
// other; use Ref<T> to keep one across frames.
#pragma once

#include "engine/scene/object.h"
#include "engine/scene/routine.h"

#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class Collider;

// The per-frame hooks a component type overrides: the World calls only those, so a component
// with none costs nothing per frame. Unknown types (built outside NewComponent) have all.
enum ComponentHook : uint8_t {
    kHookUpdate = 1,
    kHookLateUpdate = 2,
    kHookFixedUpdate = 4,
    kAllHooks = kHookUpdate | kHookLateUpdate | kHookFixedUpdate,
};
inline constexpr int kHookListCount = 3;  // one World list per hook above, in bit order

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    // Disabling calls OnDisable at once; enabling an awake component calls OnEnable.
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Routines run while this component's object is active; see routine.h.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

    // Hooks. Defaults do nothing.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(Collider& /*other*/) {}

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class World;
    template <class T, class... Args>
    friend std::unique_ptr<T> NewComponent(Args&&... args);

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool liveEnabled_ = false;  // OnEnable has run and OnDisable has not
    bool destroyPending_ = false;
    int liveIndex_ = -1;  // slot in the World's list of live components
    uint8_t hooks_ = kAllHooks;
    int hookIndex_[kHookListCount] = {-1, -1, -1};  // slots in the World's per-hook lists
};

// Whether T (or a base between it and Component) overrides the hook; one it cannot see (a
// private override) counts as overridden.
#define BRAKKO_OVERRIDES_HOOK(T, Hook)                                         \
    [] {                                                                       \
        if constexpr (requires { &T::Hook; }) {                                \
            return !std::is_same_v<decltype(&T::Hook), void (Component::*)()>; \
        } else {                                                               \
            return true;                                                       \
        }                                                                      \
    }()

template <class T>
constexpr uint8_t HooksOverriddenBy() {
    return uint8_t((BRAKKO_OVERRIDES_HOOK(T, Update) ? kHookUpdate : 0) |
                   (BRAKKO_OVERRIDES_HOOK(T, LateUpdate) ? kHookLateUpdate : 0) |
                   (BRAKKO_OVERRIDES_HOOK(T, FixedUpdate) ? kHookFixedUpdate : 0));
}
#undef BRAKKO_OVERRIDES_HOOK

// Builds a component of type T that knows which per-frame hooks it has.
template <class T, class... Args>
std::unique_ptr<T> NewComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    component->hooks_ = HooksOverriddenBy<T>();
    return component;
}

}  // namespace engine

#include "engine/scene/game_object.h"

namespace engine {

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine
