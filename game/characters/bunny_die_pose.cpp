#include "game/characters/bunny_die_pose.h"

#include "engine/anim/animator.h"
#include "engine/content/asset_database.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/character_controller.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "game/characters/character.h"

#include <cmath>
#include <glm/trigonometric.hpp>
#include <vector>

namespace brakko {
namespace {

// The copy is made from the template's fields; what the appearance put on the victim's meshes
// at run time (skin, hat and weapon materials) is carried over renderer by renderer.
void WearSameMaterials(const engine::GameObject& from, engine::GameObject& to) {
    std::vector<engine::MeshRenderer*> worn;
    std::vector<engine::MeshRenderer*> bare;
    from.GetComponentsInChildren(worn, /*includeInactive=*/true);
    to.GetComponentsInChildren(bare, /*includeInactive=*/true);
    for (size_t i = 0; i < worn.size() && i < bare.size(); ++i) {
        bare[i]->sharedMaterials = worn[i]->sharedMaterials;
        bare[i]->SetPropertyBlock(worn[i]->propertyBlock());
    }
}

}  // namespace

BunnyDiePose* BunnyDiePose::Squash(Character& killer, Character& victim, engine::Template* source) {
    engine::Transform& body = victim.transform();
    const glm::vec3 d = killer.transform().position() - body.position();
    if (d.x * d.x + d.z * d.z > 1e-8f) {
        body.SetEulerAngles(glm::vec3(0.0f, glm::degrees(std::atan2(d.x, d.z)), 0.0f));
    }
    engine::AssetDatabase* assets = engine::AssetDatabase::Current();
    if (source == nullptr || assets == nullptr) {
        return nullptr;
    }
    engine::GameObject* made = assets->Instantiate(*source, body.position(), body.rotation());
    BunnyDiePose* pose = made != nullptr ? made->GetComponent<BunnyDiePose>() : nullptr;
    if (pose == nullptr) {
        if (made != nullptr) {
            engine::LogError("Bunny squash: template '" + source->path() +
                             "' has no BunnyDiePose on its root; nothing is left");
            engine::Destroy(made);
        }
        return nullptr;
    }
    made->SetActive(true);
    pose->RegisterModel(victim);
    return pose;
}

void BunnyDiePose::RegisterModel(Character& victim) {
    engine::GameObject* parent = modelParent.Get();
    engine::GameObject* source =
        victim.aliveAnimator ? &victim.aliveAnimator->gameObject() : victim.aliveCharacter.Get();
    engine::AssetDatabase* assets = engine::AssetDatabase::Current();
    if (parent == nullptr || source == nullptr || assets == nullptr) {
        return;
    }
    engine::Transform& p = parent->transform();
    p.SetLocalScale(glm::vec3(kFlatWidth, 1.0f, 1.0f));
    glm::vec3 tipped = p.localEulerAngles();
    tipped.z = engine::Random::Value() < 0.5f ? 90.0f : -90.0f;
    engine::Tween::LocalRotate(p, tipped, kTipSeconds)
        .SetDelay(kTipDelay)
        .SetEase(engine::Ease::InBack);
    // The victim's model as it is worn (skin, hat), at the victim's size; a copy of the whole
    // character would be one more live character in every scan of the level.
    engine::Transform& from = source->transform();
    engine::GameObject* copy = assets->Instantiate(*source, from.position(), from.rotation(), &p);
    if (copy == nullptr) {
        return;
    }
    copy->transform().SetLocalScale(glm::vec3(1.0f));
    WearSameMaterials(*source, *copy);
    const float size = victim.ScaleRatio();
    transform().SetLocalScale(glm::vec3(size));
    copy->SetActive(true);
    if (engine::Animator* a = copy->GetComponent<engine::Animator>()) {
        a->SetEnabled(false);  // the squash is a still; the living clips would lift it again
    }
    model = copy;
    if (engine::ParticleSystem* fx = bloodFX.Get()) {
        glm::vec3 centre = victim.transform().position();
        if (const engine::CharacterController* capsule = victim.GetCharacterController()) {
            centre += capsule->center() * size;
        }
        fx->transform().SetPosition(centre);
        fx->transform().SetLocalScale(glm::vec3(kBloodScale * size));
        fx->scale = kBloodScale * size;
        fx->Play();
    }
}

}  // namespace brakko
