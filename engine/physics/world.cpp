// PhysicsWorld lifecycle, stepping, layers and the trigger overlap bookkeeping.
#include <algorithm>

#include "engine/core/block_heap.h"
#include "engine/core/library_clock.h"
#include "engine/core/log.h"
#include "engine/physics/world_internal.h"

#include <LinearMath/btAlignedAllocator.h>

#include <mutex>

namespace engine::physics {
namespace {

// Bullet's objects come and go inside a step (a body's broadphase proxy and tree node whenever
// a pooled collider is switched on or off, a ragdoll's bodies and joints): from a BlockHeap,
// the next of each size takes what the last gave back. Many small blocks wait, few large ones.
BlockHeap& BulletBlocks() {
    static BlockHeap* heap =
        new BlockHeap(2048, 16, 4096);  // never destroyed: Bullet frees at exit
    return *heap;
}
void* BulletAlloc(size_t size) {
    return BulletBlocks().Take(size);
}
void BulletFree(void* block) {
    BulletBlocks().Give(block);
}

// Before the first Bullet object: every block Bullet frees must have come from the heap.
bool InstallBulletBlockHeap() {
    static std::once_flag installed;
    std::call_once(installed, [] { btAlignedAllocSetCustom(&BulletAlloc, &BulletFree); });
    return true;
}

}  // namespace

PhysicsWorld::Impl::Impl() {
    layerMatrix.fill(0xFFFFFFFFu);
    filter.impl = this;
    world.getPairCache()->setOverlapFilterCallback(&filter);
    overlaps.reserve(256);
    nextOverlaps.reserve(256);
    events.reserve(256);
    overlapView.reserve(256);
    spareAttached.reserve(kSpareAttachedLists);
}

PhysicsWorld::Impl::~Impl() {
    // Bullet's world must let go of everything before the objects themselves die.
    for (int i = world.getNumConstraints() - 1; i >= 0; --i) {
        world.removeConstraint(world.getConstraint(i));
    }
    btCollisionObjectArray& objects = world.getCollisionObjectArray();
    for (int i = objects.size() - 1; i >= 0; --i)
        world.removeCollisionObject(objects[i]);
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    auto* objA = static_cast<const btCollisionObject*>(a->m_clientObject);
    auto* objB = static_cast<const btCollisionObject*>(b->m_clientObject);
    Collider* ca = impl->ColliderOf(objA);
    Collider* cb = impl->ColliderOf(objB);
    if (ca == nullptr || cb == nullptr)
        return false;
    if (!ca->body.IsNull() && ca->body == cb->body)
        return false;
    if ((impl->layerMatrix[ca->layer] & LayerBit(cb->layer)) == 0)
        return false;
    if (!impl->IsMoving(*ca) && !impl->IsMoving(*cb))
        return false;
    if (ca->isTrigger || cb->isTrigger)
        return true;
    // Solid pairs matter only to the solver, which needs a dynamic body on one side.
    if (!impl->IsDynamicSolid(*ca) && !impl->IsDynamicSolid(*cb))
        return false;
    // Bullet's own rule for constraints that switch collisions off between their bodies.
    return objA->checkCollideWith(objB) && objB->checkCollideWith(objA);
}

PhysicsWorld::PhysicsWorld(glm::vec3 gravity)
    : impl_((InstallBulletBlockHeap(), std::make_unique<Impl>())) {
    impl_->world.setGravity(ToBt(IsFinite(gravity) ? gravity : glm::vec3(0.0f, -9.81f, 0.0f)));
}

PhysicsWorld::~PhysicsWorld() = default;

glm::vec3 PhysicsWorld::Gravity() const {
    return ToGlm(impl_->world.getGravity());
}

void PhysicsWorld::Step(float dt) {
    if (!(dt > 0.0f) || !IsFinite(dt)) {
        EngineLogWarning("physics: Step ignored a non-positive or non-finite dt");
        return;
    }
    // Trigger manifolds keep points from earlier steps that no longer describe the overlap;
    // clearing them makes this step's narrowphase the only witness.
    for (int i = 0; i < impl_->dispatcher.getNumManifolds(); ++i) {
        btPersistentManifold* m = impl_->dispatcher.getManifoldByIndexInternal(i);
        const Collider* a = impl_->ColliderOf(m->getBody0());
        const Collider* b = impl_->ColliderOf(m->getBody1());
        if ((a != nullptr && a->isTrigger) || (b != nullptr && b->isTrigger))
            m->clearManifold();
    }
    // One step of exactly dt: the caller owns the fixed rate.
    {
        const LibraryClock::Scope library;
        impl_->world.stepSimulation(dt, 0, dt);
    }
    for (size_t slot = 0; slot < impl_->bodies.SlotCount(); ++slot) {
        Body* b = impl_->bodies.AtSlot(static_cast<int>(slot));
        if (b != nullptr && b->type == BodyType::Dynamic)
            impl_->SyncAttached(*b);
    }
    impl_->UpdateTriggerOverlaps();
}

void PhysicsWorld::StepLibraryOnly(float dt) {
    impl_->world.stepSimulation(dt, 0, dt);
}

// Overlaps come from the narrowphase manifolds Bullet keeps for trigger pairs; the sorted
// set is diffed against the last step's to make enter and exit events.
void PhysicsWorld::Impl::UpdateTriggerOverlaps() {
    nextOverlaps.clear();
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        Collider* ca = ColliderOf(m->getBody0());
        Collider* cb = ColliderOf(m->getBody1());
        if (ca == nullptr || cb == nullptr || !(ca->isTrigger || cb->isTrigger))
            continue;
        bool touching = false;
        for (int p = 0; p < m->getNumContacts() && !touching; ++p) {
            touching = m->getContactPoint(p).getDistance() <= 0.0f;
        }
        if (!touching)
            continue;
        ColliderId ia = ColliderIdOf(m->getBody0());
        ColliderId ib = ColliderIdOf(m->getBody1());
        // One entry per pair: the trigger first, or the lower handle when both are triggers.
        if (!ca->isTrigger || (cb->isTrigger && ib < ia))
            std::swap(ia, ib);
        nextOverlaps.push_back({ia, ib});
    }
    std::sort(nextOverlaps.begin(), nextOverlaps.end());
    nextOverlaps.erase(std::unique(nextOverlaps.begin(), nextOverlaps.end()), nextOverlaps.end());

