/*
 * Turns each enable into a one-shot timer: enabling stores an absolute deadline, a per-frame check
 * compares the clock with it, and expiry hands over to one of three endings. The armed flag,
 * shared by the callbacks, lets one enable end the object at most once.
 */
#include "game/common/auto_destructor.h"

#include "engine/core/time.h"
#include "engine/scene/object_pool.h"
#include "engine/scene/world.h"

namespace brakko {
namespace {

void ReturnToPool(engine::GameObject& object) {
    engine::PooledObject* member = object.GetComponent<engine::PooledObject>();
    if (member == nullptr || !member->pool().Despawn(object)) {
        object.SetActive(false);
    }
}

}  // namespace

void AutoDestructor::OnEnable() {
    deadline_ = engine::Time::timeAsDouble() + double(timeDestroy);
    armed_ = true;
}

void AutoDestructor::OnDisable() {
    armed_ = false;
}

void AutoDestructor::Update() {
    if (armed_ && engine::Time::timeAsDouble() >= deadline_) {
        // Disarmed before the ending runs, so an object that still gets updates afterwards cannot
        // end twice.
        armed_ = false;
        EndLife();
    }
}

void AutoDestructor::EndLife() {
    engine::GameObject& object = gameObject();
    if (isPutToPool) {
        ReturnToPool(object);
        return;
    }
    switch (typeDestroy) {
        case TypeDestroy::Disable:
            object.SetActive(false);
            break;
        case TypeDestroy::PutToPool:
            ReturnToPool(object);
            break;
        case TypeDestroy::Destroy:
            engine::World::Current().Destroy(&object);
            break;
    }
}

}  // namespace brakko
