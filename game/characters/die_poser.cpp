/*
 * Puts a posed body in the world for a character that has died. A kill passes through ChoosePose,
 * TemplateFor and Place in that order, and SpawnDiePoser then turns, dresses and activates the
 * result; the lightning variant picks by body kind but uses the same Place and ListenToRenew. A
 * placed pose refers back to its victim through decendent and subscribes to the victim's OnRenew,
 * which removes the pose. That subscription is given up both on renewal and on destruction.
 */
#include "game/characters/die_poser.h"

#include "engine/anim/animator.h"
#include "engine/content/asset_database.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_colliders.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/appearance/skin_changer.h"
#include "game/characters/blood_controller.h"
#include "game/characters/bunny_die_pose.h"
#include "game/characters/character.h"
#include "game/characters/character_variants.h"
#include "game/common/prefab_storage.h"
#include "game/vocabulary/enums.h"
#include "game/weapons/role_data.h"

#include <cmath>
#include <glm/trigonometric.hpp>
#include <vector>

namespace brakko {
namespace {

// Yaw, degrees, of the direction from `from` to `to` (+z is 0); `fallback` when they meet.
float YawTowards(const glm::vec3& from, const glm::vec3& to, float fallback) {
    const glm::vec3 d = to - from;
    // Only the ground plane counts, so a killer straight above gives no direction and the fallback
    // is used. A killer 3 m away along +x gives atan2(3, 0), which is 90 degrees.
    if (d.x * d.x + d.z * d.z < 1e-8f) {
        return fallback;
    }
    return glm::degrees(std::atan2(d.x, d.z));
}

}  // namespace

// Any result other than Boss or Default implies a killer with role data, and TemplateFor and
// SpawnDiePoser rely on that when they dereference them. An OwnDiePoser without a template does
// not count as Boss and falls through to the role rules.
DiePoseChoice DiePoser::ChoosePose(const Character* killer, const Character& victim) {
    if (const OwnDiePoser* own = victim.GetComponent<OwnDiePoser>();
        own != nullptr && own->diePoser != nullptr) {
        return DiePoseChoice::Boss;
    }
    const RoleData* data = killer != nullptr ? killer->DataRole() : nullptr;
    if (data == nullptr || data->DiePoser() == nullptr) {
        return DiePoseChoice::Default;
    }
    // The killer's role is tried before the victim's body, so a CharacterMommy killed by the Bunny
    // is squashed and never reaches the Mommy rule.
    if (killer->GetRole() == Role::Bunny) {
        return DiePoseChoice::BunnySquash;
    }
    if (dynamic_cast<const CharacterMommy*>(&victim) != nullptr) {
        return DiePoseChoice::Mommy;
    }
    if (victim.GetRole() == Role::Bunny) {
        return DiePoseChoice::Bunny;
    }
    if (dynamic_cast<const CharacterHuggy*>(&victim) != nullptr) {
        return DiePoseChoice::Huggy;
    }
    if (dynamic_cast<const CharacterSexy*>(&victim) != nullptr) {
        return DiePoseChoice::Sexy;
    }
    return DiePoseChoice::Own;
}

// The choice must come from ChoosePose for the same killer and victim: the Boss case dereferences
// the victim's OwnDiePoser, and the cases from Mommy down dereference the killer's role data,
// without testing either again.
engine::Template* DiePoser::TemplateFor(DiePoseChoice choice, const Character* killer,
                                        const Character& victim) {
    const PrefabStorage* store = PrefabStorage::Instance;
    const RoleData* data = killer != nullptr ? killer->DataRole() : nullptr;
    switch (choice) {
        case DiePoseChoice::Boss:
            return victim.GetComponent<OwnDiePoser>()->diePoser;
        case DiePoseChoice::Default:
            return store != nullptr ? store->DefaultDiePoser : nullptr;
        case DiePoseChoice::BunnySquash:
            return store != nullptr ? store->BunnyDiePoser : nullptr;
        case DiePoseChoice::Mommy:
            return data->DiePoserMommy();
        case DiePoseChoice::Bunny:
            return data->DiePoserBunny();
        case DiePoseChoice::Huggy:
            return data->DiePoserHuggy();
        case DiePoseChoice::Sexy:
            return data->DieBonusSexy();
        case DiePoseChoice::Own:
            return data->DiePoser();
    }
    return nullptr;
}

// Creates the pose at the victim's position and rotation and links the two. Activation is left to
// the callers, which finish their own setup first. Null means no asset database, a failed
// instantiation or a template without a DiePoser on its root.
DiePoser* DiePoser::Place(engine::Template& source, Character& victim) {
    engine::AssetDatabase* assets = engine::AssetDatabase::Current();
    if (assets == nullptr) {
        return nullptr;
    }
    engine::Transform& at = victim.transform();
    engine::GameObject* made = assets->Instantiate(source, at.position(), at.rotation());
    if (made == nullptr) {
        return nullptr;
    }
    DiePoser* pose = made->GetComponent<DiePoser>();
    if (pose == nullptr) {
        engine::LogError("death pose: template '" + source.path() +
                         "' has no DiePoser on its root; the pose is dropped");
        // The copy already exists in the world here, so it has to be destroyed or it would stay
        // behind with nothing to remove it.
        engine::Destroy(made);
        return nullptr;
    }
    pose->decendent = &victim;
    made->transform().SetLocalScale(glm::vec3(victim.ScaleRatio()));
    return pose;
}

DiePoser* DiePoser::SpawnDiePoser(Character* killer, Character& victim) {
    const DiePoseChoice choice = ChoosePose(killer, victim);
    engine::Template* source = TemplateFor(choice, killer, victim);
    // This comes before the null test on purpose of order: Squash receives the template even when
    // it is null. The killer can be dereferenced because ChoosePose yields BunnySquash only for a
    // killer that exists.
    if (choice == DiePoseChoice::BunnySquash) {
        BunnyDiePose::Squash(*killer, victim, source);
        return nullptr;
    }
    if (source == nullptr) {
        return nullptr;  // no store or no template named for this victim: nothing is left
    }
    DiePoser* pose = Place(*source, victim);
    if (pose == nullptr) {
        return nullptr;
    }
    engine::Transform& t = pose->transform();
    const float ownYaw = victim.transform().eulerAngles().y;
    const float yaw = killer != nullptr
                          ? YawTowards(t.position(), killer->transform().position(), ownYaw)
                          : ownYaw;
    // Replaces the rotation Place copied from the victim, dropping pitch and roll so that the pose
    // differs from upright only by its yaw.
    t.SetEulerAngles(glm::vec3(0.0f, yaw, 0.0f));
    engine::GameObject* fallingHat = nullptr;
    // The victim's look is copied before the hat is fetched, so the hat that falls belongs to the
    // appearance just put on.
    if (SkinChanger* skin = pose->skinChanger.Get()) {
        if (const SkinChanger* worn = victim.SkinCharater()) {
            skin->CopyFrom(*worn);
        }
        if (pose->isHatUseGravity) {
            fallingHat = skin->MeshHat();
        }
    }
    // The victim is assigned before activation and the splash comes after it, so the blood
    // controller already knows its character when it starts.
    if (BloodController* blood = pose->bloodController.Get()) {
        blood->character = &victim;
    }
    pose->gameObject().SetActive(true);
    if (BloodController* blood = pose->bloodController.Get()) {
        blood->SplashBlood();
    }
    if (fallingHat != nullptr) {
        fallingHat->SetLayer(int(Layer::BrokenPieces));
        // A hat that brings its own collider keeps it; otherwise a sphere of radius 0.2 gives the
        // rigid body a shape to collide with.
        if (fallingHat->GetComponent<engine::Collider>() == nullptr) {
            fallingHat->AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
        }
        engine::Rigidbody* body = fallingHat->AddComponent<engine::Rigidbody>();
        body->SetFreezeRotation(true);
        body->AddForce(glm::vec3(0.0f, kHatImpulse, 0.0f), engine::ForceMode::Impulse);
    }
    if (engine::Animator* a = pose->animator.Get()) {
        a->Play("Die");
    }
    pose->ListenToRenew(victim);
    // Comes last, so an override finds the pose turned, dressed, active and subscribed.
    pose->Initialize(killer, victim);
    return pose;
}

DiePoser* DiePoser::SpawnDiePoserLighting(Character& victim) {
    const PrefabStorage* store = PrefabStorage::Instance;
    if (store == nullptr) {
        return nullptr;
    }
    engine::Template* source = store->PrefabDieLightingStandard;
    if (dynamic_cast<const CharacterMommy*>(&victim) != nullptr) {
        source = store->PrefabDieLightingMommy;
    } else if (dynamic_cast<const CharacterHuggy*>(&victim) != nullptr) {
        source = store->PrefabDieLightingHuggy;
    }
    DiePoser* pose = source != nullptr ? Place(*source, victim) : nullptr;
    if (pose != nullptr) {
        // Unlike a kill, there is no killer to face, so the victim's full rotation is kept.
        pose->transform().SetRotation(victim.transform().rotation());
        pose->gameObject().SetActive(true);
        if (engine::Animator* a = pose->animator.Get()) {
            a->Play("Die");
        }
        pose->ListenToRenew(victim);
    }
    engine::Time::SetTimeScale(1.0f);
    return pose;
}

int DiePoser::DestroyAllPoses() {
    if (!engine::World::HasCurrent()) {
        return 0;
    }
    // Both lists are gathered before anything is destroyed, so destruction cannot disturb the
    // search. Inactive objects are included, and the result is the sum: three poses and two
    // squashed copies return 5.
    std::vector<DiePoser*> poses;
    engine::World::Current().FindObjectsOfType(poses, /*includeInactive=*/true);
    std::vector<BunnyDiePose*> squashes;
    engine::World::Current().FindObjectsOfType(squashes, /*includeInactive=*/true);
    int n = 0;
    for (DiePoser* p : poses) {
        engine::Destroy(&p->gameObject());
        ++n;
    }
    for (BunnyDiePose* s : squashes) {
        engine::Destroy(&s->gameObject());
        ++n;
    }
    return n;
}

void DiePoser::Initialize(Character* /*killer*/, Character& /*decedent*/) {}

void DiePoser::ListenToRenew(Character& victim) {
    // The handler captures a Ref rather than the raw pointer, so a renewal raised once the pose is
    // gone finds null and does nothing.
    engine::Ref<DiePoser> self(this);
    renewToken_ = victim.OnRenew.Subscribe([self] {
        if (DiePoser* pose = self.Get()) {
            pose->OnDecedentRenew();
        }
    });
}

void DiePoser::OnDecedentRenew() {
    if (Character* victim = decendent.Get()) {
        victim->OnRenew.Unsubscribe(renewToken_);
    }
    // Clearing the token leaves OnDestroy, which follows from the Destroy below, with no live
    // subscription to remove a second time.
    renewToken_ = {};
    engine::Destroy(&gameObject());
}

// Covers poses removed by other means than a renewal, such as DestroyAllPoses; the victim may
// outlive the pose and must not keep its handler.
void DiePoser::OnDestroy() {
    if (Character* victim = decendent.Get()) {
        victim->OnRenew.Unsubscribe(renewToken_);
    }
    renewToken_ = {};
}

}  // namespace brakko
