/*
 * Gives each Object a slot and a generation in one process-wide table. The constructor reuses a
 * freed slot or appends one, and the destructor empties it and advances its generation, so an
 * older handle stops matching. LookupObject reads through the published pointer and count.
 */
#include "engine/scene/object.h"

#include <cassert>
#include <vector>

namespace engine {
namespace {

using object_registry::Slot;

struct Registry {
    std::vector<Slot> slots{Slot{}};  // slot 0 is the null handle
    std::vector<uint32_t> free;
    size_t live = 0;
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

Object::Object() {
    Registry& r = registry();
    if (!r.free.empty()) {
        slot_ = r.free.back();
        r.free.pop_back();
    } else {
        slot_ = static_cast<uint32_t>(r.slots.size());
        r.slots.emplace_back();
        // Appending may move the vector's storage, so the published pointer is refreshed on this
        // path.
        object_registry::slots = r.slots.data();
        object_registry::slotCount = static_cast<uint32_t>(r.slots.size());
    }
    Slot& s = r.slots[slot_];
    s.object = this;
    generation_ = s.generation;
    ++r.live;
}

Object::~Object() {
    Registry& r = registry();
    Slot& s = r.slots[slot_];
    assert(s.object == this);
    s.object = nullptr;
    ++s.generation;
    // After 4294967295 the counter wraps, and it restarts at 1 so that generation 0 is not issued.
    if (s.generation == 0) {
        s.generation = 1;
    }
    r.free.push_back(slot_);
    --r.live;
}

size_t LiveObjectCount() {
    return registry().live;
}

}  // namespace engine
