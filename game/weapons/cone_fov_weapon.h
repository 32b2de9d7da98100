// ConeFOVWeapon: the weapon of every role but Gunner and Trapper, and of the bosses. Its area is
// the bearer's FieldOfView cone, drawn on the ground while the bearer may kill (or in the
// tutorial level); the reach used by range tests is the one of the last drawing (0 before the
// first, so only bodies touching the bearer are in range). A hit kills every character in the
// cone, then breaks every breakable object in view.
#pragma once

#include "game/characters/field_of_view.h"
#include "game/weapons/attack_area_mesh.h"
#include "game/weapons/weapon.h"

#include <vector>

namespace engine {
class BoxCollider;
}

namespace brakko {

class ConeFOVWeapon : public Weapon {
public:
    explicit ConeFOVWeapon(Character& character);

    FieldOfView& GetFieldOfView() { return fieldOfView; }
    const AttackAreaMesh& Area() const { return area_; }

    void OnAttackFrame() override;
    void OnUpdate() override;
    bool CanAttack() const override;
    bool IsInRange(const glm::vec3& position, float size) const override;
    // Takes the bearer's role data as a ConeFOVData; without one (logged) nothing is drawn.
    void Renew() override;
    void CleanUp() override;
    AttackType ShouldAIAttack() override;

private:
    void BreakAllInView();

    Character& owner_;
    FieldOfView fieldOfView;
    AttackAreaMesh area_;
    std::vector<engine::BoxCollider*> boxes_;  // the level's breakables' boxes, refilled per tick
};

}  // namespace brakko
