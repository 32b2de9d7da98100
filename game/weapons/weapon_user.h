// WeaponUser: the visible weapon model a character holds (a component on an instance of a
// weapon model template). At the hit moment it leaves its hit effect where the hit happened
// (the effect does not follow the character) and passes the moment on to its second model.
// Its effects are pooled under its own effect object, so the pool forgets them when the model
// goes (models come and go with every weapon set).
#pragma once

#include "engine/scene/component.h"
#include "game/vocabulary/enums.h"
#include "game/vocabulary/weapon_type.h"

#include <string>

namespace brakko {

class PresetPositioner;

class WeaponUser : public engine::Component {
public:
    engine::Ref<PresetPositioner> presetPositioner;  // [opt] pose of the model; not read here
    engine::Ref<WeaponUser> subWeaponUser;           // [opt] plays its effect in the same frame
    // [opt] Hit-effect template: a child of the model placed where the effect appears.
    engine::Ref<engine::GameObject> fx;
    WeaponType weaponType = WeaponType::bantay;  // attack sound and chooser effect key
    std::string spriteName;                      // icon in the weapon icon atlas
    engine::Ref<engine::GameObject> newFx;       // the effect the last hit spawned
    TypeRareWeapon TypeRare = TypeRareWeapon::Normal;

    // Spawns an instance of `fx` from the World's ObjectPool at fx's world pose and scale,
    // remembers it in newFx, then calls subWeaponUser's OnAttackFrame.
    virtual void OnAttackFrame();
    void OnDestroy() override;

private:
    const void* effectPoolKey_ = nullptr;  // the fx object its effects were pooled under
};

}  // namespace brakko
