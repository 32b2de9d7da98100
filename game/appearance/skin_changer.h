// SkinChanger: a character's appearance (skin, hat, visible weapon model, skill), on the
// character's scene object. The character asks it to dress the body at every renew, to hide the
// weapon models, and to pick a skill when a weapon is set; the white flash lights its body mesh.
// TODO(appearance): skins, hats, weapon models and skills arrive with the appearance feature;
// until then it dresses nothing and holds no weapon model.
#pragma once

#include "engine/scene/component.h"
#include "game/vocabulary/weapon_type.h"

namespace engine {
class MeshRenderer;
}

namespace brakko {

class SkinChanger : public engine::Component {
public:
    // The body's mesh; its first material carries the white flash. May be empty.
    engine::Ref<engine::MeshRenderer> bodyMesh;

    void Init(bool /*isPlayer*/) {}
    void HideAllWeapons() {}
    void InitSkill() {}
    // Shows the weapon model of the current skill.
    void ActiveWeapon() {}
    // The visible weapon model's type, when the appearance holds one.
    bool HasWeaponUser() const { return false; }
    WeaponType CurrentWeaponType() const { return WeaponType::bantay; }
};

}  // namespace brakko
