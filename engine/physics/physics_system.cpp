// PhysicsSystem: the fixed step (push, step, pull), the component registry and the trigger
// delivery queue.
#include "engine/physics/physics_system.h"

#include <cassert>

#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

// Runs the fixed step and carries trigger events from world handles to component callbacks.
// Components register in three lists that FixedStep walks to sync before the world steps and to
// read body poses afterwards. Events from the step and exits from QueueExits share one queue,
// which FlushTriggerEvents drains through Deliver and SendTo. The delivering_ flag holds that
// queue back during a step and stops nested flushes, so handlers can add events while it drains.
constexpr size_t kReserve = 256;

template <class T>
void AddTo(std::vector<T*>& list, T& item) {
    // registryIndex is both the item's slot and its registered mark, negative meaning not listed,
    // so registering twice does nothing.
    if (item.registryIndex >= 0) {
        return;
    }
    item.registryIndex = static_cast<int>(list.size());
    list.push_back(&item);
}

template <class T>
void RemoveFrom(std::vector<T*>& list, T& item) {
    if (item.registryIndex < 0) {
        return;
    }
    const auto index = static_cast<size_t>(item.registryIndex);
    assert(list[index] == &item);
    // Removal in constant time: the last item fills the gap, so list order is not kept. Removing B
    // from A, B, C, D puts D in slot 1 and sets its index to 1.
    list[index] = list.back();
    list[index]->registryIndex = item.registryIndex;
    list.pop_back();
    // Must come last: when the item is itself the last entry, the lines above write its old index
    // back into it.
    item.registryIndex = -1;
}

// Every component of `object` hears about `other`, while both still stand.
void SendTo(GameObject& object, Collider& other, physics::TriggerEventType type) {
    const Ref<GameObject> target(&object);
    const Ref<Collider> source(&other);
    // Index loop with re-checks: a handler may add components or take either side away.
    for (size_t i = 0;; ++i) {
        GameObject* o = target.Get();
        Collider* c = source.Get();
        // Checked before every callback, so once a handler destroys or deactivates the receiver,
        // its remaining components are not called.
        if (o == nullptr || c == nullptr || o->IsDestroyPending() || !o->activeInHierarchy() ||
            i >= o->components().size()) {
            return;
        }
        Component& receiver = *o->components()[i];
        if (type == physics::TriggerEventType::Enter) {
            receiver.OnTriggerEnter(*c);
        } else {
            receiver.OnTriggerExit(*c);
        }
    }
}

}  // namespace

PhysicsSystem::PhysicsSystem(const PhysicsSettings& settings) : world_(settings.gravity) {
    colliders_.reserve(kReserve);
    bodies_.reserve(kReserve);
    joints_.reserve(kReserve / 4);
    deliveries_.reserve(kReserve);
    // Resized, not just reserved, because QueryScratch hands out the elements themselves.
    scratch_.resize(kReserve);
    ApplySettings(settings);
}

PhysicsSystem::~PhysicsSystem() {
    // Components outliving the system (a World torn down without hooks) must not call back.
    for (Collider* c : colliders_) {
        c->registryIndex = -1;
    }
    for (Rigidbody* b : bodies_) {
        b->registryIndex = -1;
    }
    for (Joint* j : joints_) {
        j->registryIndex = -1;
    }
}

PhysicsSystem* PhysicsSystem::Current() {
    // World::Current returns a reference, so HasCurrent has to be asked first.
    return World::HasCurrent() ? World::Current().GetSystem<PhysicsSystem>() : nullptr;
}

void PhysicsSystem::ApplySettings(const PhysicsSettings& settings) {
    for (int a = 0; a < physics::kLayerCount; ++a) {
        world_.SetLayerName(a, settings.layerNames[static_cast<size_t>(a)]);
        // A copy is kept here because the world's interface only maps names to numbers, while
        // LayerName needs the reverse.
        layerNames_[static_cast<size_t>(a)] = settings.layerNames[static_cast<size_t>(a)];
        // Starting at b = a visits each unordered pair once, including a layer with itself. If row
        // 3 has bit 5 but row 5 lacks bit 3, layers 3 and 5 do not collide.
        for (int b = a; b < physics::kLayerCount; ++b) {
            // A pair collides only if both rows say so, which keeps the matrix symmetric.
            const bool collide =
                (settings.collisionMatrix[static_cast<size_t>(a)] & physics::LayerBit(b)) &&
                (settings.collisionMatrix[static_cast<size_t>(b)] & physics::LayerBit(a));
            if (world_.LayersCollide(a, b) != collide) {
                world_.SetLayerCollision(a, b, collide);
            }
        }
    }
    queriesHitTriggers_ = settings.queriesHitTriggers;
}

std::string_view PhysicsSystem::LayerName(int layer) const {
    if (layer < 0 || layer >= physics::kLayerCount) {
        return {};
    }
    return layerNames_[static_cast<size_t>(layer)];
}

void PhysicsSystem::FixedStep(float dt) {
    // Exits raised while syncing wait until the step's own events are queued behind them.
    delivering_ = true;
    // Size and element are read again on each pass, so the loop stays in bounds if syncing changes
    // the list.
    for (size_t i = 0; i < bodies_.size(); ++i) {
        bodies_[i]->PushPose(*this);
    }
    for (size_t i = 0; i < colliders_.size(); ++i) {
        colliders_[i]->SyncToWorld(*this);
    }
    for (size_t i = 0; i < joints_.size(); ++i) {
        joints_[i]->SyncToWorld(*this);
    }
    // Step replaces the world's event list, so the events read below belong to this step alone.
    world_.Step(dt);
    for (size_t i = 0; i < bodies_.size(); ++i) {
        bodies_[i]->PullPose(*this);
    }
    // Resolve every event to components now, while all of this step's handles are valid.
    for (const physics::TriggerEvent& e : world_.TriggerEvents()) {
        Collider* trigger = ColliderFromId(e.trigger);
        Collider* other = ColliderFromId(e.other);
        // An exit whose collider was destroyed has a stale handle and is dropped here; QueueExits
        // is where a departing collider's exits are queued.
        if (trigger != nullptr && other != nullptr) {
            deliveries_.push_back({e.type, trigger, other, e.trigger, e.other});
        }
    }
    // Cleared before the flush, which would otherwise return at once and leave the queue unsent.
    delivering_ = false;
    FlushTriggerEvents();
}