    events.clear();
    size_t a = 0, b = 0;
    while (a < overlaps.size() || b < nextOverlaps.size()) {
        if (b == nextOverlaps.size() || (a < overlaps.size() && overlaps[a] < nextOverlaps[b])) {
            events.push_back({TriggerEventType::Exit, overlaps[a].trigger, overlaps[a].other});
            ++a;
        } else if (a == overlaps.size() || nextOverlaps[b] < overlaps[a]) {
            events.push_back(
                {TriggerEventType::Enter, nextOverlaps[b].trigger, nextOverlaps[b].other});
            ++b;
        } else {
            ++a;
            ++b;
        }
    }
    overlaps.swap(nextOverlaps);
    overlapView.clear();
    for (const PairKey& k : overlaps)
        overlapView.push_back({k.trigger, k.other});
}

std::span<const TriggerEvent> PhysicsWorld::TriggerEvents() const {
    return impl_->events;
}
std::span<const TriggerPair> PhysicsWorld::TriggerOverlaps() const {
    return impl_->overlapView;
}

// --- Layers -------------------------------------------------------------------------------

static bool ValidLayer(int layer) {
    return layer >= 0 && layer < kLayerCount;
}

void PhysicsWorld::SetLayerName(int layer, std::string_view name) {
    if (!ValidLayer(layer)) {
        EngineLogWarning("physics: SetLayerName: layer out of 0..31, name not set");
        return;
    }
    impl_->layerNames[layer] = std::string(name);
}

int PhysicsWorld::NameToLayer(std::string_view name) const {
    if (name.empty())
        return -1;
    for (int i = 0; i < kLayerCount; ++i) {
        if (impl_->layerNames[i] == name)
            return i;
    }
    return -1;
}

LayerMask PhysicsWorld::LayerMaskOf(std::string_view name) const {
    int layer = NameToLayer(name);
    return layer < 0 ? 0u : LayerBit(layer);
}

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
        EngineLogWarning("physics: SetLayerCollision: layer out of 0..31, matrix unchanged");
        return;
    }
    auto set = [&](int row, int col) {
        if (collide) {
            impl_->layerMatrix[row] |= LayerBit(col);
        } else {
            impl_->layerMatrix[row] &= ~LayerBit(col);
        }
    };
    set(layerA, layerB);
    set(layerB, layerA);
    // Existing pairs were admitted under the old matrix: make Bullet ask again.
    btCollisionObjectArray& objects = impl_->world.getCollisionObjectArray();
    std::vector<btCollisionObject*> affected;
    for (int i = 0; i < objects.size(); ++i) {
        Collider* c = impl_->ColliderOf(objects[i]);
        if (c != nullptr && (c->layer == layerA || c->layer == layerB)) {
            affected.push_back(objects[i]);
        }
    }
    for (btCollisionObject* o : affected)
        impl_->Readd(o);
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
    if (!ValidLayer(layerA) || !ValidLayer(layerB))
        return false;
    return (impl_->layerMatrix[layerA] & LayerBit(layerB)) != 0;
}

}  // namespace engine::physics
