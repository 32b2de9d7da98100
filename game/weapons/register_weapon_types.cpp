#include "game/weapons/register_weapon_types.h"

#include "engine/content/type_registry.h"
#include "game/common/preset_positioner.h"
#include "game/weapons/cone_fov_data.h"
#include "game/weapons/rectangle_fov_data.h"
#include "game/weapons/trap_data.h"
#include "game/weapons/weapon_user.h"

namespace brakko {
namespace {

// Every kind of role data reads the shared fields under the same names.
template <class T>
engine::TypeBuilder<T> RoleFields(engine::TypeBuilder<T> b) {
    return b.Field("role", &RoleData::role)
        .Field("skill", &RoleData::skill)
        .Field("weapons", &RoleData::weapons)
        .Field("diePoser", &RoleData::diePoser)
        .Field("diePoserHuggy", &RoleData::diePoserHuggy)
        .Field("dieBonusSexy", &RoleData::dieBonusSexy)
        .Field("dieMommy", &RoleData::dieMommy)
        .Field("dieBunny", &RoleData::dieBunny)
        .Field("color", &RoleData::color)
        .Field("speed", &RoleData::speed)
        .Field("turningSpeed", &RoleData::turningSpeed)
        .Field("hearingRadius", &RoleData::hearingRadius)
        .Field("attackRangeScale", &RoleData::attackRangeScale);
}

}  // namespace

void RegisterWeaponTypes(engine::TypeRegistry& r) {
    r.Struct<WeaponModel>("WeaponModel")
        .Field("model", &WeaponModel::model)
        .Field("weaponType", &WeaponModel::weaponType)
        .Field("spriteName", &WeaponModel::spriteName)
        .Field("TypeRare", &WeaponModel::TypeRare);
    RoleFields(r.Asset<RoleData>("RoleData"));
    RoleFields(r.Asset<ConeFOVData>("ConeFOVData"))
        .Field("fov", &ConeFOVData::fov)
        .Field("viewDistance", &ConeFOVData::viewDistance)
        .Field("rayCount", &ConeFOVData::rayCount);
    RoleFields(r.Asset<RectangleFOVData>("RectangleFOVData"))
        .Field("size", &RectangleFOVData::size)
        .Field("attackRectRangeScale", &RectangleFOVData::attackRectRangeScale);
    RoleFields(r.Asset<TrapData>("TrapData"))
        .Field("detectionRange", &TrapData::detectionRange)
        .Field("timeCooldown", &TrapData::timeCooldown)
        .Field("maxTrap", &TrapData::maxTrap)
        .Field("trapsPerPlant", &TrapData::trapsPerPlant)
        .Field("throwDistance", &TrapData::throwDistance)
        .Field("trapBetweenDistance", &TrapData::trapBetweenDistance)
        .Field("aiPlantTrapChance", &TrapData::aiPlantTrapChance);
    r.Component<WeaponUser>("WeaponUser")
        .Field("presetPositioner", &WeaponUser::presetPositioner)
        .Field("subWeaponUser", &WeaponUser::subWeaponUser)
        .Field("fx", &WeaponUser::fx)
        .Field("weaponType", &WeaponUser::weaponType)
        .Field("spriteName", &WeaponUser::spriteName)
        .Field("newFx", &WeaponUser::newFx)
        .Field("TypeRare", &WeaponUser::TypeRare);
}

}  // namespace brakko
