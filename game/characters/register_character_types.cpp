/*
 * Tells the type registry which character, boss, appearance, camera and face types content may
 * use, and binds each field name to a C++ member. Since a type receives only the fields listed for
 * it, templates add the inherited ones: each takes a builder, chains the shared fields and returns
 * it for the type's own. RegisterCharacterTypes is the single entry point and also pulls in the
 * engine, pose and vent types. A member added to a class stays unknown to content until it is
 * listed here too.
 */
#include "game/characters/register_character_types.h"

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller_codec.h"
#include "engine/anim/register_anim_types.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/register_audio_types.h"
#include "engine/content/type_registry.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/character_controller.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/appearance/pet_controller.h"
#include "game/appearance/skin_changer.h"
#include "game/characters/character_records.h"
#include "game/characters/character_variants.h"
#include "game/characters/cyclops.h"
#include "game/characters/dragon_boss.h"
#include "game/characters/eye_look.h"
#include "game/characters/player_with_health.h"
#include "game/characters/register_pose_types.h"
#include "game/characters/rotation_joystick.h"
#include "game/common/cooldown_sprite.h"
#include "game/common/perspective_camera.h"
#include "game/common/prefab_storage.h"
#include "game/progression/data_texture.h"
#include "game/progression/data_texture_skin.h"
#include "game/weapons/role_data.h"
#include "game/weapons/tongue_stretcher.h"

#include <nlohmann/json_fwd.hpp>

