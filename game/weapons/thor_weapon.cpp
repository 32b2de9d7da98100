/*
 * Runs the base weapon's hit first and then repositions whatever effect newFx refers to; without
 * an effect nothing more happens. The ray starts at the effect's own position, so x and z barely
 * change.
 */
#include "game/weapons/thor_weapon.h"

#include "engine/physics/physics.h"
#include "engine/scene/transform.h"

namespace brakko {

void ThorWeapon::OnAttackFrame() {
    WeaponUser::OnAttackFrame();
    engine::GameObject* effect = newFx.Get();
    if (effect == nullptr) {
        return;
    }
    engine::Transform& t = effect->transform();
    t.SetEulerAngles(glm::vec3(0.0f));
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(t.position(), glm::vec3(0.0f, -1.0f, 0.0f), &hit, kGroundProbe)) {
        t.SetPosition({hit.point.x, hit.point.y + kAboveGround, hit.point.z});
    }
}

}  // namespace brakko
