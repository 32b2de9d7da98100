/*
 * Runs the game frame by frame over the objects of its scenes, which own them, and calls component
 * hooks in a fixed order. Activation appends a component to live_, the list the frame loops walk
 * by index; deactivation leaves a null hole there, so hooks may change the list while a loop runs.
 * Components not yet started also wait in pendingStart_ for RunStarts. Destruction and scene loads
 * or unloads are queued: Frame completes scene operations near its start and destruction after
 * LateUpdate, then closes the holes.
 */
#include "engine/scene/world.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/component.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {
namespace {

// Each World saves the value it finds here in previous_ and puts it back when destroyed, so nested
// Worlds must end in reverse order of construction.
World* g_current = nullptr;

// Appends the root first and then each child's subtree, so a parent precedes its descendants;
// `out` is not cleared.
void CollectTree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    Transform& t = root.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        CollectTree(t.GetChild(i)->gameObject(), out);
    }
}

}  // namespace

World::World()
    : persistentScene_(std::make_unique<Scene>("DontDestroyOnLoad", "", -1, true)),
      templateScene_(std::make_unique<Scene>("Templates", "", -1, false)),
      previous_(g_current) {
    persistentScene_->loaded_ = true;
    g_current = this;
    Time::Reset();
}

World::~World() {
    // Every object goes with its hooks while the systems still exist.
    DestroyAllObjects();
    scenes_.clear();
    // DestroyAllObjects leaves templates alone, so they are freed here, still ahead of the
    // systems.
    templateScene_.reset();
    pendingSceneOps_.clear();
    systems_.clear();
    if (g_current == this) {
        g_current = previous_;
    }
}

World& World::Current() {
    assert(g_current != nullptr && "no World exists");
    return *g_current;
}

bool World::HasCurrent() {
    return g_current != nullptr;
}

// Says whether hooks may run for the object's scene. It ignores the object's own active state, so
// callers pair it with activeInHierarchy().
bool World::IsLive(const GameObject& o) {
    return o.scene_ != nullptr && o.scene_->live_ && o.scene_->loaded_ && !o.scene_->unloading_;
}

// --- Objects ---

GameObject* World::CreateObject(std::string_view name, Scene* scene) {
    if (scene == nullptr) {
        // CreateScene makes "Untitled" the active scene when there is none, so the next call with
        // a null scene reuses it.
        scene = activeScene_ != nullptr ? activeScene_ : CreateScene("Untitled");
    }
    auto object = std::unique_ptr<GameObject>(new GameObject(name));
    GameObject* raw = object.get();
    raw->scene_ = scene;
    scene->objects_.push_back(std::move(object));
    return raw;
}

// The whole tree is flagged at once, which hides it from ForEachLiveObject for the rest of the
// frame, but only the top object is queued. A later call on a flagged descendant returns early,
// because that object goes with its ancestor.
void World::Destroy(GameObject* object) {
    if (object == nullptr || object->destroyPending_) {
        return;
    }
    std::vector<GameObject*> tree;
    CollectTree(*object, tree);
    for (GameObject* o : tree) {
        o->destroyPending_ = true;
    }
    destroyObjects_.push_back(object);
}

void World::Destroy(Component* component) {
    if (component == nullptr || component->destroyPending_) {
        return;
    }
    // Besides stopping a second request, the flag keeps ActivateComponent from enabling the
    // component while it waits.
    component->destroyPending_ = true;
    destroyComponents_.push_back(component);
}

void World::DestroyImmediate(GameObject* object) {
    if (object != nullptr) {
        DestroyObjectNow(*object);
    }
}

void World::DestroyAllObjects() {
    const auto destroyAll = [this](Scene& scene) {
        // The list is read again on each pass because one call removes a whole tree and hooks may
        // add objects. Starting from the root takes parents and children together.
        while (!scene.objects_.empty()) {
            DestroyObjectNow(scene.objects_.back()->transform().root().gameObject());
        }
    };
    for (auto& scene : scenes_) {
        destroyAll(*scene);
    }
    destroyAll(*persistentScene_);
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (object != nullptr) {
        MoveGameObjectToScene(&object->transform().root().gameObject(), persistentScene_.get());
    }
}