namespace brakko {
namespace {

// Character fields, registered on every concrete class (the registry knows no inheritance).
template <class T>
engine::TypeBuilder<T> CharacterFields(engine::TypeBuilder<T> b) {
    // T has to be Character or a class derived from it, because the member pointers are
    // Character's. The quoted name is what the registry receives: a member can be renamed freely
    // while the string stays, but changing the string, even an odd one such as skinCharater, cuts
    // off content written with it.
    return b.Field("aliveAnimator", &Character::aliveAnimator)
        .Field("aliveCharacter", &Character::aliveCharacter)
        .Field("perspectiveCamera", &Character::perspectiveCamera)
        .Field("aliveMovingPart", &Character::aliveMovingPart)
        .Field("characterController", &Character::characterController)
        .Field("scaleObject", &Character::scaleObject)
        .Field("tongueStretcher", &Character::tongueStretcher)
        .Field("protectionBarrier", &Character::protectionBarrier)
        .Field("audioSource", &Character::audioSource)
        .Field("skinCharater", &Character::skinCharater)
        .Field("fovMeshFilter", &Character::fovMeshFilter)
        .Field("overSpeedFX", &Character::overSpeedFX)
        .Field("smokeMovementFX", &Character::smokeMovementFX);
}

// Stacks on CharacterFields, so a type passed through here gets the 13 shared fields and these
// three, 16 in all. T must derive from CharacterHuggy.
template <class T>
engine::TypeBuilder<T> HuggyFields(engine::TypeBuilder<T> b) {
    return CharacterFields(b)
        .Field("fppAnimator", &CharacterHuggy::fppAnimator)
        .Field("tppAnimator", &CharacterHuggy::tppAnimator)
        .Field("rotateWithCamera", &CharacterHuggy::rotateWithCamera);
}

// The dragon and the cyclops with their animation hooks.
void RegisterBosses(engine::TypeRegistry& r) {
    // The pair in braces is the range declared for a value. Health starts at 1 for both bosses,
    // whereas PlayerWithHealth also admits 0.
    CharacterFields(r.Component<DragonBoss>("DragonBoss"))
        .Field("maxHealth", &DragonBoss::maxHealth, {1, 1000})
        .Field("healthBar", &DragonBoss::healthBar)
        .Field("attackPosition", &DragonBoss::attackPosition)
        .Field("FlameThrower", &DragonBoss::FlameThrower)
        .Field("FXBlood", &DragonBoss::FXBlood)
        .Field("DieFX", &DragonBoss::DieFX)
        .Field("NormalAttack", &DragonBoss::NormalAttack)
        .Field("HitFX", &DragonBoss::HitFX)
        .Field("wingSound", &DragonBoss::wingSound)
        .Field("bodyRenderers", &DragonBoss::bodyRenderers);
    r.Component<DragonAttackTrigger>("DragonAttackTrigger")
        .Field("dragonBoss", &DragonAttackTrigger::dragonBoss);
    // The bar's key is heathBar here and healthBar on the dragon. Each matches its own class, so
    // boss content cannot be copied from one to the other without changing that key.
    CharacterFields(r.Component<Cyclops>("Cyclops"))
        .Field("maxHealth", &Cyclops::maxHealth, {1, 1000})
        .Field("heathBar", &Cyclops::heathBar)
        .Field("bloodSplashFX", &Cyclops::bloodSplashFX)
        .Field("specialAttackIndex", &Cyclops::specialAttackIndex, {5, 100})
        .Field("dieFX", &Cyclops::dieFX)
        .Field("attackTrailFx", &Cyclops::attackTrailFx)
        .Field("normalAttackData", &Cyclops::normalAttackData)
        .Field("specialAttackData", &Cyclops::specialAttackData)
        .Field("randomTextures", &Cyclops::randomTextures)
        .Field("bodyRenderers", &Cyclops::bodyRenderers);
    r.Component<CyclopsAnimTrigger>("CyclopsAnimTrigger")
        .Field("animator", &CyclopsAnimTrigger::animator)
        .Field("cyclops", &CyclopsAnimTrigger::cyclops)
        .Field("hitFx", &CyclopsAnimTrigger::hitFx)
        .Field("specialAttackFx", &CyclopsAnimTrigger::specialAttackFx)
        .Field("attackTrailFx", &CyclopsAnimTrigger::attackTrailFx);
    // This goes through a free function that takes no registry, so the entry is not tied to r. The
    // lambda is a factory: each call makes a new behaviour and hands its ownership to the caller.
    // Its JSON and string arguments are left unnamed because OnStateExitCallback reads no
    // settings.
    engine::RegisterStateMachineBehaviour(
        "OnStateExitCallback",
        [](const nlohmann::json&, std::string&) -> std::unique_ptr<engine::StateMachineBehaviour> {
            return std::make_unique<OnStateExitCallback>();
        });
}

void RegisterCharacters(engine::TypeRegistry& r) {
    CharacterFields(r.Component<Character>("Character"));
    // A maxHealth of 0 is within range: Renew then sets health to 0 with an empty bar, and the
    // first accepted hit takes it to -1 and kills. The upper bound of one million fits the int32_t
    // member.
    CharacterFields(r.Component<PlayerWithHealth>("PlayerWithHealth"))
        .Field("maxHealth", &PlayerWithHealth::maxHealth, {0, 1e6})
        .Field("heathBar", &PlayerWithHealth::heathBar)
        .Field("bloodSplashFX", &PlayerWithHealth::bloodSplashFX)
        .Field("dataTexture", &PlayerWithHealth::dataTexture);
    HuggyFields(r.Component<CharacterHuggy>("CharacterHuggy"));
    // The only one of the three Huggy types with fields of its own, which brings it to 18. They
    // are chained after the shared ones on the same builder.
    HuggyFields(r.Component<CharacterMommy>("CharacterMommy"))
        .Field("fppRotation", &CharacterMommy::fppRotation, engine::kDegreesRange)
        .Field("fppOffset", &CharacterMommy::fppOffset, engine::kWorldRange);
    HuggyFields(r.Component<CharacterBunny>("CharacterBunny"));
    // Uses CharacterFields and not HuggyFields, so fppAnimator, tppAnimator and rotateWithCamera
    // are not available to content of this type.
    CharacterFields(r.Component<CharacterSexy>("CharacterSexy"));
    // Plain values are registered with Struct, while types that sit on game objects use Component.
    r.Struct<CharacterPosition>("CharacterPosition")
        .Field("position", &CharacterPosition::position, engine::kWorldRange);
    r.Struct<CharacterProperty>("CharacterProperty")
        .Field("role", &CharacterProperty::role)
        .Field("amount", &CharacterProperty::amount, {0, 1000});
    // Has no fields to list: the pad takes its area from the screen size and its remaining state
    // from the touches.
    r.Component<RotationJoystick>("RotationJoystick");
    RegisterBosses(r);
}

// The appearance fields every kind of appearance reads under the same names.
template <class T>
engine::TypeBuilder<T> AppearanceFields(engine::TypeBuilder<T> b) {
    // T must be SkinChanger or derive from it. A field that only one kind of appearance has
    // belongs after the call in RegisterAppearance, not in this chain, or it would have to exist
    // on SkinChanger itself.
    return b.Field("character", &SkinChanger::character)
        .Field("animatorShop", &SkinChanger::animatorShop)
        .Field("skinnedBodyMeshRenderer", &SkinChanger::skinnedBodyMeshRenderer)
        .Field("skinnedDeadMeshRenderer", &SkinChanger::skinnedDeadMeshRenderer)
        .Field("skinnedHandMeshRenderer", &SkinChanger::skinnedHandMeshRenderer)
        .Field("bodyPartMeshRenderers", &SkinChanger::bodyPartMeshRenderers)
        .Field("dataTextureSkin", &SkinChanger::dataTextureSkin)
        .Field("hatParentPosition", &SkinChanger::hatParentPosition)
        .Field("listMeshRenderSkills", &SkinChanger::listMeshRenderSkills)
        .Field("roleWeaponParent", &SkinChanger::roleWeaponParent)
        .Field("meshFov", &SkinChanger::meshFov)
        .Field("listObjSkinSquidDolls", &SkinChanger::listObjSkinSquidDolls);
}

void RegisterAppearance(engine::TypeRegistry& r) {
    AppearanceFields(r.Component<SkinChanger>("SkinChanger"));
    // Registered under its own name with exactly the fields of SkinChanger and none added.
    AppearanceFields(r.Component<SkinCharacterHuggy>("SkinCharacterHuggy"));
    // The id may go down to -1, while the radius and the speed cannot be negative.
    r.Component<PetController>("PetController")
        .Field("animator", &PetController::animator)
        .Field("navMeshAgent", &PetController::navMeshAgent)
        .Field("id", &PetController::id, {-1, 100000})
        .Field("radiusBehindOwner", &PetController::radiusBehindOwner, {0, 100})
        .Field("speed", &PetController::speed, {0, 100})
        .Field("offsetTimeDelay", &PetController::offsetTimeDelay, engine::kSecondsRange);
}

void RegisterCamera(engine::TypeRegistry& r) {
    r.Component<PerspectiveCamera>("PerspectiveCamera")
        .Field("firstPersonRenderers", &PerspectiveCamera::firstPersonRenderers)
        .Field("thirdPersonRenderers", &PerspectiveCamera::thirdPersonRenderers)
        .Field("offsetRoles", &PerspectiveCamera::offsetRoles, engine::kWorldRange);
}

void RegisterFace(engine::TypeRegistry& r) {
    // Both angles are bounded by 80, short of a quarter turn, and not by kDegreesRange as
    // fppRotation is.
    r.Component<EyeLook>("EyeLook")
        .Field("pupils", &EyeLook::pupils)
        .Field("lookAt", &EyeLook::lookAt)
        .Field("body", &EyeLook::body)
        .Field("drawnWithBody", &EyeLook::drawnWithBody)
        .Field("sightRange", &EyeLook::sightRange, {0, 100})
        .Field("maxYaw", &EyeLook::maxYaw, {0, 80})
        .Field("maxPitch", &EyeLook::maxPitch, {0, 80});
}

}  // namespace

// Callers need only this function. The last two calls register the types of
// register_pose_types.cpp, so calling those functions again on the same registry would enter the
// same names twice.
void RegisterCharacterTypes(engine::TypeRegistry& registry) {
    engine::RegisterAnimTypes(registry);
    engine::RegisterAudioTypes(registry);
    RegisterCharacters(registry);
    RegisterAppearance(registry);
    RegisterCamera(registry);
    RegisterFace(registry);
    RegisterPoseTypes(registry);
    RegisterVentNpcTypes(registry);
}

}  // namespace brakko
