// GameObject: a named node of a scene with a Transform, a layer, an active flag and components.
// activeInHierarchy is activeSelf of the object and of every parent; changing it runs the
// components' OnEnable/OnDisable (Awake first, the first time). Create objects through
// World::CreateObject or by instancing a template; destroy them with World::Destroy, which takes
// effect at the end of the frame and takes the children along.
#pragma once

#include "engine/scene/object.h"
#include "engine/scene/transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class Scene;
template <class T, class... Args>
std::unique_ptr<T> NewComponent(Args&&... args);  // component.h

class GameObject : public Object {
public:
    ~GameObject() override;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // Physics layer, 0 to 31.
    int layer() const { return layer_; }
    void SetLayer(int layer);
    const std::string& tag() const { return tag_; }
    void SetTag(std::string_view tag) { tag_ = tag; }
    bool IsDestroyPending() const { return destroyPending_; }

    // Adds a component; on a live, active object it is awoken and enabled at once.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = NewComponent<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    // Takes ownership of a component built elsewhere (the content loader).
    Component* Attach(std::unique_ptr<Component> component);

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr) {
                out.push_back(t);
            }
        }
    }
    // Depth first, this object first. Inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) {
            return nullptr;
        }
        if (T* t = GetComponent<T>()) {
            return t;
        }
        for (int i = 0; i < transform_.childCount(); ++i) {
            if (T* t = transform_.GetChild(i)->gameObject().GetComponentInChildren<T>(
                    includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) {
            return;
        }
        GetComponents<T>(out);
        for (int i = 0; i < transform_.childCount(); ++i) {
            transform_.GetChild(i)->gameObject().GetComponentsInChildren<T>(out, includeInactive);
        }
    }
    // This object first, then its parents.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t != nullptr; t = t->parent()) {
            if (T* found = t->gameObject().GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }

private:
    friend class World;
    friend class Scene;
    friend class Transform;
    explicit GameObject(std::string_view name);

    void OnParentChanged();
    // Runs hooks after activeInHierarchy may have changed from `wasActive`.
    void PropagateActivation(bool wasActive);

    Transform transform_{*this};
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroyPending_ = false;
};

}  // namespace engine

#include "engine/scene/component.h"
