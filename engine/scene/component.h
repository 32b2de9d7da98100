// Component: behaviour bound to a GameObject. The World calls its hooks at fixed moments:
// Awake once when its object is first active, OnEnable/OnDisable as it becomes active and
// enabled or stops being so, Start before its first Update, then Update, LateUpdate and
// FixedUpdate (physics step) every frame while active and enabled, OnDestroy at the end of the
// frame it was destroyed in, trigger hooks on the physics step. Components never own each
// other; use Ref<T> to keep one across frames.
#pragma once

#include "engine/scene/object.h"
#include "engine/scene/routine.h"

#include <vector>

namespace engine {

class GameObject;
class Transform;
class Collider;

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

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool liveEnabled_ = false;  // OnEnable has run and OnDisable has not
    bool destroyPending_ = false;
    int liveIndex_ = -1;  // slot in the World's update list
};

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
