/*
 * Carries a pooled body through a vent NPC's life: borrow, dress, watch for death, scatter drops,
 * hand back. The steps share body_: dressing does nothing without it, the death callback compares
 * against it, and ReturnBody clears it. Derived classes choose the order, so they must borrow
 * before dressing and unsubscribe before the NPC is destroyed.
 */
#include "game/characters/vent_npc.h"

#include "engine/core/random.h"
#include "engine/nav/nav_system.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "game/appearance/skin_changer.h"
#include "game/arena/level_state.h"
#include "game/arena/run_state.h"
#include "game/characters/character.h"
#include "game/characters/characters_container.h"
#include "game/collectibles/collectible.h"
#include "game/collectibles/collectible_container.h"
#include "game/collectibles/collectible_parameter.h"

#include <cmath>
#include <glm/trigonometric.hpp>

namespace brakko {

int64_t VentNpc::kills_ = 0;

Character* VentNpc::GetCharacter() const {
    return body_.Get();
}

Character* VentNpc::BorrowBody() {
    RunState* run = RunState::Current();
    if (run == nullptr) {
        return nullptr;
    }
    Character* c = run->CharacterPool().GetCharacter(false);
    if (c == nullptr) {
        return nullptr;
    }
    c->Renew(true);
    c->gameObject().SetActive(true);
    body_ = c;
    return c;
}

void VentNpc::ReturnBody() {
    Character* c = body_.Get();
    // Cleared ahead of the checks, so a second call finds nothing to return and later deaths no
    // longer match.
    body_.Reset();
    RunState* run = RunState::Current();
    if (c == nullptr || run == nullptr) {
        return;
    }
    if (engine::GameObject* visual = c->ScaleObject()) {
        // Tweens stop before the visual is centred, or a jump in progress would move it again
        // under the next borrower. Can-die is switched back on below because the hidden phase
        // leaves it off.
        engine::Tween::KillTarget(&visual->transform());
        visual->transform().SetLocalPosition(glm::vec3(0.0f));
    }
    engine::Tween::KillTarget(&c->transform());
    c->SetCanDie(true);
    c->EndReTransform();
    run->CharacterPool().ReturnCharacter(c);
}

engine::Routine VentNpc::SetUpAfterLoading() {
    // The current run is fetched again each frame because it may end during the wait. SetUp is
    // called even then, so it must cope with having no run.
    for (RunState* run = RunState::Current(); run != nullptr && run->IsLevelLoading();
         run = RunState::Current()) {
        co_await engine::NextFrame{};
    }
    SetUp();
}

void VentNpc::DressBody(float scale) {
    Character* c = body_.Get();
    if (c == nullptr) {
        return;
    }
    // The upper bound is exclusive, giving 0 to 5, so the cast needs the seeker roles to be the
    // first six values of Role.
    c->SetRole(static_cast<Role>(engine::Random::RangeInt(0, kSeekerRoleCount)));
    c->BeginReTransform();
    if (SkinChanger* skin = c->SkinCharater()) {
        skin->Init(false);
    }
    c->SetPosition(HidingPosition());
    // Only the yaw is copied, so an NPC placed at a tilt still gets an upright body.
    c->transform().SetEulerAngles(glm::vec3(0.0f, transform().eulerAngles().y, 0.0f));
    c->SetScale(scale);
}

glm::vec3 VentNpc::HidingPosition() const {
    const engine::GameObject* spot = hidingSpot.Get();
    return spot != nullptr ? spot->transform().position() : transform().position();
}

void VentNpc::SubscribeDeath() {
    if (deathToken_) {
        return;
    }
    // The event is shared by all characters, hence the identity test. The token check above keeps
    // a repeated call from counting each death twice.
    deathToken_ = Character::OnDie.Subscribe([this](Character& dead) {
        if (&dead == body_.Get()) {
            ++kills_;
            OnBodyDied();
        }
    });
}

void VentNpc::UnsubscribeDeath() {
    Character::OnDie.Unsubscribe(deathToken_);
}

void VentNpc::Scatter(float startDegrees, float radius, bool aliveDuringJump) {
    const int n = int(collectibleParameters.size());
    engine::NavWorld* nav = engine::NavSystem::Get().navWorld();
    float a = startDegrees;
    for (int i = 0; i < n; ++i) {
        // With 3 entries and a start of 90 degrees the drops aim at 90, 210 and 330, the first
        // straight along +z. The angle advances even when no mesh is near, so a missed drop leaves
        // a gap and the others keep their places.
        const float r = glm::radians(a);
        const glm::vec3 candidate =
            transform().position() + glm::vec3(std::cos(r), 0.0f, std::sin(r)) * radius;
        glm::vec3 ground;
        if (nav != nullptr && nav->SamplePosition(candidate, kScatterSnapDistance, &ground)) {
            SpawnCollectible(collectibleParameters[size_t(i)], ground, aliveDuringJump);
        }
        a += 360.0f / float(n);
    }
}

void VentNpc::SpawnCollectible(const CollectibleParameter* parameter, const glm::vec3& target,
                               bool aliveDuringJump) {
    RunState* run = RunState::Current();
    if (parameter == nullptr || run == nullptr || run->IsLevelLoading()) {
        return;
    }
    if (parameter->IsKeyCollectible() && run->GetDataLevel().isKeyCollected) {
        return;
    }
    Collectible* c = run->CollectiblePool().GetCollectible(*parameter, true);
    if (c == nullptr) {
        return;  // no template of that kind; the pool logged it
    }
    c->transform().SetPosition(transform().position());
    engine::TweenHandle jump =
        engine::Tween::Jump(c->transform(), target, kDropJumpHeight, 1, kDropJumpSeconds)
            .SetEase(engine::Ease::InQuad);
    c->Respawn();
    if (!aliveDuringJump) {
        // Cleared after Respawn, so nothing Respawn does to the flag can undo it; landing sets it
        // again. The Ref covers a collectible destroyed during the 1 s jump.
        c->SetIsAlive(false);
        engine::Ref<Collectible> keep(c);
        jump.OnComplete([keep] {
            if (Collectible* landed = keep.Get()) {
                landed->SetIsAlive(true);
            }
        });
    }
    if (LevelState* level = run->CurrentLevelState()) {
        level->collectibles.emplace_back(c);
    }
}

}  // namespace brakko
