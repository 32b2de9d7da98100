/*
 * Rewrites the world rotation every LateUpdate, cancelling turns inherited from parents.
 */
#include "game/common/quaternion_identity.h"

#include "engine/scene/transform.h"

namespace brakko {

void QuaternionIdentity::LateUpdate() {
    transform().SetRotation(quaternion);
}

}  // namespace brakko