// Ownership moves object by object, and hooks run only if liveness changes: template to live
// activates the tree, live to template deactivates it, and live to live runs neither.
void World::MoveGameObjectToScene(GameObject* object, Scene* scene) {
    if (object == nullptr || scene == nullptr || object->scene_ == scene) {
        return;
    }
    Scene* from = object->scene_;
    // Must be read before the loop changes scene_, or the old state is lost.
    const bool wasLive = IsLive(*object) && object->activeInHierarchy();
    std::vector<GameObject*> tree;
    CollectTree(*object, tree);
    for (GameObject* o : tree) {
        auto& source = from->objects_;
        auto it = std::find_if(source.begin(), source.end(),
                               [o](const std::unique_ptr<GameObject>& p) { return p.get() == o; });
        // Holds only while a tree lies entirely in one scene, the one its top object names.
        assert(it != source.end());
        std::unique_ptr<GameObject> owned = std::move(*it);
        source.erase(it);
        owned->scene_ = scene;
        scene->objects_.push_back(std::move(owned));
    }
    const bool nowLive = IsLive(*object) && object->activeInHierarchy();
    if (!wasLive && nowLive) {
        ActivateTree(*object);
    } else if (wasLive && !nowLive) {
        DeactivateTree(*object);
    }
}

void World::ForEachLiveObject(const std::function<void(GameObject&)>& visit) const {
    const auto visitScene = [&](const Scene& s) {
        if (!s.loaded_ || s.unloading_) {
            return;
        }
        for (const auto& o : s.objects_) {
            if (!o->destroyPending_) {
                visit(*o);
            }
        }
    };
    for (const auto& s : scenes_) {
        visitScene(*s);
    }
    visitScene(*persistentScene_);
}

// --- Hooks ---

void World::ActivateComponent(Component& c) {
    if (!c.awoken_) {
        // Set before the call, so an activation triggered from inside Awake does not run Awake
        // again.
        c.awoken_ = true;
        c.Awake();
    }
    // Awake may have disabled the component or deactivated its object.
    if (!c.enabled_ || c.liveEnabled_ || !c.gameObject_->activeInHierarchy() || c.destroyPending_) {
        return;
    }
    c.liveEnabled_ = true;
    // The index must match the slot in live_, since DeactivateComponent uses it to clear the entry
    // without a search.
    c.liveIndex_ = static_cast<int>(live_.size());
    live_.push_back(&c);
    if (!c.started_) {
        // Disabling and enabling again before Start queues a second entry; RunStarts skips it
        // through started_.
        pendingStart_.push_back(&c);
    }
    // Called last, so a hook that disables its own component finds it fully registered.
    c.OnEnable();
}

void World::DeactivateComponent(Component& c) {
    if (!c.liveEnabled_) {
        return;
    }
    c.liveEnabled_ = false;
    // Erasing would shift the list under a running loop. If A in {A, B, C} disables itself at
    // index 0, {null, B, C} still gives B at index 1, whereas {B, C} would give C and skip B.
    live_[static_cast<size_t>(c.liveIndex_)] = nullptr;
    c.liveIndex_ = -1;
    ++liveHoles_;
    c.OnDisable();
}

void World::ActivateTree(GameObject& o) {
    // An inactive object ends the walk, since nothing beneath it can be active in the hierarchy.
    if (!o.activeSelf_) {
        return;
    }
    // Index loops: hooks may add components or children.
    for (size_t i = 0; i < o.components_.size(); ++i) {
        ActivateComponent(*o.components_[i]);
        // A hook may have deactivated this object; its remaining components and children must then
        // stay inactive.
        if (!o.activeInHierarchy()) {
            return;
        }
    }
    for (int i = 0; i < o.transform_.childCount(); ++i) {
        ActivateTree(o.transform_.GetChild(i)->gameObject());
    }
}

void World::DeactivateTree(GameObject& o) {
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        // Routines stop even for a component that is not enabled, for which DeactivateComponent
        // would return early.
        routines_.StopAllOf(c);
        DeactivateComponent(c);
    }
    for (int i = 0; i < o.transform_.childCount(); ++i) {
        GameObject& child = o.transform_.GetChild(i)->gameObject();
        if (child.activeSelf_) {
            DeactivateTree(child);
        }
    }
}

