/*
 * Applies a stored pose on enable, or records the current one, in the space isLocally selects.
 */
#include "game/common/preset_positioner.h"

#include "engine/scene/transform.h"

namespace brakko {

void PresetPositioner::OnEnable() {
    if (!canSet) {
        return;
    }
    engine::Transform& t = transform();
    if (isLocally) {
        t.SetLocalPosition(presetPosition);
        t.SetLocalRotation(presetRotation);
    } else {
        t.SetPositionAndRotation(presetPosition, presetRotation);
    }
    t.SetLocalScale(presetScale);
}

void PresetPositioner::SetPosition() {
    const engine::Transform& t = transform();
    // The numbers are tied to the space in use now; after changing isLocally, record the pose
    // again.
    presetPosition = isLocally ? t.localPosition() : t.position();
    presetRotation = isLocally ? t.localRotation() : t.rotation();
    presetScale = t.localScale();
}

}  // namespace brakko
