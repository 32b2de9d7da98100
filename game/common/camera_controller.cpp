/*
 * Guards the follow flag: switching on without a target is refused and leaves the flag as it was,
 * while switching off needs no target.
 */
#include "game/common/camera_controller.h"

#include "engine/core/log.h"
#include "game/characters/character.h"

namespace brakko {

void CameraController::SetFollow(bool on) {
    if (on && !target) {
        engine::LogError(
            "isFollow is set to true but there is no target is set! SetTargetFollow must be "
            "called first!");
        return;
    }
    isFollowing = on;
}

}  // namespace brakko
