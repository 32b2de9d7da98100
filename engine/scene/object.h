// Object: the base of everything a scene owns (game objects and components), with a name and a
// slot in the object registry. Ref<T> is a non-owning handle to an Object: it reads as empty
// once its target is destroyed, so game code can always ask "does it still exist".
// Slots are reused with a new generation; a Ref never resolves to a newer object.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    const std::string& name() const { return name_; }
    void SetName(std::string_view name) { name_ = name; }
    // Unique among living objects; never zero.
    uint64_t instanceId() const { return (uint64_t(generation_) << 32) | slot_; }

protected:
    Object();

private:
    template <class T>
    friend class Ref;

    std::string name_;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

namespace object_registry {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
// The registry's slot table as it stands, for the inline lookup below; the registry keeps both
// current as it grows. Zero-initialised, so a lookup before the first object finds nothing.
inline const Slot* slots = nullptr;
inline uint32_t slotCount = 0;
}  // namespace object_registry

// The living object at (slot, generation), or null. Inline: every Ref read comes here.
inline Object* LookupObject(uint32_t slot, uint32_t generation) {
    if (slot >= object_registry::slotCount) {
        return nullptr;
    }
    const object_registry::Slot& s = object_registry::slots[slot];
    return s.generation == generation ? s.object : nullptr;
}
// How many objects are alive (tests and leak checks).
size_t LiveObjectCount();

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target != nullptr) {
            const Object* o = target;
            slot_ = o->slot_;
            generation_ = o->generation_;
        }
    }
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    // The target, or null once it has been destroyed.
    T* Get() const { return slot_ ? static_cast<T*>(LookupObject(slot_, generation_)) : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const {
        return slot_ == other.slot_ && generation_ == other.generation_;
    }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { slot_ = generation_ = 0; }

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
