/*
 * Runs the dragon boss's health, its two attacks and its defeat. Animation events reach
 * DragonAttackTrigger, which forwards them to Attack or Attack2; both refuse to start while
 * isAttacking or defeated_ is set. Each attack raises isAttacking and clears it when its delayed
 * part ends, in LandFireBall or FullForceKills, so every path through them has to reach that
 * point. Both apply their effect timeAttack_ times, a number fixed in Awake from the displayed
 * level. Hits arrive through Die, which takes one health at a time and marks the boss defeated at
 * zero.
 */
#include "game/characters/dragon_boss.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/content/asset_database.h"
#include "engine/content/content_path.h"
#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/texture.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "game/arena/level_state.h"
#include "game/arena/run_state.h"
#include "game/characters/field_of_view.h"
#include "game/common/cooldown_sprite.h"
#include "game/common/effect_pool.h"
#include "game/sound/sound_manager.h"
#include "game/weapons/cone_fov_data.h"
#include "game/weapons/cone_fov_weapon.h"

#include <glm/geometric.hpp>

namespace brakko {

// The hash is computed on the first call and kept in a static, as in the two functions below.
int32_t DragonBoss::Attack1Hash() {
    static const int32_t h = engine::Animator::StringToHash("Attack1");
    return h;
}
int32_t DragonBoss::FlyHash() {
    static const int32_t h = engine::Animator::StringToHash("Fly");
    return h;
}
int32_t DragonBoss::Attack2Hash() {
    static const int32_t h = engine::Animator::StringToHash("Attack2");
    return h;
}

int32_t DragonBoss::TimeAttackFor(int32_t displayLevel) {
    // Integer division gives the steps: levels 0 to 24 give 1, level 25 gives 2 and level 60 gives
    // 3. Negative levels are raised to 0, so the result is at least 1.
    return std::max(displayLevel, 0) / kDisplayLevelsPerAttack + 1;
}

void DragonBoss::Awake() {
    Character::Awake();
    SetCurrentHealth(maxHealth);
    SetContainScaleUpValue(false);
    RunState* run = RunState::Current();
    // With no run in progress level 1 is assumed, which makes each attack count once.
    timeAttack_ = TimeAttackFor(run != nullptr ? run->GetDataLevel().displayLevel : 1);
}

void DragonBoss::SetCurrentHealth(int32_t health) {
    currentHealth_ = health;
    if (CooldownSprite* bar = healthBar.Get()) {
        // The fill is a fraction, so 3 of 5 health shows 0.6. A maximum of zero or less shows an
        // empty bar instead of dividing by it.
        bar->SetValue(maxHealth > 0 ? float(currentHealth_) / float(maxHealth) : 0.0f);
    }
}

void DragonBoss::DoRoleAction() {
    if (IsAlive() && weapon) {
        weapon->OnUpdate();
    }
}

void DragonBoss::Update() {
    engine::AudioSource* wings = wingSound.Get();
    if (SoundManager* sound = SoundManager::Instance(); wings != nullptr && sound != nullptr) {
        // Set on each update, so a change of the effects volume is heard while the wings are
        // already sounding.
        wings->SetVolume(sound->effectsVolume);
        if (IsAlive() && !defeated_) {
            sound->PlayDragonWings(*wings);
        } else if (wings->isPlaying()) {
            wings->Stop();
        }
    }
}

void DragonBoss::Attack() {
    if (isAttacking || defeated_) {
        return;
    }
    SetIsAttacking(true);
    ThrowFireBall();
}

void DragonBoss::ThrowFireBall() {
    engine::GameObject* from = attackPosition.Get();
    const glm::vec3 start = from != nullptr ? from->transform().position() : transform().position();
    engine::GameObject* ball = EffectPool::Spawn(NormalAttack, start, transform().rotation());
    if (ball != nullptr) {
        // Puts the pooled ball into the dragon's own scene, so it belongs with the dragon rather
        // than wherever the pool created it.
        if (engine::Scene* scene = gameObject().scene()) {
            engine::World::Current().MoveGameObjectToScene(ball, scene);
        }
    }
    if (SoundManager* sound = SoundManager::Instance(); sound != nullptr && audioSource) {
        sound->PlayFxSound(SoundManager::Boss::dragon_attack_1, *audioSource);
    }
    // Without cone data the reach stays 0 and the target is the base point itself. With a cone of
    // 12 m the ball flies to a point 8 m ahead of the base.
    float reach = 0.0f;
    if (const auto* cone = dynamic_cast<const ConeFOVData*>(dataRole)) {
        reach = cone->ViewDistance();
    }
    engine::GameObject* fov = fovMeshFilter.Get();
    const glm::vec3 base = fov != nullptr ? fov->transform().position() : transform().position();
    const glm::vec3 target = base + transform().forward() * (reach * kFireBallReach);
    // Without a ball there is no flight to wait for, so the landing happens at once; otherwise
    // isAttacking would stay set and block further attacks.
    if (ball == nullptr) {
        LandFireBall(nullptr, target);
        return;
    }
    ball->transform().SetForward(target - start);
    // The flight lasts half a second, in which either object may go away. The callback therefore
    // holds Refs and looks them up on arrival.
    engine::Ref<DragonBoss> self(this);
    engine::Ref<engine::GameObject> ballRef(ball);
    engine::Tween::Move(ball->transform(), target, kFireBallSeconds)
        .SetLink(&gameObject())
        .OnComplete([self, ballRef, target] {
            if (DragonBoss* d = self.Get()) {
                d->LandFireBall(ballRef.Get(), target);
            }
        });
}

// Ends the fire ball attack, with or without a ball. The target point only places the hit effect;
// the hits themselves come from the weapon's attack frame.
void DragonBoss::LandFireBall(engine::GameObject* ball, glm::vec3 target) {
    if (ball != nullptr) {
        // The particles are stopped before the ball goes back to the pool, where it waits to be
        // used again.
        if (auto* fx = ball->GetComponentInChildren<engine::ParticleSystem>()) {
            fx->Stop();
        }
        EffectPool::Return(*ball);
    }
    if (weapon) {
        for (int32_t i = 0; i < timeAttack_; ++i) {
            weapon->OnAttackFrame();
        }
    }
    SetIsAttacking(false);
    EffectPool::Spawn(HitFX, target + glm::vec3(0.0f, kHitFxRise, 0.0f), glm::quat(1, 0, 0, 0));
}

void DragonBoss::Attack2() {
    if (isAttacking || defeated_) {
        return;
    }
    SetIsAttacking(true);
    if (engine::ParticleSystem* flames = FlameThrower.Get()) {
        flames->Play();
    }
    OnFullForceAttack.Raise();
    if (SoundManager* sound = SoundManager::Instance(); sound != nullptr && audioSource) {
        sound->PlayFxSound(SoundManager::Boss::dragon_attack_2, *audioSource);
    }
    // The flames and the event start now, while the kills follow from the routine after its delay.
    StartRoutine(FullForceKills());
}

engine::Routine DragonBoss::FullForceKills() {
    // Real seconds, so a slowed or stopped time scale does not stretch the delay. The player is
    // looked up after the wait, so it is the one present when the blast lands.
    co_await engine::WaitForSecondsRealtime{kFullForceDelay};
    RunState* run = RunState::Current();
    LevelState* level = run != nullptr ? run->CurrentLevelState() : nullptr;
    Character* player = level != nullptr ? level->Player() : nullptr;
    // With no player the loop is skipped, but the lines after it still end the attack and stop the
    // flames.
    for (int32_t i = 0; player != nullptr && i < timeAttack_; ++i) {
        Kill(*player);
    }
    SetIsAttacking(false);
    if (engine::ParticleSystem* flames = FlameThrower.Get()) {
        flames->Stop();
    }
}

void DragonBoss::Die(Character* /*killer*/) {
    // A hit on a dead, protected or defeated dragon has no effect at all: no blood, no event and
    // no health lost.
    if (!IsAlive() || !CanDie() || defeated_) {
        return;
    }
    if (engine::ParticleSystem* blood = FXBlood.Get()) {
        blood->Play();
    }
    // Raised before the health is lowered, so a listener that reads CurrentHealth sees the value
    // from before this hit. With 5 health, the fifth hit is the one that goes on to the defeat.
    OnGetHit.Raise();
    SetCurrentHealth(currentHealth_ - 1);
    if (currentHealth_ > 0) {
        return;
    }
    defeated_ = true;
    const glm::vec3 here = transform().position();
    if (engine::GameObject* fov = fovMeshFilter.Get()) {
        // The direction to the cone is flattened, so the slide keeps the dragon's height. The
        // length test avoids normalising a zero vector when the cone sits directly above or below.
        glm::vec3 away = fov->transform().position() - here;
        away.y = 0.0f;
        if (glm::dot(away, away) > 1e-6f) {
            transform().SetPosition(here + glm::normalize(away) * kDefeatSlide);
        }
    }
    if (engine::ParticleSystem* fx = DieFX.Get()) {
        // Detached from the dragon before playing, so hiding or removing the dragon does not take
        // the effect with it.
        fx->transform().SetParent(nullptr, true);
        fx->Play();
    }
    if (SoundManager* sound = SoundManager::Instance(); sound != nullptr && audioSource) {
        sound->PlayFxSound(SoundManager::Boss::dragon_die, *audioSource);
    }
    if (CooldownSprite* bar = healthBar.Get()) {
        bar->gameObject().SetActive(false);
    }
    SetCanDie(false);
    SetCanKill(false);
    isAttacking = false;
    SetIsAlive(false);
}

void DragonBoss::ScaleUp(float /*ratio*/) {}

bool ApplyBossTexture(const std::vector<engine::Ref<engine::MeshRenderer>>& renderers,
                      const std::string& path) {
    std::string normalised;
    std::string error;
    engine::AssetDatabase* db = engine::AssetDatabase::Current();
    // The path is normalised before it is joined to the content root. A failure can also be a
    // missing database, in which case error is empty and the log says "no content".
    if (!engine::NormaliseContentPath(path, normalised, error) || db == nullptr) {
        engine::LogError("boss texture '" + path + "': " + (error.empty() ? "no content" : error) +
                         "; the body keeps its colours");
        return false;
    }
    std::shared_ptr<engine::Texture> texture =
        engine::Texture::LoadPng((db->contentRoot() / normalised).string());
    if (!texture) {
        engine::LogError("boss texture '" + path +
                         "' could not be read; the body keeps its colours");
        return false;
    }
    for (const engine::Ref<engine::MeshRenderer>& ref : renderers) {
        if (engine::MeshRenderer* r = ref.Get()) {
            if (engine::Material* m = r->material()) {
                // White leaves the texture's own colours untinted. All renderers share the one
                // loaded texture, and missing renderers or materials are skipped without changing
                // the result.
                m->SetColor("_Color", glm::vec4(1.0f));
                m->SetTexture("_MainTex", texture);
            }
        }
    }
    return true;
}

void DragonAttackTrigger::Attack() {
    if (DragonBoss* d = dragonBoss.Get()) {
        d->Attack();
    }
}

void DragonAttackTrigger::Attack2() {
    if (DragonBoss* d = dragonBoss.Get()) {
        d->Attack2();
    }
}

// Event names other than these two are ignored, and a trigger without a dragon does nothing.
void DragonAttackTrigger::OnAnimationEvent(std::string_view function) {
    if (function == "Attack") {
        Attack();
    } else if (function == "Attack2") {
        Attack2();
    }
}

}  // namespace brakko
