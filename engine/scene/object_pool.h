// ObjectPool: reusable instances of templates (effects, coins, markers), keyed by the
// template's identity. Spawn hands out a returned instance when one is waiting, else makes one
// with the key's factory; it is placed at the pose, then activated. Despawn deactivates an
// instance and keeps it for its key. Instances stay scene objects: destroying one or unloading
// its scene simply drops it from the pool. A key whose template goes away is forgotten: its
// waiting instances are destroyed, and so is each live one when it comes back. The pool must
// outlive its instances (add it to the World as a system). Reuse allocates nothing; making a
// new instance does.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/world.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace engine {

// The identity of what instances are made from (a template's address).
using PoolKey = const void*;
// Makes one instance in a live scene; null on failure (after logging). Make it inactive when
// its OnEnable must see the spawn pose: the pool activates it after placing it.
using PoolFactory = std::function<GameObject*()>;

class ObjectPool;

// Added by the pool to every instance it makes; tells which pool and key it belongs to.
class PooledObject : public Component {
public:
    PooledObject(ObjectPool& pool, PoolKey key, uint64_t entry)
        : pool_(pool), key_(key), entry_(entry) {}
    ObjectPool& pool() const { return pool_; }
    PoolKey key() const { return key_; }
    // Waiting in the pool (despawned and not yet spawned again).
    bool inPool() const { return inPool_; }

private:
    friend class ObjectPool;
    ObjectPool& pool_;
    PoolKey key_;
    uint64_t entry_;  // which registration of key_ made it: a key may be forgotten and reused
    bool inPool_ = false;
};

class ObjectPool : public FrameSystem {
public:
    // Sets how instances of `key` are made; replacing a factory keeps the waiting instances.
    void Register(PoolKey key, PoolFactory factory);
    bool IsRegistered(PoolKey key) const { return entries_.count(key) != 0; }
    // Drops the key (its template is going away): destroys its waiting instances; live ones
    // are destroyed when despawned. Nothing happens for an unknown key.
    void Forget(PoolKey key);

    // An active instance of `key` at the world pose, under `parent` (null: a root object).
    // Null, with an error logged, for an unregistered key or when the factory fails.
    GameObject* Spawn(PoolKey key, const glm::vec3& position, const glm::quat& rotation,
                      Transform* parent = nullptr);
    // Deactivates the instance and keeps it for reuse (destroys it when its key was forgotten).
    // False, changing nothing, for an object this pool did not make or one already waiting.
    bool Despawn(GameObject& instance);

    // Instances of `key` waiting for reuse (destroyed ones are not counted).
    size_t AvailableCount(PoolKey key) const;

private:
    struct Entry {
        PoolFactory factory;
        uint64_t id = 0;
        std::vector<Ref<GameObject>> waiting;
    };
    GameObject* TakeWaiting(Entry& entry);

    std::unordered_map<PoolKey, Entry> entries_;
    uint64_t nextEntryId_ = 1;
};

}  // namespace engine
