/*
 * Describes weapon content to the type registry: role data assets, weapon models, triggers and
 * breakable objects. Each Field ties a content name to a member, with a numeric range where one is
 * given. RoleFields and ModelFields add the shared fields first and hand the builder back, so that
 * a kind can append its own. RegisterWeaponTypes is the entry point and calls RegisterTriggers
 * along the way.
 */
#include "game/weapons/register_weapon_types.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/content/type_registry.h"
#include "engine/nav/nav_mesh_obstacle.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_colliders.h"
#include "engine/ui/selectable.h"
#include "game/appearance/skin_changer.h"
#include "game/collectibles/breakable_object.h"
#include "game/collectibles/collectible_parameter.h"
#include "game/common/preset_positioner.h"
#include "game/weapons/cone_fov_data.h"
#include "game/weapons/fov_target_detector.h"
#include "game/weapons/player_attack_trigger.h"
#include "game/weapons/rectangle_fov_data.h"
#include "game/weapons/skill_anim_trigger.h"
#include "game/weapons/thor_weapon.h"
#include "game/weapons/tongue_stretcher.h"
#include "game/weapons/trap.h"
#include "game/weapons/trap_data.h"
#include "game/weapons/weapon_user.h"

namespace brakko {
namespace {

// Every kind of role data reads the shared fields under the same names.
template <class T>
engine::TypeBuilder<T> RoleFields(engine::TypeBuilder<T> b) {
    // The member pointers belong to RoleData, so T must be RoleData or derive from it. A field
    // added here reaches the four kinds of role data registered below.
    return b.Field("role", &RoleData::role)
        .Field("skill", &RoleData::skill)
        .Field("weapons", &RoleData::weapons)
        .Field("diePoser", &RoleData::diePoser)
        .Field("diePoserHuggy", &RoleData::diePoserHuggy)
        .Field("dieBonusSexy", &RoleData::dieBonusSexy)
        .Field("dieMommy", &RoleData::dieMommy)
        .Field("dieBunny", &RoleData::dieBunny)
        .Field("color", &RoleData::color, {0, 1})
        .Field("speed", &RoleData::speed, {0, 50})
        .Field("turningSpeed", &RoleData::turningSpeed, {0, 7200})
        .Field("hearingRadius", &RoleData::hearingRadius, {0, 200})
        .Field("attackRangeScale", &RoleData::attackRangeScale, {0, 10});
}

// The model fields every kind of weapon model reads under the same names.
template <class T>
engine::TypeBuilder<T> ModelFields(engine::TypeBuilder<T> b) {
    // T must be WeaponUser or derive from it, as the pointers name WeaponUser's members. Trap
    // appends more fields to the returned builder, while WeaponUser and ThorWeapon end with these
    // seven.
    return b.Field("presetPositioner", &WeaponUser::presetPositioner)
        .Field("subWeaponUser", &WeaponUser::subWeaponUser)
        .Field("fx", &WeaponUser::fx)
        .Field("weaponType", &WeaponUser::weaponType)
        .Field("spriteName", &WeaponUser::spriteName)
        .Field("newFx", &WeaponUser::newFx)
        .Field("TypeRare", &WeaponUser::TypeRare);
}

void RegisterTriggers(engine::TypeRegistry& r) {
    r.Component<PlayerAttackTrigger>("PlayerAttackTrigger")
        .Field("button", &PlayerAttackTrigger::button);
    r.Component<SkillAnimTrigger>("SkillAnimTrigger")
        .Field("animator", &SkillAnimTrigger::animator)
        .Field("activeObjects", &SkillAnimTrigger::activeObjects)
        .Field("skinCharacter", &SkillAnimTrigger::skinCharacter);
    // Registered by name alone, with no fields added here.
    r.Component<SkillAnimHuggyTrigger>("SkillAnimHuggyTrigger");
    r.Component<TongueStretcher>("TongueStretcher")
        .Field("leafScale", &TongueStretcher::leafScale, {0, 100})
        .Field("rootScale", &TongueStretcher::rootScale, {0, 100})
        .Field("rootScaleUpTime", &TongueStretcher::rootScaleUpTime, {0, 60})
        .Field("rootScaleDownTime", &TongueStretcher::rootScaleDownTime, {0, 60})
        .Field("leafScaleUpTime", &TongueStretcher::leafScaleUpTime, {0, 60})
        .Field("leafScaleDownTime", &TongueStretcher::leafScaleDownTime, {0, 60})
        .Field("maxScaleIdleTime", &TongueStretcher::maxScaleIdleTime, {0, 60})
        .Field("rootTransform", &TongueStretcher::rootTransform)
        .Field("leafTransform", &TongueStretcher::leafTransform);
    // Takes no fields: Create sets up the volumes in code, and the list of breakable objects comes
    // from contacts.
    r.Component<FovTargetDetector>("FovTargetDetector");
}

}  // namespace

void RegisterWeaponTypes(engine::TypeRegistry& r) {
    r.Struct<WeaponModel>("WeaponModel")
        .Field("model", &WeaponModel::model)
        .Field("weaponType", &WeaponModel::weaponType)
        .Field("spriteName", &WeaponModel::spriteName)
        .Field("TypeRare", &WeaponModel::TypeRare);
    RoleFields(r.Asset<RoleData>("RoleData"));
    // The lower bounds stand above zero, so the ranges leave out a cone with no angle, no depth or
    // fewer than two rays.
    RoleFields(r.Asset<ConeFOVData>("ConeFOVData"))
        .Field("fov", &ConeFOVData::fov, {1, 360})
        .Field("viewDistance", &ConeFOVData::viewDistance, {0.1, 200})
        .Field("rayCount", &ConeFOVData::rayCount, {2, 512});
    // The shared fields bring in attackRangeScale as well, but RectangleFOVWeapon grows by
    // attackRectRangeScale. Growth 0 keeps the size at every bearer scale; growth 1 follows the
    // scale, so a 6 m length becomes 9 m at scale 1.5, before any extra reach is added.
    RoleFields(r.Asset<RectangleFOVData>("RectangleFOVData"))
        .Field("size", &RectangleFOVData::size, {0, 200})
        .Field("attackRectRangeScale", &RectangleFOVData::attackRectRangeScale, {0, 10});
    // The range of trapsPerPlant starts at 1, while maxTrap may be 0. The range of
    // aiPlantTrapChance runs to 100, not to 1.
    RoleFields(r.Asset<TrapData>("TrapData"))
        .Field("detectionRange", &TrapData::detectionRange, {0, 200})
        .Field("timeCooldown", &TrapData::timeCooldown, {0, 600})
        .Field("maxTrap", &TrapData::maxTrap, {0, 64})
        .Field("trapsPerPlant", &TrapData::trapsPerPlant, {1, 64})
        .Field("throwDistance", &TrapData::throwDistance, {0, 200})
        .Field("trapBetweenDistance", &TrapData::trapBetweenDistance, {0, 200})
        .Field("aiPlantTrapChance", &TrapData::aiPlantTrapChance, {0, 100});
    ModelFields(r.Component<WeaponUser>("WeaponUser"));
    ModelFields(r.Component<ThorWeapon>("ThorWeapon"));
    // Of the ranges registered here, offsetY has the one that admits negative values.
    ModelFields(r.Component<Trap>("Trap"))
        .Field("explosionFX", &Trap::explosionFX)
        .Field("audioSource", &Trap::audioSource)
        .Field("model", &Trap::model)
        .Field("radius", &Trap::radius, {0, 100})
        .Field("outline", &Trap::outline)
        .Field("offsetY", &Trap::offsetY, {-10, 10});
    RegisterTriggers(r);
    // Content can use these two names in place of numbers; the numbers have to agree with the enum
    // in SoundManager.
    r.Enum<SoundManager::BreakableObjectSound>({{"SmallObject", 0}, {"BigObject", 1}});
    r.Component<BreakableObject>("BreakableObject")
        .Field("breakSound", &BreakableObject::breakSound)
        .Field("breakingPosition", &BreakableObject::breakingPosition)
        .Field("rigidbodies", &BreakableObject::rigidbodies)
        .Field("force", &BreakableObject::force, {0, 1e6})
        .Field("radius", &BreakableObject::radius, {0, 100})
        .Field("collider", &BreakableObject::collider)
        .Field("navMeshObstacle", &BreakableObject::navMeshObstacle)
        .Field("audioSource", &BreakableObject::audioSource)
        .Field("collectibleParameters", &BreakableObject::collectibleParameters);
}

}  // namespace brakko