// --- Destruction ---

void World::DestroyComponentNow(Component& c) {
    routines_.StopAllOf(c);
    DeactivateComponent(c);
    // A component that never had Awake gets no OnDestroy.
    if (c.awoken_) {
        c.OnDestroy();
    }
    auto& list = c.gameObject_->components_;
    // Frees the component, so `c` must not be used after this.
    std::erase_if(list, [&c](const std::unique_ptr<Component>& p) { return p.get() == &c; });
}

void World::DestroyObjectNow(GameObject& object) {
    std::vector<GameObject*> tree;
    CollectTree(object, tree);
    // Taken before the scene pointers are cleared. Objects of a scene that is not live are freed
    // without OnDestroy.
    const bool live = IsLive(object);
    if (live && object.activeInHierarchy()) {
        DeactivateTree(object);
    }
    for (GameObject* o : tree) {
        o->destroyPending_ = true;
        for (auto& c : o->components_) {
            routines_.StopAllOf(*c);
            // Catches a component still in live_ after DeactivateTree, for example one that a hook
            // enabled again; freeing it would leave a dangling pointer in the list.
            if (c->liveEnabled_) {
                DeactivateComponent(*c);
            }
            if (c->awoken_ && live) {
                c->awoken_ = false;
                c->OnDestroy();
            }
        }
    }
    // Only the top object needs detaching, as the links below it die with the tree.
    object.transform_.DetachFromParent();
    Scene* scene = object.scene_;
    for (GameObject* o : tree) {
        o->scene_ = nullptr;  // marks exactly this tree for removal
    }
    std::erase_if(scene->objects_,
                  [](const std::unique_ptr<GameObject>& p) { return p->scene_ == nullptr; });
}

void World::ProcessDestroyQueue() {
    // Hooks may queue more; index loops pick those up in the same frame.
    for (size_t i = 0; i < destroyComponents_.size(); ++i) {
        if (Component* c = destroyComponents_[i].Get()) {
            DestroyComponentNow(*c);
        }
    }
    destroyComponents_.clear();
    // Runs after the component queue, so objects queued by component hooks go in this pass. A
    // component queued from this loop waits for the next frame. Entries already destroyed along
    // with an ancestor read null and are skipped.
    for (size_t i = 0; i < destroyObjects_.size(); ++i) {
        if (GameObject* o = destroyObjects_[i].Get()) {
            DestroyObjectNow(*o);
        }
    }
    destroyObjects_.clear();
}

// Moves entries down in order and renumbers them: {A, null, C} becomes {A, C}, with C's index
// going from 2 to 1. It must not run inside a loop over live_, because it shifts slots.
void World::CompactLiveList() {
    if (liveHoles_ == 0) {
        return;
    }
    size_t write = 0;
    for (size_t read = 0; read < live_.size(); ++read) {
        if (Component* c = live_[read]) {
            c->liveIndex_ = static_cast<int>(write);
            live_[write++] = c;
        }
    }
    live_.resize(write);
    liveHoles_ = 0;
}

// --- Scenes ---

void World::SetBuildList(std::vector<std::string> scenePaths) {
    buildList_ = std::move(scenePaths);
}

std::string World::ScenePathByBuildIndex(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        return {};
    }
    return buildList_[static_cast<size_t>(buildIndex)];
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    // Frame raises the count before it runs pending operations, so a load requested during frame
    // 10 completes in frame 11.
    pendingSceneOps_.push_back(PendingSceneOp{op, buildIndex, nullptr, Time::frameCount() + 1});
    return op;
}

std::shared_ptr<AsyncOperation> World::UnloadSceneAsync(Scene* scene) {
    auto op = std::make_shared<AsyncOperation>();
    pendingSceneOps_.push_back(PendingSceneOp{op, -1, scene, Time::frameCount() + 1});
    if (scene != nullptr) {
        // From here IsLive is false for its objects and GetSceneByBuildIndex passes the scene
        // over, although it stays in scenes_ until the unload completes.
        scene->unloading_ = true;
        // Hooks stop at once; the objects go when the unload completes.
        for (auto& o : scene->objects_) {
            // Roots are enough, because DeactivateTree walks down to the children.
            if (o->transform().parent() == nullptr && o->activeInHierarchy()) {
                DeactivateTree(*o);
            }
        }
    }
    return op;
}