Collider* PhysicsSystem::ColliderFromId(physics::ColliderId id) const {
    const uint64_t owner = world_.ColliderOwner(id);
    // Zero means a stale handle or a collider created without an owner.
    if (owner == 0) {
        return nullptr;
    }
    // The owner packs two 32-bit values: 0x0000000700000003 is looked up as 3 and 7. The cast then
    // yields null if the object is gone or is not a Collider.
    Object* o = LookupObject(static_cast<uint32_t>(owner), static_cast<uint32_t>(owner >> 32));
    return dynamic_cast<Collider*>(o);
}

// The buffer grows but never shrinks. A larger request may move it, so use the span before the
// next call; its contents are leftovers until a query fills them.
std::span<physics::ColliderId> PhysicsSystem::QueryScratch(size_t n) {
    if (scratch_.size() < n) {
        scratch_.resize(n);
    }
    return std::span<physics::ColliderId>(scratch_.data(), n);
}

void PhysicsSystem::Register(Collider& c) {
    AddTo(colliders_, c);
}
void PhysicsSystem::Unregister(Collider& c) {
    RemoveFrom(colliders_, c);
}
void PhysicsSystem::Register(Rigidbody& b) {
    AddTo(bodies_, b);
}
void PhysicsSystem::Unregister(Rigidbody& b) {
    RemoveFrom(bodies_, b);
}
void PhysicsSystem::Register(Joint& j) {
    AddTo(joints_, j);
}
void PhysicsSystem::Unregister(Joint& j) {
    RemoveFrom(joints_, j);
}

void PhysicsSystem::QueueExits(physics::ColliderId id, Collider& self) {
    // These are the overlaps recorded by the last step. The collider's handle must still resolve
    // for others, hence the call before it goes.
    for (const physics::TriggerPair& pair : world_.TriggerOverlaps()) {
        if (pair.trigger != id && pair.other != id) {
            continue;
        }
        const bool selfIsTrigger = pair.trigger == id;
        Collider* partner = ColliderFromId(selfIsTrigger ? pair.other : pair.trigger);
        if (partner == nullptr) {
            continue;  // it left first and has already reported this exit
        }
        // An enter not yet sent for this pair is dropped with its exit: nobody heard of it.
        bool enterPending = false;
        for (size_t i = deliveryCursor_; i < deliveries_.size(); ++i) {
            Delivery& d = deliveries_[i];
            if (!d.cancelled && d.type == physics::TriggerEventType::Enter &&
                d.triggerId == pair.trigger && d.otherId == pair.other) {
                d.cancelled = true;
                enterPending = true;
            }
        }
        if (enterPending) {
            continue;
        }
        // Each side keeps its role from the pair: if self was the other side, the partner goes in
        // the trigger slot.
        Collider* trigger = selfIsTrigger ? &self : partner;
        Collider* other = selfIsTrigger ? partner : &self;
        deliveries_.push_back(
            {physics::TriggerEventType::Exit, trigger, other, pair.trigger, pair.other});
    }
}

void PhysicsSystem::FlushTriggerEvents() {
    // A nested call returns here; the outer loop rereads the queue's size and so reaches what was
    // added meanwhile.
    if (delivering_) {
        return;
    }
    delivering_ = true;
    for (deliveryCursor_ = 0; deliveryCursor_ < deliveries_.size(); ++deliveryCursor_) {
        // Copied: handlers may queue more and move the list.
        const Delivery d = deliveries_[deliveryCursor_];
        if (!d.cancelled) {
            Deliver(d);
        }
    }
    // Clearing keeps the vector's capacity, so later steps can reuse it.
    deliveries_.clear();
    deliveryCursor_ = 0;
    delivering_ = false;
}

void PhysicsSystem::Deliver(const Delivery& d) {
    Collider* trigger = d.trigger.Get();
    Collider* other = d.other.Get();
    if (trigger == nullptr || other == nullptr) {
        return;
    }
    // A body's object hears about its child colliders' contacts too.
    const Ref<Rigidbody> triggerBody(trigger->attachedRigidbody());
    const Ref<Rigidbody> otherBody(other->attachedRigidbody());
    const auto sendAround = [&](const Ref<Collider>& receiver, const Ref<Rigidbody>& body,
                                const Ref<Collider>& source) {
        Collider* r = receiver.Get();
        Collider* s = source.Get();
        if (r == nullptr || s == nullptr) {
            return;
        }
        // Remembered now because r may be gone after SendTo, and the test below still needs to
        // know who was told.
        const Ref<GameObject> object(&r->gameObject());
        SendTo(r->gameObject(), *s, d.type);
        Rigidbody* b = body.Get();
        s = source.Get();
        // A collider on a child object notifies the child and then the body's object; one on the
        // body's own object notifies it once.
        if (b != nullptr && s != nullptr && object != &b->gameObject()) {
            SendTo(b->gameObject(), *s, d.type);
        }
    };
    sendAround(d.trigger, triggerBody, d.other);
    sendAround(d.other, otherBody, d.trigger);
}

}  // namespace engine
