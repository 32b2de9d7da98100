/*
 * Runs a giant whose strikes follow a numbered cycle, driven jointly by its own logic and its
 * animation. Attack sends the current strike number to the animator; events at the hit frames then
 * reach the trigger component, which fires the weapon and the ground effects; leaving the
 * animation state advances the number and swaps the cone data when the kind of strike changes. The
 * strike number, dataRole and the isAttacking flag are the state these steps share. SetRole has to
 * run before it can strike, since it creates the weapon.
 */
#include "game/characters/cyclops.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/physics.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween.h"
#include "game/arena/level_state.h"
#include "game/arena/run_state.h"
#include "game/characters/cyclops_mover.h"
#include "game/characters/dragon_boss.h"
#include "game/common/effect_pool.h"
#include "game/progression/player_data_manager.h"
#include "game/vocabulary/enums.h"
#include "game/weapons/cone_fov_data.h"
#include "game/weapons/cone_fov_weapon.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>

namespace brakko {

int32_t Cyclops::AttackValueHash() {
    static const int32_t h = engine::Animator::StringToHash("AttackValue");
    return h;
}

float Cyclops::AttackSpeedFor(int32_t displayLevel) {
    // Integer division makes the speed rise in steps: level 24 gives 1.0, level 60 gives two steps
    // and 1.4, and from level 250 the cap holds it at 3.0. Negative levels count as 0.
    const int32_t steps = std::max(displayLevel, 0) / kDisplayLevelsPerStep;
    return 1.0f + std::min(kMaxExtraSpeed, kSpeedPerStep * float(steps));
}

void Cyclops::Awake() {
    PlayerWithHealth::Awake();
    RunState* run = RunState::Current();
    PlayerDataManager* data = run != nullptr ? run->GetPlayerDataManager() : nullptr;
    if (data != nullptr && !randomTextures.empty()) {
        textureIndex_ = data->GetCyclopsTextureIndex();
        // A negative index turns into a huge unsigned value, so this one comparison rejects both
        // ends of the range and the body keeps its own texture.
        if (size_t(textureIndex_) < randomTextures.size()) {
            ApplyBossTexture(bodyRenderers, randomTextures[size_t(textureIndex_)]);
        }
    }
    // Without a run state, level 1 is assumed, which gives normal speed. The same factor drives
    // animation speed and audio pitch, so the sounds quicken along with the strikes.
    const float speed = AttackSpeedFor(run != nullptr ? run->GetDataLevel().displayLevel : 1);
    if (engine::Animator* a = AliveAnimator()) {
        a->SetFloat(Character::AtkSpeedAnimatorHashed(), speed);
    }
    if (engine::AudioSource* source = audioSource.Get()) {
        source->SetPitch(speed);
    }
    SetContainScaleUpValue(false);
    SetCanDie(true);
    SetCurrentHealth(maxHealth);
    currentAttackIndex = FirstAttackIndex;
    if (engine::GameObject* trail = attackTrailFx.Get()) {
        trail->SetActive(false);
    }
}

void Cyclops::SetRole(Role newRole) {
    PlayerWithHealth::SetRole(newRole);
    // Done after the base set-up so that this mover and weapon are the ones that remain. The
    // weapon must be in place before ApplyStrike, which renews it.
    mover = std::make_unique<CyclopsMover>(*this);
    SetCanMove(true);
    SetWeapon(std::make_unique<ConeFOVWeapon>(*this));
    ApplyStrike(IsSpecialStrike());
}

void Cyclops::DoRoleAction() {
    RunState* run = RunState::Current();
    LevelState* level = run != nullptr ? run->CurrentLevelState() : nullptr;
    Character* player = level != nullptr ? level->Player() : nullptr;
    const auto* cone = dynamic_cast<const ConeFOVData*>(dataRole);
    glm::vec3 toPlayer(0.0f);
    float distance = 0.0f;
    if (player != nullptr) {
        toPlayer = player->transform().position() - transform().position();
        toPlayer.y = 0.0f;
        distance = glm::length(toPlayer);
    }
    // The sign test matters early in a run: at 0.5 s an unhit giant would otherwise compute 0.5 -
    // (-1) = 1.5 s, under the 2 s limit, and count as just hit.
    const bool angry = lastHitTime_ >= 0.0f && engine::Time::time() - lastHitTime_ < kTurnSeconds;
    // Turning on the spot is for a living player near enough but outside the cone: with a view
    // distance of 5 m, up to 8 m away. As soon as the player is in range this turns false and the
    // normal role action resumes. The tiny minimum distance protects the division below, and a
    // non-null cone also guarantees that dataRole can be read.
    const bool turn = angry && !IsPlayer() && IsAlive() && CanMove() && !isAttacking && weapon &&
                      cone != nullptr && player != nullptr && player->IsAlive() &&
                      distance > 1e-3f && distance <= cone->ViewDistance() + kTurnMargin &&
                      !weapon->IsInRange(player->transform().position(), player->Size());
    engine::NavMeshAgent* agent = navMeshAgent.Get();
    if (agent != nullptr) {
        // The agent faces where it walks; while the giant turns on the spot it does not.
        agent->updateRotation = !turn;
    }
    if (!turn) {
        PlayerWithHealth::DoRoleAction();
        return;
    }
    // The base role action is skipped on a turning frame, so the weapon is updated from here.
    weapon->OnUpdate();
    if (agent != nullptr && agent->isOnNavMesh()) {
        // Its own position as the destination keeps the agent from walking on along its old path
        // during the turn.
        agent->SetDestination(transform().position());
    }
    const float speed =
        dataRole->TurningSpeed() > 0.0f ? dataRole->TurningSpeed() : kDefaultTurnSpeed;
    const glm::quat now = transform().rotation();
    // The wanted rotation is found by facing the player for a moment and reading the result back;
    // SetRotation below then replaces it with the limited step. The direction has no height, so
    // the giant stays upright.
    transform().SetForward(toPlayer / distance);
    const glm::quat want = transform().rotation();
    const float angle = glm::degrees(glm::angle(glm::inverse(now) * want));
    const float step = speed * engine::Time::deltaTime();
    // At 180 degrees per second and a 1/60 s frame the step is 3 degrees, so with 90 left it
    // covers 1/30 of the way. Snapping when the rest fits in one step avoids overshoot and a
    // division by a zero angle.
    transform().SetRotation(angle <= step ? want : glm::slerp(now, want, step / angle));
}

void Cyclops::ApplyStrike(bool special) {
    RoleData* data = special ? specialAttackData : normalAttackData;
    // Missing data leaves the previous role data in force. The swap comes before the weapon's
    // renewal, so that it runs with the new strike's data.
    if (data != nullptr) {
        dataRole = data;
    }
    if (weapon) {
        weapon->Renew();
        weapon->OnUpdate();
    }
    if (engine::GameObject* fov = fovMeshFilter.Get()) {
        engine::Tween::PunchScale(fov->transform(), glm::vec3(1.0f, 0.0f, 0.3f), kPunchSeconds, 5,
                                  1.0f);
    }
}

bool Cyclops::CanNotAttack() {
    if (!IsPlayer()) {
        RunState* run = RunState::Current();
        // The level's switch holds back only giants not played by the player; with no level there
        // is nothing to hold them back.
        LevelState* level = run != nullptr ? run->CurrentLevelState() : nullptr;
        if (level != nullptr && !level->canAIAttack) {
            return true;
        }
    }
    if (!CanKill()) {
        return true;
    }
    return !weapon || !weapon->CanAttack();
}

void Cyclops::Attack() {
    if (CanNotAttack()) {
        return;
    }
    // Strike 4 maps to clip 0 and strike 7 to clip 3. A strike beyond the list is silent but still
    // goes ahead.
    const int32_t clip = currentAttackIndex - FirstAttackIndex;
    if (clip >= 0 && size_t(clip) < attackClips.size()) {
        lastClip_ = clip;
        if (SoundManager* sound = SoundManager::Instance(); sound != nullptr && audioSource) {
            sound->PlayFxSound(attackClips[size_t(clip)], *audioSource);
        }
    }
    if (IsSpecialStrike()) {
        if (engine::GameObject* trail = attackTrailFx.Get()) {
            trail->SetActive(true);
        }
    }
    if (engine::Animator* a = AliveAnimator()) {
        // Written before the base attack, so the animator already holds the strike number when the
        // attack starts.
        a->SetInteger(AttackValueHash(), currentAttackIndex);
    }
    PlayerWithHealth::Attack();
}

void Cyclops::OnAttackAnimationEnd() {
    isAttacking = false;
    // With the special index at 7, ending 4 or 5 changes only the number, ending 6 readies the
    // special cone, and ending 7 gives 8, which wraps to 4 with the normal cone.
    ++currentAttackIndex;
    if (currentAttackIndex == specialAttackIndex) {
        ApplyStrike(true);
    } else if (currentAttackIndex > specialAttackIndex) {
        currentAttackIndex = FirstAttackIndex;
        ApplyStrike(false);
    }
}

void Cyclops::Die(Character* killer) {
    // Only a hit that can count starts the period in which DoRoleAction turns towards the player.
    if (CanDie()) {
        lastHitTime_ = engine::Time::time();
    }
    PlayerWithHealth::Die(killer);
    // The base call may only use up health; the death sound and effect wait for the hit that
    // really ends its life.
    if (IsAlive()) {
        return;
    }
    if (SoundManager* sound = SoundManager::Instance(); sound != nullptr && audioSource) {
        sound->PlayFxSound(SoundManager::Boss::cyclops_die, *audioSource);
    }
    if (engine::ParticleSystem* fx = dieFX.Get()) {
        // Released from the body so that the effect no longer depends on what happens to it.
        fx->transform().SetParent(nullptr, true);
        fx->Play();
    }
}

// Deliberately empty, so growth requests of any ratio leave the size unchanged.
void Cyclops::ScaleUp(float /*ratio*/) {}

// --- CyclopsAnimTrigger ---

void CyclopsAnimTrigger::Awake() {
    if (engine::ParticleSystem* fx = specialAttackFx.Get()) {
        // Detached so that the stomp effect stays where it was played while the giant moves on;
        // OnAttackFrame places it anew each time.
        fx->transform().SetParent(nullptr, true);
    }
}

void CyclopsAnimTrigger::OnAnimationEvent(std::string_view function) {
    static constexpr std::string_view kPrefix = "OnAttackFrame";
    // substr shortens to what is there, so names shorter than the prefix simply fail to match.
    if (function.substr(0, kPrefix.size()) != kPrefix) {
        return;
    }
    const std::string_view rest = function.substr(kPrefix.size());
    // Only the first character after the prefix counts: "OnAttackFrame2" gives 2, and the bare
    // name gives 0.
    OnAttackFrame(rest.empty() ? 0 : rest.front() - '0');
}

void CyclopsAnimTrigger::OnAttackFrame(int x) {
    Cyclops* c = cyclops.Get();
    if (c == nullptr) {
        return;
    }
    // The weapon handles the hit frame first, while the current strike's data is still in force;
    // the stomp case below replaces that data.
    if (Weapon* weapon = c->GetWeapon()) {
        weapon->OnAttackFrame();
    }
    // Stays set until the animation state is left, where OnAttackAnimationEnd clears it.
    c->SetIsAttacking(true);
    if (x == 0) {
        GroundImpact();
        return;
    }
    if (x == 2) {
        if (engine::GameObject* trail = attackTrailFx.Get()) {
            trail->SetActive(false);
        }
        GroundImpact();
        return;
    }
    if (engine::ParticleSystem* fx = specialAttackFx.Get()) {
        fx->transform().SetPosition(c->transform().position());
        fx->Play();
    }
    c->ApplyStrike(false);
}

void CyclopsAnimTrigger::GroundImpact() {
    Cyclops* c = cyclops.Get();
    if (c == nullptr) {
        return;
    }
    float reach = 3.0f;
    if (const auto* cone = dynamic_cast<const ConeFOVData*>(c->DataRole())) {
        // A view distance of 5 m puts the impact 3 m ahead; the fixed 3 m above serves role data
        // that is not a cone.
        reach = cone->ViewDistance() * kImpactReach;
    }
    // Starting 4 m up lets the ray find ground somewhat higher than the giant's feet; its 100 m
    // length then reaches 96 m below them.
    const glm::vec3 from = c->transform().position() + c->transform().forward() * reach +
                           glm::vec3(0.0f, kRayRise, 0.0f);
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(from, glm::vec3(0.0f, -1.0f, 0.0f), &hit, kRayLength,
                                  engine::physics::LayerBit(int(Layer::Default)))) {
        engine::LogWarning("oh no");
        return;
    }
    // Reached only when the ray hit something on the Default layer, so misses are not counted.
    ++impacts_;
    const glm::quat turn = glm::angleAxis(glm::radians(1.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    if (engine::GameObject* fx = EffectPool::Spawn(hitFx, hit.point, turn)) {
        if (auto* particles = fx->GetComponentInChildren<engine::ParticleSystem>()) {
            particles->Play();
        }
    }
}

// --- OnStateExitCallback ---

void OnStateExitCallback::OnStateExit(engine::Animator& animator,
                                      const engine::AnimatorStateInfo& /*state*/, int /*layer*/) {
    // Looked up again whenever the reference is empty, then kept, so later exits skip the search
    // through the parents.
    if (cyclops.Get() == nullptr) {
        cyclops = animator.GetComponentInParent<Cyclops>();
    }
    if (Cyclops* c = cyclops.Get()) {
        c->OnAttackAnimationEnd();
    }
}

}  // namespace brakko
