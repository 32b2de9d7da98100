// Cyclops: the mini-boss, a one-eyed giant that takes maxHealth hits. It patrols, chases the
// player within 30 m and strikes in a cycle of four: strikes 4, 5 and 6 use the normal cone,
// strike 7 (specialAttackIndex) the special one with its trail. A strike ends when its animation
// state is left (OnStateExitCallback), which moves the cycle on. It hits harder and faster from
// display level 25 on, and never grows.
#pragma once

#include "engine/anim/animation_event_receiver.h"
#include "engine/anim/state_machine_behaviour.h"
#include "game/characters/player_with_health.h"
#include "game/sound/sound_manager.h"

#include <string>
#include <vector>

namespace engine {
class MeshRenderer;
class ParticleSystem;
}  // namespace engine

namespace brakko {

class Cyclops : public PlayerWithHealth {
public:
    static constexpr int32_t FirstAttackIndex = 4;
    static constexpr int32_t kDisplayLevelsPerStep = 25;
    static constexpr float kSpeedPerStep = 0.2f;
    static constexpr float kMaxExtraSpeed = 2.0f;
    static constexpr float kPunchSeconds = 0.5f;
    // For a while after a hit, a player within this many metres past its reach but outside its
    // cone makes it stop and turn round, at its role's turning speed.
    static constexpr float kTurnMargin = 3.0f;
    static constexpr float kTurnSeconds = 2.0f;
    static constexpr float kDefaultTurnSpeed = 180.0f;  // degrees per second

    // --- Scene values ---
    int32_t specialAttackIndex = 7;
    // One per strike of the cycle, from FirstAttackIndex on.
    std::vector<SoundManager::Boss> attackClips{
        SoundManager::Boss::cyclops_attack_1, SoundManager::Boss::cyclops_attack_2,
        SoundManager::Boss::cyclops_attack_1, SoundManager::Boss::cyclops_attack_3};
    engine::Ref<engine::ParticleSystem> dieFX;
    engine::Ref<engine::GameObject> attackTrailFx;
    RoleData* normalAttackData = nullptr;
    RoleData* specialAttackData = nullptr;
    std::vector<std::string> randomTextures;  // PNG paths in the content folder, five
    std::vector<engine::Ref<engine::MeshRenderer>> bodyRenderers;

    static int32_t AttackValueHash();
    // 1 plus 0.2 per 25 displayed levels, at most 3.
    static float AttackSpeedFor(int32_t displayLevel);

    int32_t CurrentAttackIndex() const { return currentAttackIndex; }
    int32_t TextureIndex() const { return textureIndex_; }
    // The clip index the last strike played; -1 before the first.
    int32_t LastClipIndex() const { return lastClip_; }
    bool IsSpecialStrike() const { return currentAttackIndex == specialAttackIndex; }

    // The role's set-up, then the cyclops's own mover, cone weapon and current strike.
    void SetRole(Role role) override;
    // The role action, or the turn towards a player close behind or beside it.
    void DoRoleAction() override;
    void Die(Character* killer) override;
    bool CanNotAttack() override;
    void Attack() override;
    void ScaleUp(float ratio) override;
    // The animation of a strike was left: the next strike of the cycle is readied.
    void OnAttackAnimationEnd();
    // A strike's data: the role data, the weapon renewed and drawn at once, the cone punched.
    void ApplyStrike(bool special);

    void Awake() override;

private:
    int32_t currentAttackIndex = FirstAttackIndex;
    int32_t textureIndex_ = -1;
    int32_t lastClip_ = -1;
    float lastHitTime_ = -1.0f;  // game seconds; -1: not hit yet
};

// On the cyclops's animated model: the strike animations call OnAttackFrame(x) at their hit
// frames (events "OnAttackFrame0", "OnAttackFrame1", "OnAttackFrame2"): 0 a ground impact, 2 the
// special strike's impact (its trail goes), any other a stomp that readies the normal cone.
class CyclopsAnimTrigger : public engine::Component, public engine::AnimationEventReceiver {
public:
    static constexpr float kRayRise = 4.0f;      // metres above the hit point
    static constexpr float kRayLength = 100.0f;  // metres down
    static constexpr float kImpactReach = 0.6f;  // share of the cone's reach in front

    engine::Ref<engine::Animator> animator;
    engine::Ref<Cyclops> cyclops;
    engine::Template* hitFx = nullptr;
    engine::Ref<engine::ParticleSystem> specialAttackFx;
    engine::Ref<engine::GameObject> attackTrailFx;

    void OnAttackFrame(int x);
    void OnAnimationEvent(std::string_view function) override;
    // Ground impacts that found the ground, and those that found nothing.
    int32_t Impacts() const { return impacts_; }

    void Awake() override;

private:
    void GroundImpact();
    int32_t impacts_ = 0;
};

// On the cyclops's strike states: leaving one ends the strike (the cyclops is found among the
// animator's parents on first use).
class OnStateExitCallback : public engine::StateMachineBehaviour {
public:
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                     int layer) override;

private:
    engine::Ref<Cyclops> cyclops;
};

}  // namespace brakko
