/*
 * Runs the boss's flights from a clock instead of from the tweens: FlyIn and FlyOut stamp the
 * time, and OnUpdate measures from those stamps when to strike, draw in the cone or start the next
 * flight. The tweens move the dragon alongside, and their callbacks switch the fly animation and
 * the cone. FlyIn advances attackIndex and tells the manager of a full-map landing; OnUpdate picks
 * the strike from that index and sets it to 3 once the full-map strike has been triggered.
 */
#include "game/match/level_boss_dragon_action.h"

#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/character_controller.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "game/characters/dragon_boss.h"
#include "game/characters/player_with_health.h"
#include "game/common/cooldown_sprite.h"
#include "game/match/camera_controller.h"
#include "game/match/level_boss_manager.h"

#include <cmath>
#include <utility>

namespace brakko {

DragonAction::DragonAction(FSMState* owner, LevelBossManager& level, DragonBoss& dragon,
                           std::vector<engine::Ref<engine::GameObject>> landingPoints,
                           CameraController* camera)
    : FSMAction(owner),
      level_(&level),
      dragonBoss(&dragon),
      positions(std::move(landingPoints)),
      cameraController(camera) {
    dragon.gameObject().SetActive(false);
    Shuffle();
}

void DragonAction::Shuffle() {
    const int n = int(positions.size());
    for (int i = 0; i < n; ++i) {
        std::swap(positions[size_t(i)], positions[size_t(engine::Random::RangeInt(0, n))]);
    }
    randomIndex = 0;
}

engine::GameObject* DragonAction::PeekNextPosition() const {
    return randomIndex < positions.size() ? positions[randomIndex].Get() : nullptr;
}

engine::GameObject* DragonAction::NextPosition() {
    if (positions.empty()) {
        return nullptr;
    }
    // Read before the index moves, because Shuffle reorders the list. With 3 points the third call
    // returns positions[2] and reshuffles at once, so PeekNextPosition already shows the first
    // point of the new round.
    engine::GameObject* next = positions[randomIndex].Get();
    if (++randomIndex >= positions.size()) {
        Shuffle();
    }
    return next;
}

float DragonAction::OutOfViewHeight() const {
    const CameraController* camera = cameraController.Get();
    return (camera != nullptr ? camera->transform().position().y : 0.0f) + kOutOfViewRise;
}

void DragonAction::ShowCone(bool show, float seconds) {
    DragonBoss* d = dragonBoss.Get();
    engine::GameObject* fov = d != nullptr ? d->fovMeshFilter.Get() : nullptr;
    if (fov == nullptr) {
        return;
    }
    engine::Transform& t = fov->transform();
    engine::Tween::KillTarget(&t);
    if (seconds <= 0.0f) {
        t.SetLocalScale(glm::vec3(show ? 1.0f : 0.0f));
        return;
    }
    engine::Tween::Scale(t, show ? 1.0f : 0.0f, seconds)
        .SetEase(show ? engine::Ease::OutBack : engine::Ease::InBack);
}

void DragonAction::OnEnter() {
    DragonBoss* d = dragonBoss.Get();
    LevelBossManager* level = level_.Get();
    if (d == nullptr || level == nullptr) {
        return;
    }
    Character* player = level->Player();
    // With no player this stays null, and OnUpdate then keeps the dragon from being hit.
    player_ = player != nullptr ? &player->gameObject() : nullptr;
    d->gameObject().SetActive(true);
    // FlyIn increments before it reads, so -1 makes the first landing 0 and the full-map one the
    // third.
    attackIndex = -1;
    if (auto* withHealth = dynamic_cast<PlayerWithHealth*>(player)) {
        if (CooldownSprite* bar = withHealth->HeathBar()) {
            engine::GameObject& top = LevelBossManager::TopObjectOf(*bar, *withHealth);
            top.SetActive(true);
            engine::Tween::PunchScale(bar->transform(), bar->transform().lossyScale(), 0.5f, 0,
                                      1.0f);
        }
    }
    level->SetHitInfo(level->CharacterAliveCount - 1);
    FlyIn();
}

void DragonAction::FlyIn() {
    DragonBoss* d = dragonBoss.Get();
    engine::GameObject* point = NextPosition();
    // A point that is gone is passed over: NextPosition has already moved on and no time was
    // stamped, so while fliedIn is false a later OnUpdate tries the following one.
    if (d == nullptr || point == nullptr) {
        return;
    }
    engine::Transform& t = d->transform();
    engine::Tween::KillTarget(&t, true);
    t.SetParent(&point->transform(), false);
    t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Local zero gives the landing's x and z; after that just the world height is raised, and the
    // tween brings local y back to 0.
    t.SetLocalPosition(glm::vec3(0.0f));
    glm::vec3 high = t.position();
    high.y = OutOfViewHeight();
    t.SetPosition(high);
    engine::Ref<DragonBoss> self(d);
    engine::Tween::LocalMoveAxis(t, 1, 0.0f, FlyDuration)
        .SetEase(engine::Ease::OutCubic)
        .SetTarget(&t)
        .OnStart([this, self] {
            if (DragonBoss* dragon = self.Get()) {
                if (engine::Animator* a = dragon->AliveAnimator()) {
                    a->SetBool(DragonBoss::FlyHash(), true);
                }
            }
            ShowCone(false, 0.0f);
        })
        .OnComplete([this, self] {
            if (DragonBoss* dragon = self.Get()) {
                if (engine::Animator* a = dragon->AliveAnimator()) {
                    a->SetBool(DragonBoss::FlyHash(), false);
                }
            }
            // Cleared at touchdown, so OnUpdate can draw the cone in once for this landing.
            fovOff = false;
            ShowCone(true, kConeSeconds);
        });
    // Marks the start of the descent, not the touchdown, so the times in OnUpdate include the 1.2
    // s flight: take-off comes after 1.2 + 3.0 = 4.2 s.
    lastFlyInTime = engine::Time::time();
    fliedIn = true;
    ++landings_;
    // Wraps both from 2 and from the 3 that OnUpdate leaves after a full-map strike: they become 3
    // and 4, and either gives 0.
    if (++attackIndex >= 3) {
        attackIndex = 0;
    }
    if (attackIndex == AttackFullMapIndex) {
        if (LevelBossManager* level = level_.Get()) {
            level->OnDragonAttackFullMap();
        }
    }
}

void DragonAction::FlyOut() {
    DragonBoss* d = dragonBoss.Get();
    if (d == nullptr) {
        return;
    }
    engine::Transform& t = d->transform();
    engine::Tween::KillTarget(&t, true);
    engine::Ref<DragonBoss> self(d);
    // World height here, unlike the local y of FlyIn, since OutOfViewHeight is a world value; the
    // dragon stays a child of its old point until the next fly-in.
    engine::Tween::MoveAxis(t, 1, OutOfViewHeight(), FlyDuration)
        .SetEase(engine::Ease::OutCubic)
        .SetTarget(&t)
        .OnStart([this, self] {
            if (DragonBoss* dragon = self.Get()) {
                if (engine::Animator* a = dragon->AliveAnimator()) {
                    a->SetBool(DragonBoss::FlyHash(), true);
                }
            }
            ShowCone(false, 0.0f);
        })
        .OnComplete([self] {
            if (DragonBoss* dragon = self.Get()) {
                if (engine::Animator* a = dragon->AliveAnimator()) {
                    a->SetBool(DragonBoss::FlyHash(), false);
                }
            }
        });
    lastFlyOutTime = engine::Time::time();
    fliedIn = false;
}

void DragonAction::OnUpdate() {
    DragonBoss* d = dragonBoss.Get();
    if (d == nullptr || d->IsDefeated()) {
        return;
    }
    const engine::GameObject* player = player_.Get();
    float height = 0.0f;
    if (const engine::CharacterController* capsule = d->GetCharacterController()) {
        height = capsule->height();
    }
    // With a capsule 4 m high and the player at y 0, the dragon can be hit from y 4 down, so also
    // in the last part of the descent. Without a capsule the heights must match exactly.
    const bool level = player != nullptr && std::abs(d->transform().position().y -
                                                     player->transform().position().y) <= height;
    d->SetCanDie(level);

    const float now = engine::Time::time();
    if (fliedIn) {
        if (now - lastFlyInTime > FlyDuration + TimeStayOnGround) {
            FlyOut();
            return;
        }
    } else if (now - lastFlyOutTime > FlyDuration) {
        FlyIn();
        return;
    }
    const float since = now - lastFlyInTime;
    engine::Animator* a = d->AliveAnimator();
    // A strike already under way in the animator counts as attacking: the trigger is not set
    // again until it is back on its feet.
    const bool striking =
        a != nullptr && (a->IsInTransition(0) || !a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    if (fliedIn && !d->IsAttacking() && !striking && since >= kAttackWindowStart &&
        since <= kAttackWindowEnd && attackIndex < 3) {
        if (a != nullptr) {
            if (attackIndex == AttackFullMapIndex) {
                a->SetTrigger(DragonBoss::Attack2Hash());
                // 3 closes the attack window for the rest of this landing.
                attackIndex = 3;
            } else {
                a->SetTrigger(DragonBoss::Attack1Hash());
            }
        }
        return;
    }
    // fovOff holds this to one tween; without it a new one would start on each frame until
    // take-off.
    if (fliedIn && since >= kRetractConeAt && !fovOff) {
        fovOff = true;
        ShowCone(false, kConeSeconds);
    }
}

void DragonAction::OnExit() {
    LevelBossManager* level = level_.Get();
    if (auto* withHealth = dynamic_cast<PlayerWithHealth*>(level ? level->Player() : nullptr)) {
        if (CooldownSprite* bar = withHealth->HeathBar()) {
            LevelBossManager::TopObjectOf(*bar, *withHealth).SetActive(false);
        }
    }
}

}  // namespace brakko
