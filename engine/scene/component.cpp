/*
 * Connects a component to the current World, which runs its activation hooks and routines, while
 * the enabled flag itself is kept here.
 */
#include "engine/scene/component.h"

#include "engine/scene/world.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ != nullptr && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    // Stored before the World is called, so isActiveAndEnabled already gives the new answer inside
    // any hook. Without a live, active object only the flag changes.
    enabled_ = enabled;
    if (!World::HasCurrent() || gameObject_ == nullptr || !World::IsLive(*gameObject_) ||
        !gameObject_->activeInHierarchy()) {
        return;
    }
    World& world = World::Current();
    if (enabled) {
        world.ActivateComponent(*this);
    } else {
        world.DeactivateComponent(*this);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return World::Current().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    World::Current().routines().Stop(handle);
    // Clears the caller's handle, so it no longer names the stopped routine.
    handle = {};
}

void Component::StopAllRoutines() {
    World::Current().routines().StopAllOf(*this);
}

bool Component::IsRoutineRunning(RoutineHandle handle) const {
    return World::Current().routines().IsRunning(handle);
}

}  // namespace engine
