/*
 * Keeps deactivated objects per key and hands them out again. Spawn takes a waiting instance or
 * calls the factory and tags the new object with a PooledObject; Despawn reads that tag to find
 * the way back to the entry. Waiting instances are held as Refs, so one destroyed elsewhere reads
 * as null and is skipped. The tag also carries the entry's id, which ties an instance to one
 * registration of its key.
 */
#include "engine/scene/object_pool.h"

#include "engine/core/log.h"

#include <cassert>
#include <cstdio>
#include <string>

namespace engine {
namespace {

std::string KeyText(PoolKey key) {
    char text[32];
    std::snprintf(text, sizeof(text), "%p", key);
    return text;
}

}  // namespace

void ObjectPool::Register(PoolKey key, PoolFactory factory) {
    assert(key != nullptr && factory);
    Entry& entry = entries_[key];
    // A fresh entry has id 0, which is never handed out because ids start at 1. Registering again
    // keeps the id, so instances already in play still match on Despawn.
    if (entry.id == 0) {
        entry.id = nextEntryId_++;
    }
    entry.factory = std::move(factory);
}

void ObjectPool::Forget(PoolKey key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        return;
    }
    // The list is moved out and the entry erased first, so code run by a Destroy finds the key
    // gone and cannot change the list being walked.
    std::vector<Ref<GameObject>> waiting = std::move(it->second.waiting);
    entries_.erase(it);
    for (const Ref<GameObject>& r : waiting) {
        if (GameObject* o = r.Get(); o != nullptr && !o->IsDestroyPending()) {
            World::Current().Destroy(o);
        }
    }
}

GameObject* ObjectPool::TakeWaiting(Entry& entry) {
    // Takes the most recently returned instance first and drops dead entries on the way.
    while (!entry.waiting.empty()) {
        GameObject* o = entry.waiting.back().Get();
        entry.waiting.pop_back();
        if (o != nullptr && !o->IsDestroyPending()) {
            return o;
        }
    }
    return nullptr;
}

GameObject* ObjectPool::Spawn(PoolKey key, const glm::vec3& position, const glm::quat& rotation,
                              Transform* parent) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        EngineLogError("ObjectPool: no factory registered for key " + KeyText(key) +
                       "; nothing spawned");
        return nullptr;
    }
    Entry& entry = it->second;
    GameObject* instance = TakeWaiting(entry);
    if (instance == nullptr) {
        instance = entry.factory();
        if (instance == nullptr) {
            EngineLogError("ObjectPool: the factory for key " + KeyText(key) +
                           " made nothing; nothing spawned");
            return nullptr;
        }
        instance->AddComponent<PooledObject>(*this, key, entry.id);
    }
    instance->GetComponent<PooledObject>()->inPool_ = false;
    // Posed before activation so OnEnable sees where it is.
    instance->transform().SetParent(parent, false);
    // The pose is in world space, so it must be set after SetParent, when it converts through the
    // new parent.
    instance->transform().SetPositionAndRotation(position, rotation);
    instance->SetActive(true);
    return instance;
}

bool ObjectPool::Despawn(GameObject& instance) {
    PooledObject* member = instance.GetComponent<PooledObject>();
    if (member == nullptr || &member->pool_ != this || member->inPool_ ||
        instance.IsDestroyPending()) {
        return false;
    }
    // Set before deactivation, so a Despawn called from a deactivation hook returns false and the
    // instance is not queued twice.
    member->inPool_ = true;
    instance.SetActive(false);
    auto it = entries_.find(member->key_);
    // If a key is registered as id 1, forgotten, then registered as id 2, an instance tagged 1 is
    // destroyed here and does not mix with those of the new factory.
    if (it == entries_.end() || it->second.id != member->entry_) {
        World::Current().Destroy(&instance);  // its key was forgotten while it played
        return true;
    }
    it->second.waiting.push_back(&instance);
    return true;
}

size_t ObjectPool::AvailableCount(PoolKey key) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        return 0;
    }
    size_t count = 0;
    for (const Ref<GameObject>& r : it->second.waiting) {
        GameObject* o = r.Get();
        count += (o != nullptr && !o->IsDestroyPending()) ? 1 : 0;
    }
    return count;
}

}  // namespace engine
