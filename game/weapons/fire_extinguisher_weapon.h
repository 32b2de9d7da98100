// FireExtinguisherWeapon: the firefighter's weapon, a rectangle weapon with detection off (it
// never kills or breaks) reaching 5 m farther. The first strike opens the valve: from then on
// the animator bool "IsUsingFireExtinguisher" stays true, no further strike is taken, and a
// routine on the bearer sprays every fire spot its FireDetector touches, once per frame, until
// CleanUp. FireExtinguisherUser is the held model whose spray effect shows while it sprays.
#pragma once

#include "engine/scene/routine.h"
#include "game/weapons/rectangle_fov_weapon.h"
#include "game/weapons/weapon_user.h"

namespace brakko {

class FireDetector;

class FireExtinguisherWeapon : public RectangleFOVWeapon {
public:
    static constexpr float kExtraLengthPerScale = 5.0f;  // metres per unit of ScaleRatio

    explicit FireExtinguisherWeapon(Character& character);
    ~FireExtinguisherWeapon() override;

    // The animator key of "IsUsingFireExtinguisher".
    static int32_t IsUsingFireExtinguisher();

    // Created on first use under the bearer's view object; the weapon never removes it.
    FireDetector* GetFireDetector();
    bool IsSpraying() const { return spraying_; }

    glm::vec2 Size() const override;
    bool CanAttack() const override;
    void OnAttackFrame() override;
    void Draw() override;
    void Renew() override;
    void CleanUp() override;

private:
    engine::Routine Spray();
    void SetSpraying(bool on);

    engine::Ref<FireDetector> fireDetector_;
    engine::RoutineHandle sprayRoutine_;
    bool spraying_ = false;
};

class FireExtinguisherUser : public WeaponUser {
public:
    // Switches the spray effect on (the child itself: no pooled copy, no second model).
    void OnAttackFrame() override;
    // Switches the spray effect off.
    void StopSpray();
    void OnDisable() override;
};

}  // namespace brakko
