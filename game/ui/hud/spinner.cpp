/*
 * Multiplies a small turn onto the right of the local rotation each frame, so it spins about its
 * own axes: 120 degrees per second over 0.02 s adds 2.4 degrees.
 */
#include "game/ui/hud/spinner.h"

#include "engine/core/time.h"
#include "engine/scene/transform.h"

namespace brakko {

void Spinner::Update() {
    engine::Transform& t = transform();
    t.SetLocalRotation(
        t.localRotation() *
        engine::QuatFromEuler(rotationSpeed * (unscaledTime ? engine::Time::unscaledDeltaTime()
                                                            : engine::Time::deltaTime())));
}

}  // namespace brakko