Scene* World::GetSceneByBuildIndex(int buildIndex) const {
    for (const auto& s : scenes_) {
        if (s->buildIndex_ == buildIndex && !s->unloading_) {
            return s.get();
        }
    }
    return nullptr;
}

void World::SetActiveScene(Scene* scene) {
    if (scene != nullptr && scene->loaded_) {
        activeScene_ = scene;
    }
}

Scene* World::CreateScene(std::string_view name) {
    scenes_.push_back(std::make_unique<Scene>(std::string(name), "", -1, true));
    Scene* scene = scenes_.back().get();
    scene->loaded_ = true;
    if (activeScene_ == nullptr) {
        activeScene_ = scene;
    }
    return scene;
}

void World::RunPendingSceneOps() {
    // Ops queued while completing others wait for their own ready frame.
    for (size_t i = 0; i < pendingSceneOps_.size();) {
        if (pendingSceneOps_[i].readyFrame > Time::frameCount()) {
            ++i;
            continue;
        }
        // Moved out and erased before completion, since callbacks may queue more operations and
        // reallocate the vector. The next entry slides into slot i, so i is not advanced.
        PendingSceneOp pending = std::move(pendingSceneOps_[i]);
        pendingSceneOps_.erase(pendingSceneOps_.begin() + static_cast<std::ptrdiff_t>(i));
        if (pending.unload != nullptr || pending.buildIndex < 0) {
            CompleteUnload(pending);
        } else {
            CompleteLoad(pending);
        }
        // Set on failure as well; the callback must read `succeeded` to tell the outcome.
        pending.op->isDone = true;
        if (pending.op->completed) {
            pending.op->completed(*pending.op);
        }
    }
}

void World::CompleteLoad(PendingSceneOp& pending) {
    const std::string path = ScenePathByBuildIndex(pending.buildIndex);
    if (path.empty()) {
        EngineLogError("World: no scene at build index " + std::to_string(pending.buildIndex) +
                       " (the build list has " + std::to_string(buildList_.size()) + ")");
        return;
    }
    // "levels/cave.scene" gives "cave". Without a slash, npos + 1 wraps to 0 and the whole path is
    // kept; the name ends at the first dot, if there is one.
    std::string name = path.substr(path.find_last_of('/') + 1);
    name = name.substr(0, name.find('.'));
    auto scene = std::make_unique<Scene>(name, path, pending.buildIndex, true);
    if (!sceneBuilder_ || !sceneBuilder_(*scene)) {
        EngineLogError("World: scene '" + path + "' could not be built; it was not opened");
        return;
    }
    Scene* raw = scene.get();
    scenes_.push_back(std::move(scene));
    raw->loaded_ = true;
    if (activeScene_ == nullptr) {
        activeScene_ = raw;
    }
    std::vector<GameObject*> roots;
    raw->GetRootObjects(roots);
    for (GameObject* root : roots) {
        if (root->activeSelf_ && root->scene_ == raw) {
            ActivateTree(*root);
        }
    }
    pending.op->scene = raw;
    pending.op->succeeded = true;
    // Raised after Awake and OnEnable but before the operation's own callback; Start follows later
    // in the same frame.
    sceneLoaded.Raise(*raw);
}

void World::CompleteUnload(PendingSceneOp& pending) {
    Scene* scene = pending.unload;
    auto it = std::find_if(scenes_.begin(), scenes_.end(),
                           [scene](const std::unique_ptr<Scene>& s) { return s.get() == scene; });
    // The pointer is only compared, so a second unload of a scene already closed ends here without
    // touching it.
    if (scene == nullptr || it == scenes_.end()) {
        EngineLogError("World: unload of a scene that is not open was ignored");
        return;
    }
    // Hooks already stopped when the unload was asked for; OnDestroy runs now.
    scene->unloading_ = false;
    // Keeps IsLive false now that unloading_ is cleared, so OnDestroy hooks cannot make these
    // objects live again.
    scene->live_ = false;
    for (auto& o : scene->objects_) {
        for (auto& c : o->components_) {
            routines_.StopAllOf(*c);
            if (c->awoken_) {
                c->awoken_ = false;
                c->OnDestroy();
            }
        }
    }
    // Keeps the scene and its objects alive until the sceneUnloaded listeners have run; they are
    // freed on return.
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes_.erase(it);
    if (activeScene_ == scene) {
        activeScene_ = scenes_.empty() ? nullptr : scenes_.front().get();
    }
    pending.op->succeeded = true;
    sceneUnloaded.Raise(*owned);
}

