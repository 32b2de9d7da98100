// World: the running engine. It owns the open scenes, the template scene, the frame systems
// (physics, navigation, tweens, audio, rendering) and the routines, and runs one frame in the
// fixed order: systems' BeginFrame, pending scene loads/unloads, fixed steps (FixedUpdate, then
// systems), Start, Update, systems, routines, LateUpdate, systems, deferred destruction, render,
// end-of-frame routines. Exactly one World is current at a time (the last one constructed).
// Destruction is deferred to the end of the frame; a destroyed object's Refs read empty after.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/game_object.h"
#include "engine/scene/routine_scheduler.h"
#include "engine/scene/scene.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A service the World drives each frame. Systems are owned by the World and outlive every
// scene object, so components may use them in OnDestroy.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    // At the top of the frame, after the clocks have advanced (input takes its events here).
    virtual void BeginFrame() {}
    virtual void FixedStep(float /*dt*/) {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void Render() {}
};

// An asynchronous scene load or unload. It completes on a later frame.
struct AsyncOperation {
    bool isDone = false;
    bool succeeded = false;
    Scene* scene = nullptr;  // the loaded scene; null after an unload or a failed load
    std::function<void(AsyncOperation&)> completed;
};

// Builds the objects of a scene from its file (the content loader). Returns false on failure,
// after logging why; the scene is then discarded.
using SceneBuilder = std::function<bool(Scene& scene)>;

// One address per system type: finding a system compares pointers, where comparing type_info
// may compare names (a string compare per system, every lookup).
template <class T>
const void* SystemKey() {
    static const char key = 0;
    return &key;
}

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();

    // --- Objects ---
    // A new root object in `scene` (the active scene when null).
    GameObject* CreateObject(std::string_view name, Scene* scene = nullptr);
    // Deferred to the end of the frame; children go too.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    // Now, with hooks; never call it on an object whose hook is running.
    void DestroyImmediate(GameObject* object);
    void DontDestroyOnLoad(GameObject* object);
    // Every object of every scene now, with hooks; templates stay. Shutting down calls it
    // before the assets go, so no hook meets an asset already freed.
    void DestroyAllObjects();
    // Moves a root object and its children. Moving from a template or staging scene into a
    // live scene runs Awake/OnEnable for the active ones.
    void MoveGameObjectToScene(GameObject* object, Scene* scene);

    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        ForEachLiveObject([&](GameObject& o) {
            if (includeInactive || o.activeInHierarchy()) {
                o.GetComponents<T>(out);
            }
        });
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        FindObjectsOfType<T>(found, includeInactive);
        return found.empty() ? nullptr : found.front();
    }

    // --- Scenes ---
    void SetBuildList(std::vector<std::string> scenePaths);
    void SetSceneBuilder(SceneBuilder builder) { sceneBuilder_ = std::move(builder); }
    int sceneCountInBuildSettings() const { return static_cast<int>(buildList_.size()); }
    // Empty for an index outside the build list.
    std::string ScenePathByBuildIndex(int buildIndex) const;
    // Additive. An index outside the build list fails (on a later frame, like any load).
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);
    // Open scenes, in load order (the persistent and template scenes are not counted).
    int sceneCount() const { return static_cast<int>(scenes_.size()); }
    Scene* GetSceneAt(int index) const { return scenes_[static_cast<size_t>(index)].get(); }
    Scene* GetSceneByBuildIndex(int buildIndex) const;
    Scene* GetActiveScene() const { return activeScene_; }
    void SetActiveScene(Scene* scene);
    // An empty live scene, open at once (tests and the tools build scenes in code).
    Scene* CreateScene(std::string_view name);
    // Where templates and staging objects live; never receives hooks.
    Scene& templateScene() { return *templateScene_; }
    Event<Scene&> sceneLoaded;
    Event<Scene&> sceneUnloaded;

    // --- Systems and routines ---
    template <class T>
    T* AddSystem(std::unique_ptr<T> system) {
        T* raw = system.get();
        systems_.push_back(SystemEntry{SystemKey<T>(), std::move(system)});
        return raw;
    }
    template <class T>
    T* GetSystem() const {
        for (const auto& s : systems_) {
            if (s.key == SystemKey<T>()) {
                return static_cast<T*>(s.system.get());
            }
        }
        return nullptr;
    }
    RoutineScheduler& routines() { return routines_; }

    // --- The loop ---
    // One frame of `unscaledDeltaTime` real seconds (a headless run passes a fixed value).
    void Frame(float unscaledDeltaTime);
    void ApplicationPause(bool paused);
    void ApplicationQuit();
    // The game asks to end (a confirmed quit); the app's loop reads it after the frame.
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    // How many components are in the update list (tests, benchmarks).
    size_t LiveComponentCount() const { return live_.size() - liveHoles_; }

private:
    friend class GameObject;
    friend class Component;
    struct SystemEntry {
        const void* key;  // SystemKey of the type it was added as
        std::unique_ptr<FrameSystem> system;
    };
    struct PendingSceneOp {
        std::shared_ptr<AsyncOperation> op;
        int buildIndex;  // load
        Scene* unload;   // unload
        int64_t readyFrame;
    };

    void ForEachLiveObject(const std::function<void(GameObject&)>& visit) const;
    void ActivateComponent(Component& c);
    void DeactivateComponent(Component& c);
    void ActivateTree(GameObject& o);
    void DeactivateTree(GameObject& o);
    void RunPendingSceneOps();
    void CompleteLoad(PendingSceneOp& pending);
    void CompleteUnload(PendingSceneOp& pending);
    void RunFixedSteps();
    void RunStarts();
    void ProcessDestroyQueue();
    void DestroyObjectNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void CompactLiveList();
    static bool IsLive(const GameObject& o);

    std::vector<std::string> buildList_;
    SceneBuilder sceneBuilder_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistentScene_;
    std::unique_ptr<Scene> templateScene_;
    Scene* activeScene_ = nullptr;
    bool quitRequested_ = false;
    std::vector<PendingSceneOp> pendingSceneOps_;

    std::vector<Component*> live_;
    size_t liveHoles_ = 0;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    double fixedAccumulator_ = 0.0;

    std::vector<SystemEntry> systems_;
    RoutineScheduler routines_;
    World* previous_ = nullptr;
    bool shutDown_ = false;
};

// Shorthands for game code.
inline GameObject* CreateObject(std::string_view name) {
    return World::Current().CreateObject(name);
}
inline void Destroy(GameObject* object) {
    World::Current().Destroy(object);
}
inline void Destroy(Component* component) {
    World::Current().Destroy(component);
}

}  // namespace engine
