// ThorWeapon: a weapon model whose hit effect is laid on the ground below where it spawned
// (2 m above the first surface within 30 m straight down, unrotated); over empty space the
// effect keeps its spawn height.
#pragma once

#include "game/weapons/weapon_user.h"

namespace brakko {

class ThorWeapon : public WeaponUser {
public:
    static constexpr float kGroundProbe = 30.0f;  // metres down
    static constexpr float kAboveGround = 2.0f;   // metres

    void OnAttackFrame() override;
};

}  // namespace brakko