// --- The loop ---

void World::RunFixedSteps() {
    Time::State& t = Time::MutableState();
    fixedAccumulator_ += t.deltaTime;
    // With a step of 0.02, a frame of 0.05 runs two steps and carries 0.01 over. The small
    // tolerance lets a sum that rounding left just short of a step still count, which can leave
    // the remainder slightly negative.
    while (fixedAccumulator_ >= t.fixedDeltaTime - 1e-7) {
        fixedAccumulator_ -= t.fixedDeltaTime;
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedStep = true;
        for (size_t i = 0; i < live_.size(); ++i) {
            // Fixed steps precede RunStarts, so a component activated this frame gets its first
            // FixedUpdate in a later frame.
            if (Component* c = live_[i]; c != nullptr && c->started_) {
                c->FixedUpdate();
            }
        }
        for (auto& s : systems_) {
            s.system->FixedStep(t.fixedDeltaTime);
        }
        t.inFixedStep = false;
    }
}

void World::RunStarts() {
    // Components activated by a Start hook join this list and start in the same pass. One that is
    // disabled by now is dropped and queued again when next enabled.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i].Get();
        if (c != nullptr && c->liveEnabled_ && !c->started_) {
            c->started_ = true;
            c->Start();
        }
    }
    pendingStart_.clear();
}

void World::Frame(float unscaledDeltaTime) {
    Time::State& t = Time::MutableState();
    // NaN, infinite and negative times become 0, so the clocks never run backwards.
    const float u = std::isfinite(unscaledDeltaTime) ? std::max(unscaledDeltaTime, 0.0f) : 0.0f;
    ++t.frameCount;
    t.unscaledDeltaTime = u;
    t.unscaledTime += u;
    // The cap limits how many fixed steps a long frame can cause. With a cap of 0.1 and a time
    // scale of 0.5, a frame of 0.5 s gives 0.05 here, while unscaledTime still gains 0.5.
    t.deltaTime = std::min(u, t.maximumDeltaTime) * t.timeScale;
    t.time += t.deltaTime;

    for (auto& s : systems_) {
        s.system->BeginFrame();
    }
    RunPendingSceneOps();
    RunFixedSteps();
    RunStarts();
    for (size_t i = 0; i < live_.size(); ++i) {
        // Components enabled during this loop are appended and reached by it, but wait for Start
        // in the next frame.
        if (Component* c = live_[i]; c != nullptr && c->started_) {
            c->Update();
        }
    }
    // Routines resume after the components' Update and before the systems' Update.
    routines_.RunFramePhase();
    for (auto& s : systems_) {
        s.system->Update();
    }
    for (size_t i = 0; i < live_.size(); ++i) {
        if (Component* c = live_[i]; c != nullptr && c->started_) {
            c->LateUpdate();
        }
    }
    for (auto& s : systems_) {
        s.system->LateUpdate();
    }
    ProcessDestroyQueue();
    // Safe to shift slots here because the frame's loops over live_ are finished.
    CompactLiveList();
    for (auto& s : systems_) {
        s.system->Render();
    }
    routines_.RunEndOfFramePhase();
}

void World::ApplicationPause(bool paused) {
    for (size_t i = 0; i < live_.size(); ++i) {
        // Unlike Update, this also reaches enabled components that have not had Start yet.
        if (Component* c = live_[i]) {
            c->OnApplicationPause(paused);
        }
    }
}

void World::ApplicationQuit() {
    ForEachLiveObject([](GameObject& o) {
        for (auto& c : o.components_) {
            // Disabled components and inactive objects are told too, provided Awake has run.
            if (c->awoken_) {
                c->OnApplicationQuit();
            }
        }
    });
}

}  // namespace engine
