// The character's match tick and combat: role action, speed, attack, kill, death and growth.
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/character_controller.h"
#include "engine/tween/tween.h"
#include "game/appearance/skin_changer.h"
#include "game/arena/level_state.h"
#include "game/arena/run_state.h"
#include "game/characters/character.h"
#include "game/characters/character_animator_hashed_key.h"
#include "game/characters/die_poser.h"
#include "game/characters/movable.h"
#include "game/collectibles/collector.h"
#include "game/sound/sound_manager.h"
#include "game/weapons/role_data.h"
#include "game/weapons/tongue_stretcher.h"
#include "game/weapons/weapon.h"

#include <algorithm>

namespace brakko {
namespace {

// Null both without a run and without a level; callers then use their own fallback, such as no
// speed bonus or the default growth limit.
LevelState* CurrentLevel() {
    RunState* gm = RunState::Current();
    return gm != nullptr ? gm->CurrentLevelState() : nullptr;
}

}  // namespace

void Character::DoRoleAction() {
    if (!IsAlive()) {
        return;
    }
    // An attack whose hit moment never came (its animation was cut or left before the hit
    // event) would otherwise block every later strike; it ends once a swing surely would have.
    constexpr double kLostHitSeconds = 2.0;
    if (isAttacking && engine::Time::timeAsDouble() - attackStartedAt_ > kLostHitSeconds) {
        isAttacking = false;
    }
    if (!isPlayer_) {
        const int64_t frame = engine::Time::frameCount();
        if (frame < nextUpdateFrame) {
            return;
        }
        // Spreads the bots' work over frames: a bot that acts in frame 100 and draws 3 skips 101
        // and 102 and acts again in 103. The player acts on every call.
        nextUpdateFrame = frame + engine::Random::RangeIntInclusive(1, 3);
    }
    GetCollector().Collect();
    // Follows Collect and comes before Move, so a change in the resources counts in the same
    // tick's movement.
    UpdateSpeed();
    if (weapon) {
        weapon->OnUpdate();
    }
    if (canMove) {
        Move();
    } else if (isPlayer_) {
        StopFootStep();
    }
}

void Character::Move() {
    if (IsAlive() && mover) {
        mover->Move();
    }
}

void Character::UpdateSpeed() {
    const Stats& stats = RunState::GetStats();
    const float speedUpgrade = stats.GetValue(Stats::Type::Speed);
    Collector& resources = GetCollector();
    if (dataRole == nullptr) {
        speed_ = isPlayer_ ? kDefaultSpeed : kDefaultSpeed + speedUpgrade;
    } else {
        float s = dataRole->speed;
        if (LevelState* level = CurrentLevel()) {
            s += isPlayer_ ? level->BonusPlayerSpeed() : level->BonusAISpeed();
        }
        float r = resources.GetResource(CollectibleType::Speed);
        if (isPlayer_) {
            r += speedUpgrade;
        }
        float b = 0.0f;
        if (RunState* gm = RunState::Current();
            isPlayer_ && gm != nullptr && gm->IsChooseSpeedupPowerup) {
            b = gm->SpeedPoweupBonus;
        }
        // Each whole step of scale adds a tenth of the base speed. A base of 10 at scale 3 gives
        // 12; a resource of 1.5 and a power-up bonus of 2 make it 15.5. Negative resources cannot
        // push it below zero.
        speed_ = std::max(0.0f, s + s * (scaleRatio_ - 1.0f) * 0.1f + r + b);
    }
    if (engine::GameObject* trail = overSpeedFX.Get()) {
        // The trail stays hidden while any invisibility is held, since it would give the character
        // away.
        trail->SetActive(resources.GetResource(CollectibleType::Speed) >= kSpeedTrailResource &&
                         resources.GetResource(CollectibleType::Invisible) == 0.0f);
    }
}

// Blocks a strike while one is under way, while the level forbids bots to attack, or when the
// weapon is absent or not ready.
bool Character::CanNotAttack() {
    if (isAttacking) {
        return true;
    }
    if (!isPlayer_) {
        if (LevelState* level = CurrentLevel(); level != nullptr && !level->canAIAttack) {
            return true;
        }
    }
    return !weapon || !weapon->CanAttack();
}

void Character::Attack() {
    if (CanNotAttack()) {
        return;
    }
    SetIsAttacking(true);
    engine::Animator* animator = aliveAnimator.Get();
    TongueStretcher* tongue = tongueStretcher.Get();
    if (isPlayer_ && role == Role::Imposter && tongue != nullptr) {
        if (animator != nullptr) {
            // The tongue attack runs without the animator; the second callback switches it on
            // again when the stretch is over.
            animator->SetEnabled(false);
        }
        tongue->Show(true);
        // The callbacks run later, when the character may be gone, so they go through a Ref and
        // test it. The first delivers the hit, the second ends the attack.
        engine::Ref<Character> self(this);
        tongue->Stretch(
            [self] {
                if (Character* c = self.Get(); c != nullptr && c->weapon) {
                    c->weapon->OnAttackFrame();
                }
            },
            [self] {
                Character* c = self.Get();
                if (c == nullptr) {
                    return;
                }
                if (engine::Animator* a = c->aliveAnimator.Get()) {
                    a->SetEnabled(true);
                }
                c->isAttacking = false;
                if (TongueStretcher* t = c->tongueStretcher.Get()) {
                    t->Show(false);
                }
            });
    } else if (animator != nullptr) {
        animator->SetTrigger(CharacterAnimatorHashedKey::Get(CharacterAction::Attack));
    }
    SkinChanger* skin = skinCharater.Get();
    engine::AudioSource* source = audioSource.Get();
    if (skin != nullptr && skin->HasWeaponUser() && source != nullptr) {
        if (SoundManager* sound = SoundManager::Instance()) {
            sound->PlayFxSound(skin->CurrentWeaponType(), *source);
        }
    }
}

void Character::Kill(Character& victim) {
    // A character that is dead, protected or the killer itself is refused before any event is
    // raised, so OnKill reports accepted kills only.
    if (!victim.IsAlive() || !canKill || !victim.CanDie() || &victim == this) {
        return;
    }
    OnKill.Raise(*this, victim);
    victim.Die(this);
    // A victim at scale 1.4 gives 0.7, so a killer at 1.2 grows to 1.9 if the level allows it. A
    // victim without a scale-up value adds 0, but ScaleUp still runs and the killer still flashes.
    const float growth =
        victim.ContainScaleUpValue() ? victim.ScaleRatio() * kKillGrowthShare : 0.0f;
    ScaleUp(growth);
}

void Character::Die(Character* killer) {
    if (!canDie_) {
        return;
    }
    // Cleared before any event goes out, so a handler that calls Die again returns at the test
    // above.
    canDie_ = false;
    SetCanKill(false);
    SetCanMove(false);
    isAttacking = false;
    if (engine::CharacterController* capsule = characterController.Get()) {
        capsule->SetEnabled(false);
    }
    // The body is switched off before the poser appears and OnDie is raised, so handlers already
    // see IsAlive as false. The weapon is cleaned up only after they have run.
    SetIsAlive(false);
    DiePoser::SpawnDiePoser(killer, *this);
    OnDie.Raise(*this);
    CleanUpWeapon();
    if (isPlayer_) {
        StopFootStep();
    }
    DestroyIce();
}

// Death without a killer: it does not ask CanDie, raises no OnKill and lets nobody grow. Otherwise
// it follows the order of Die, with its own poser.
void Character::DieLightningStrike() {
    canDie_ = false;
    SetCanKill(false);
    SetCanMove(false);
    isAttacking = false;
    if (engine::Animator* animator = aliveAnimator.Get()) {
        // Freezing or a tongue attack may have left the animator off, so it is switched on before
        // the poser is spawned.
        animator->SetEnabled(true);
    }
    if (engine::CharacterController* capsule = characterController.Get()) {
        capsule->SetEnabled(false);
    }
    if (engine::GameObject* shield = protectionBarrier.Get()) {
        shield->SetActive(false);
    }
    SetIsAlive(false);
    DiePoser::SpawnDiePoserLighting(*this);
    OnDie.Raise(*this);
    CleanUpWeapon();
    if (isPlayer_) {
        StopFootStep();
    }
}

float Character::GrowthLimit() {
    const LevelState* level = CurrentLevel();
    const float m = level != nullptr ? level->maxScaleSize : -1.0f;
    // Only a negative value, or no level at all, selects the default limit. Zero is passed on, and
    // ScaleUp takes it as no limit.
    return m < 0.0f ? kScaleLimitWhenUnbounded : m;
}

void Character::ScaleUp(float ratio) {
    const float m = GrowthLimit();
    float next = scaleRatio_ + ratio;
    if (m > 0.0f) {
        // At scale 3.8 with a limit of 4, a gain of 0.7 ends at 4 and the rest is lost.
        next = std::min(next, m);
    }
    scaleRatio_ = next;
    if (gameObject().activeInHierarchy()) {
        // Kills in quick succession restart the flash, so the earlier routine cannot switch the
        // glow off in the middle of the new one.
        StopRoutine(flash_);
        flash_ = StartRoutine(WhiteFlash());
    }
    if (engine::GameObject* scaleRoot = scaleObject.Get()) {
        engine::Tween::KillTarget(&scaleRoot->transform());
        // scaleRatio_ already holds the final value, so size and speed rules use it at once while
        // the visible body catches up.
        engine::Tween::Scale(scaleRoot->transform(), scaleRatio_, 1.0f)
            .SetEase(engine::Ease::OutBack);
    }
    OnScaleChange.Raise(*this);
}

// The glow is on from 0.05 to 0.15 seconds after the growth starts.
engine::Routine Character::WhiteFlash() {
    co_await engine::WaitForSeconds{0.05f};
    SetEmission(true);
    co_await engine::WaitForSeconds{0.1f};
    SetEmission(false);
}

}  // namespace brakko
