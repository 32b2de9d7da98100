// Singleton<T>: a component base for the one-of-a-kind managers (sound, popups, notifications).
// A second T awaking while one already exists destroys its own object. Instance() finds the
// single T (keeping the first found, destroying the others), or creates it from the resource
// named by SingletonAttribute<T>, or gives null; a null answer records nothing, so the next
// call searches again. Destroying the recorded instance clears Instantiated. Main thread only.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/world.h"

#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace brakko {

// Specialise for T to let Instance() create it and/or keep it across scene changes:
//   template <> struct SingletonAttribute<SoundManager> {
//       static constexpr std::string_view Name = "templates/sound_manager";
//       static constexpr bool IsDontDestroy = true;
//   };
// Without one, T is never created on demand and dies with its scene.
template <class T>
struct SingletonAttribute {
    static constexpr std::string_view Name = "";
    static constexpr bool IsDontDestroy = false;
};

// Makes a live object from the resource at `path` (a template path); null when there is none,
// after logging why. Installed by the content loader; without one every resource is missing.
using SingletonResourceLoader = std::function<engine::GameObject*(std::string_view path)>;
void SetSingletonResourceLoader(SingletonResourceLoader loader);

namespace singleton_detail {
engine::GameObject* LoadResource(std::string_view path);
// The unqualified class name of `type` ("SoundManager").
std::string TypeName(const std::type_info& type);
void LogMissingComponent(std::string_view path, std::string_view typeName);
}  // namespace singleton_detail

template <class T>
class Singleton : public engine::Component {
public:
    // The single T, or null. The pointer is for use now; keep a Ref<T> across frames.
    static T* Instance();
    // Records `value` (null forgets the instance); Instantiated follows.
    static void SetInstance(T* value) {
        s_instance = value;
        s_instantiated = value != nullptr;
    }
    static bool Instantiated() { return s_instantiated; }

    // Set when this T found another already alive and destroyed its own object.
    bool isDestroy() const { return isDestroy_; }

    // Subclasses use OnAwake, and call Singleton<T>::OnDestroy when they override OnDestroy.
    void Awake() override;
    void OnDestroy() override;
    // Runs at the end of Awake, also on a duplicate (isDestroy() tells).
    virtual void OnAwake() {}
    virtual void Init() {}

protected:
    Singleton() = default;

private:
    static void Keep(T& instance);

    inline static engine::Ref<T> s_instance;
    inline static bool s_instantiated = false;
    bool isDestroy_ = false;
};

template <class T>
void Singleton<T>::Awake() {
    isDestroy_ = false;
    std::vector<T*> found;
    engine::World::Current().FindObjectsOfType<T>(found);
    if (found.size() > 1) {
        isDestroy_ = true;
        // Taking the whole object would take the kept one too when it sits on or under it.
        bool holdsAnother = false;
        for (T* t : found) {
            holdsAnother |= t != static_cast<T*>(this) && t->transform().IsChildOf(transform());
        }
        if (holdsAnother) {
            engine::World::Current().Destroy(this);
        } else {
            engine::World::Current().Destroy(&gameObject());
        }
    }
    OnAwake();
}

template <class T>
void Singleton<T>::OnDestroy() {
    // A duplicate dying must not make the kept instance look gone.
    T* recorded = s_instance.Get();
    if (recorded == nullptr || recorded == static_cast<T*>(this)) {
        s_instantiated = false;
    }
}

template <class T>
void Singleton<T>::Keep(T& instance) {
    s_instance = &instance;
    s_instantiated = true;
    if constexpr (SingletonAttribute<T>::IsDontDestroy) {
        engine::World::Current().DontDestroyOnLoad(&instance.gameObject());
    }
}

template <class T>
T* Singleton<T>::Instance() {
    if (s_instantiated) {
        if (T* t = s_instance.Get()) {
            return t;
        }
        s_instantiated = false;  // it died without OnDestroy (never awoken)
    }
    engine::World& world = engine::World::Current();
    std::vector<T*> found;
    world.FindObjectsOfType<T>(found);
    if (!found.empty()) {
        T* first = found.front();
        std::vector<engine::Ref<T>> others(found.begin() + 1, found.end());
        for (const engine::Ref<T>& other : others) {
            T* o = other.Get();
            if (o == nullptr) {
                continue;
            }
            // Destruction is deferred so no engine loop loses an object under it; the
            // others drop out of every search at once.
            if (first->transform().IsChildOf(o->transform())) {
                world.Destroy(o);  // its object holds the instance: only the component goes
            } else {
                world.Destroy(&o->gameObject());
            }
        }
        Keep(*first);
        return first;
    }
    constexpr std::string_view path = SingletonAttribute<T>::Name;
    if constexpr (!path.empty()) {
        engine::GameObject* made = singleton_detail::LoadResource(path);
        if (made == nullptr) {
            return nullptr;
        }
        const std::string typeName = singleton_detail::TypeName(typeid(T));
        T* instance = made->GetComponent<T>();
        if (instance == nullptr) {
            singleton_detail::LogMissingComponent(path, typeName);
            world.Destroy(made);
            return nullptr;
        }
        made->SetName(typeName);
        Keep(*instance);
        return instance;
    }
    return nullptr;
}

}  // namespace brakko
