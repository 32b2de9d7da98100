/*
 * Swaps a level object between whole and smashed, with the box collider's enabled flag as the only
 * record of which it is. Awake stores each piece's local pose, and Reset, run on every enable,
 * puts the pieces back from those lists. Break switches the collider off, hands the pieces to
 * physics with a shrink tween on each, and ends by throwing out the drops. The impact and delayed
 * forms both end in the plain Break, so its broken check covers them all.
 */
#include "game/collectibles/breakable_object.h"

#include "engine/audio/audio_source.h"
#include "engine/nav/nav_mesh_obstacle.h"
#include "engine/nav/nav_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_colliders.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "game/arena/level_object_tally.h"
#include "game/arena/level_state.h"
#include "game/arena/run_state.h"
#include "game/collectibles/collectible.h"
#include "game/collectibles/collectible_container.h"
#include "game/collectibles/collectible_parameter.h"
#include "game/vocabulary/enums.h"

#include <cmath>
#include <glm/common.hpp>
#include <glm/trigonometric.hpp>

namespace brakko {

void BreakableObject::Awake() {
    positions.clear();
    rotations.clear();
    for (const engine::Ref<engine::Rigidbody>& ref : rigidbodies) {
        engine::Rigidbody* piece = ref.Get();
        if (piece == nullptr) {
            // An empty slot still gets a placeholder pose, because Reset pairs pieces and poses by
            // index and a skipped entry would shift all later ones.
            positions.emplace_back(0.0f);
            rotations.emplace_back(1.0f, 0.0f, 0.0f, 0.0f);
            continue;
        }
        piece->gameObject().SetLayer(static_cast<int>(Layer::BrokenPieces));
        positions.push_back(piece->transform().localPosition());
        rotations.push_back(piece->transform().localRotation());
    }
}

void BreakableObject::OnEnable() {
    Reset();
}

bool BreakableObject::IsBroken() const {
    const engine::BoxCollider* box = collider.Get();
    // Without a collider the object counts as broken, which also lets Break use the collider
    // without a null check of its own.
    return box == nullptr || !box->enabled();
}

void BreakableObject::Reset() {
    if (engine::BoxCollider* box = collider.Get()) {
        box->SetEnabled(true);
    }
    if (engine::NavMeshObstacle* obstacle = navMeshObstacle.Get()) {
        obstacle->SetEnabled(true);
    }
    // The second bound covers a piece list that has grown since the poses were recorded; such
    // pieces are left alone.
    for (size_t i = 0; i < rigidbodies.size() && i < positions.size(); ++i) {
        engine::Rigidbody* piece = rigidbodies[i].Get();
        if (piece == nullptr) {
            continue;
        }
        engine::Transform& t = piece->transform();
        // The shrink tween may still be waiting out its 3 s delay. Left running, it would shrink
        // the restored piece to nothing.
        engine::Tween::KillTarget(&t);
        piece->SetVelocity(glm::vec3(0.0f));
        piece->SetAngularVelocity(glm::vec3(0.0f));
        piece->SetIsKinematic(true);
        t.SetLocalPosition(positions[i]);
        t.SetLocalRotation(rotations[i]);
        // Scale is not recorded in Awake, so pieces need to be built at scale 1 to come back at
        // their own size.
        t.SetLocalScale(glm::vec3(1.0f));
    }
}

void BreakableObject::Break(const glm::vec3& impactPosition) {
    engine::BoxCollider* box = collider.Get();
    engine::GameObject* from = breakingPosition.Get();
    if (box != nullptr && from != nullptr) {
        const auto b = box->bounds();
        // For a box above y = -10 the clamp picks a point on its underside, so the blast pushes
        // pieces upwards. With a box from (0, 0, 0) to (2, 1, 2), an impact at (5, 3, 1) gives (2,
        // 0, 1).
        const glm::vec3 below(impactPosition.x, -10.0f, impactPosition.z);
        from->transform().SetPosition(glm::clamp(below, b.min, b.max));
    }
    Break();
}

void BreakableObject::Break() {
    if (IsBroken()) {
        return;
    }
    // This marks the object broken before anything else happens, so a further Break during the
    // steps below returns at once and cannot drop the collectibles twice.
    collider.Get()->SetEnabled(false);
    if (engine::NavMeshObstacle* obstacle = navMeshObstacle.Get()) {
        obstacle->SetEnabled(false);
    }
    engine::GameObject* fromObject = breakingPosition.Get();
    const glm::vec3 from =
        fromObject != nullptr ? fromObject->transform().position() : transform().position();
    for (const engine::Ref<engine::Rigidbody>& ref : rigidbodies) {
        engine::Rigidbody* piece = ref.Get();
        if (piece == nullptr) {
            continue;
        }
        // A kinematic body ignores forces, so this has to come before the explosion.
        piece->SetIsKinematic(false);
        piece->SetVelocity(glm::vec3(0.0f));
        piece->AddExplosionForce(force, from, radius);
        engine::Ref<engine::Rigidbody> keep = ref;
        // Shrinking runs from 3 s to 4.5 s after the break. The piece then turns kinematic again,
        // so physics stops moving something no longer visible.
        engine::Tween::Scale(piece->transform(), 0.0f, kShrinkDuration)
            .SetDelay(kShrinkDelay)
            .SetEase(engine::Ease::InOutQuart)
            .OnComplete([keep] {
                if (engine::Rigidbody* p = keep.Get()) {
                    p->SetIsKinematic(true);
                }
            });
    }
    engine::AudioSource* source = audioSource.Get();
    SoundManager* sound = SoundManager::Instance();
    if (source != nullptr && sound != nullptr) {
        sound->PlayFxSound(breakSound, *source);
    }
    SpawnCollectibles();
}

void BreakableObject::DelayedBreak(const glm::vec3& impactPosition, float seconds) {
    StartRoutine(BreakAfter(impactPosition, seconds));
}

// The impact is taken by value because the routine outlives the call, and a reference could dangle
// by the time the wait ends.
engine::Routine BreakableObject::BreakAfter(glm::vec3 impactPosition, float seconds) {
    co_await engine::WaitForSeconds{seconds};
    Break(impactPosition);
}

void BreakableObject::SpawnCollectibles() {
    const int n = int(collectibleParameters.size());
    if (n == 0) {
        return;
    }
    const glm::vec3 back = -transform().forward();
    // atan2 gives -180 to 180 degrees, shifted here to 0 to 360. Facing +z, the back is (0, 0,
    // -1), so -90 becomes 270 and three drops aim at 270, 390 and 510, the last two being 30 and
    // 150.
    float start = glm::degrees(std::atan2(back.z, back.x));
    if (start < 0.0f) {
        start += 360.0f;
    }
    // Whole degrees: 7 entries give a step of 51, leaving 54 between the last drop and the first.
    const int step = 360 / n;
    engine::NavWorld* nav = engine::NavSystem::Get().navWorld();
    for (int i = 0; i < n; ++i) {
        const float a = glm::radians(start + float(i * step));
        const glm::vec3 candidate =
            transform().position() + glm::vec3(std::cos(a), 0.0f, std::sin(a)) * kDropDistance;
        glm::vec3 ground;
        if (nav != nullptr && nav->SamplePosition(candidate, kDropSnapDistance, &ground)) {
            SpawnCollectible(collectibleParameters[size_t(i)], ground);
        }
    }
}

void BreakableObject::SpawnCollectible(const CollectibleParameter* parameter,
                                       const glm::vec3& position) {
    RunState* gm = RunState::Current();
    if (parameter == nullptr || gm == nullptr || gm->IsLevelLoading()) {
        return;
    }
    if (parameter->IsKeyCollectible() && gm->GetDataLevel().isKeyCollected) {
        return;
    }
    Collectible* c = gm->CollectiblePool().GetCollectible(*parameter, true);
    if (c == nullptr) {
        return;  // no template of that kind; the pool logged it
    }
    // Placed at the object before the tween is made, so the jump starts there and not where the
    // pooled collectible last lay.
    c->transform().SetPosition(transform().position());
    engine::Tween::Jump(c->transform(), position, kDropJumpHeight, 1, kDropJumpSeconds)
        .SetEase(engine::Ease::InQuad);
    c->Respawn();
    // Counted only here, past all the early returns, so the tally holds drops that really
    // appeared.
    ++LevelObjectTally::Counts().crateDrops;
    if (LevelState* level = gm->CurrentLevelState()) {
        level->collectibles.emplace_back(c);
    }
}

}  // namespace brakko
