/*
 * Binds the content names and value ranges of the death poses, their hit records, the blood and
 * the vent characters to their C++ members. Poses built on DiePoser start from PoseFields and then
 * add what their own class and its bases need. The two entry points are independent, one for poses
 * and one for vents, and both work only on the registry they are given.
 */
#include "game/characters/register_pose_types.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/content/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "game/appearance/skin_changer.h"
#include "game/characters/ambusher.h"
#include "game/characters/blood_controller.h"
#include "game/characters/bunny_die_pose.h"
#include "game/characters/die_poser.h"
#include "game/characters/ragdoll_die_poser.h"
#include "game/characters/teaser.h"
#include "game/characters/vent_lit.h"
#include "game/collectibles/collectible_parameter.h"

namespace brakko {
namespace {

// DiePoser fields, registered on every concrete pose (the registry knows no inheritance).
template <class T>
engine::TypeBuilder<T> PoseFields(engine::TypeBuilder<T> b) {
    // Returns the builder so that each pose can go on chaining its own fields. T must be DiePoser
    // or derive from it.
    return b.Field("animator", &DiePoser::animator)
        .Field("skinChanger", &DiePoser::skinChanger)
        .Field("bloodController", &DiePoser::bloodController)
        .Field("isHatUseGravity", &DiePoser::isHatUseGravity);
}

}  // namespace

void RegisterPoseTypes(engine::TypeRegistry& r) {
    // The hit records come ahead of the poses that hold lists of them. Torque may be negative to
    // spin a limb the other way, and a negative upwardsModifier raises the blow's centre instead
    // of lowering it.
    r.Struct<RagdollHitInfo>("RagdollHitInfo")
        .Field("collider", &RagdollHitInfo::collider)
        .Field("force", &RagdollHitInfo::force, {0, 1000})
        .Field("torque", &RagdollHitInfo::torque, {-1000, 1000})
        .Field("upwardsModifier", &RagdollHitInfo::upwardsModifier, {-100, 100});
    // Registered without its namespace, unlike the pose that uses it. The bend is added to a
    // direction of length 1, so near its limit of 10 it outweighs the direction from the killer.
    r.Struct<DiePosers::HitCollider>("HitCollider")
        .Field("collider", &DiePosers::HitCollider::collider)
        .Field("hitForce", &DiePosers::HitCollider::hitForce, {0, 1000})
        .Field("hitBend", &DiePosers::HitCollider::hitBend, {-10, 10});
    PoseFields(r.Component<DiePoser>("DiePoser"));
    PoseFields(r.Component<RagdollDiePoser>("RagdollDiePoser"))
        .Field("hitInfos", &RagdollDiePoser::hitInfos);
    // hitInfos is inherited but has to be listed again for each derived pose. Left out, the list
    // would stay empty, the loop in Initialize would push nothing and the ragdoll would merely
    // sink under its own weight.
    PoseFields(r.Component<SlapDiePoser>("SlapDiePoser"))
        .Field("hitInfos", &SlapDiePoser::hitInfos)
        .Field("audioSource", &SlapDiePoser::audioSource);
    PoseFields(r.Component<LightingDiePoser>("LightingDiePoser"))
        .Field("hitInfos", &LightingDiePoser::hitInfos)
        .Field("objFx", &LightingDiePoser::objFx)
        .Field("audioSource", &LightingDiePoser::audioSource);
    // Carries the namespace in its name because plain RagdollDiePoser already belongs to the
    // explosion form above.
    PoseFields(r.Component<DiePosers::RagdollDiePoser>("DiePosers.RagdollDiePoser"))
        .Field("hitColliders", &DiePosers::RagdollDiePoser::hitColliders);
    // Derives from the DiePosers form, so its hits are hitColliders and not hitInfos; content for
    // one form does not fit the other.
    PoseFields(r.Component<RagdollDieSexy>("RagdollDieSexy"))
        .Field("hitColliders", &RagdollDieSexy::hitColliders)
        .Field("objFxSlap", &RagdollDieSexy::objFxSlap)
        .Field("transFx", &RagdollDieSexy::transFx)
        .Field("audio", &RagdollDieSexy::audio);
    // Does not pass through PoseFields: only these two fields can be set from content, with no
    // animator, skinChanger or bloodController.
    r.Component<BunnyDiePose>("BunnyDiePose")
        .Field("modelParent", &BunnyDiePose::modelParent)
        .Field("bloodFX", &BunnyDiePose::bloodFX);
    r.Component<BloodController>("BloodController")
        .Field("blood", &BloodController::blood)
        .Field("bloodSplashFX", &BloodController::bloodSplashFX)
        .Field("delayBloodPourTime", &BloodController::delayBloodPourTime, {0, 60});
    r.Component<OwnDiePoser>("OwnDiePoser").Field("diePoser", &OwnDiePoser::diePoser);
}

void RegisterVentNpcTypes(engine::TypeRegistry& r) {
    r.Component<VentLit>("VentLit")
        .Field("lit", &VentLit::lit)
        .Field("openTime", &VentLit::openTime, {0, 10})
        .Field("audioSource", &VentLit::audioSource);
    // The chance is a fraction, so 0.25 and not 25 stands for one in four.
    r.Component<Teaser>("Teaser")
        .Field("timeStayOnGround", &Teaser::timeStayOnGround, {0, 600})
        .Field("chanceToShowUp", &Teaser::chanceToShowUp, {0, 1})
        .Field("timeSleep", &Teaser::timeSleep, {0, 600})
        .Field("coinAmount", &Teaser::coinAmount, {0, 100000})
        .Field("coinFX", &Teaser::coinFX)
        .Field("ventLit", &Teaser::ventLit)
        .Field("hidingSpot", &Teaser::hidingSpot)
        .Field("collectibleParameters", &Teaser::collectibleParameters);
    // The scale ratio starts at 0.1 and not at 0, which rules out a character scaled to nothing or
    // turned inside out.
    r.Component<Ambusher>("Ambusher")
        .Field("checkRadius", &Ambusher::checkRadius, {0, 1000})
        .Field("checkMinTime", &Ambusher::checkMinTime, {0, 600})
        .Field("checkPosition", &Ambusher::checkPosition)
        .Field("ambushRadius", &Ambusher::ambushRadius, {0, 1000})
        .Field("ambushMaxTime", &Ambusher::ambushMaxTime, {0, 600})
        .Field("hidingSpot", &Ambusher::hidingSpot)
        .Field("attackDelayTime", &Ambusher::attackDelayTime, {0, 600})
        .Field("attackTime", &Ambusher::attackTime, {0, 600})
        .Field("characterScaleRatio", &Ambusher::characterScaleRatio, {0.1, 100})
        .Field("ventLit", &Ambusher::ventLit)
        .Field("collectibleParameters", &Ambusher::collectibleParameters);
}

}  // namespace brakko
