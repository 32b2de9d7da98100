// Character: every actor of a match (the player, the bots, the NPC bodies, the bosses), a
// component on a character scene object. It holds the role and its data, the weapon, the mover,
// the collected resources, the scale and speed, and the flags deciding whether it may move,
// kill and die. Kill is the single entry point of every kill; Die refuses while CanDie is false.
// Characters are pooled: taken, placed, Renew'ed, given a role, and returned at level end.
// Alive exactly while aliveCharacter is active. Fields marked "scene" are wired on the template.
#pragma once

#include "engine/core/event.h"
#include "engine/core/time.h"
#include "engine/scene/component.h"
#include "game/common/transform_storage.h"
#include "game/vocabulary/enums.h"
#include "game/weapons/weapon_bearer.h"

#include <memory>

namespace engine {
class Animator;
class AudioSource;
class CharacterController;
class NavMeshAgent;
class Template;
}  // namespace engine

namespace brakko {

class Collector;
class RunState;
class IMovable;
class PerspectiveCamera;
class PetController;
class PlayerDataManager;
class RoleData;
class SkinChanger;
class TongueStretcher;
class Weapon;

class Character : public engine::Component, public WeaponBearer {
public:
    static constexpr float kDefaultSpeed = 10.0f;            // metres per second, no role data
    static constexpr float kScaleLimitWhenUnbounded = 7.0f;  // when a level gives a bound < 0
    static constexpr float kKillGrowthShare = 0.5f;          // victim scale share a killer gains
    static constexpr float kAgentSnapDistance = 100.0f;      // metres, when enabled off the mesh
    static constexpr int kBotPetChanceAbove = 60;            // a draw 0..99 above this gets a pet

    Character();
    ~Character() override;

    // --- Scene values ---
    engine::Ref<engine::Animator> aliveAnimator;
    engine::Ref<engine::GameObject> aliveCharacter;
    engine::Ref<PerspectiveCamera> perspectiveCamera;
    engine::Ref<engine::GameObject> aliveMovingPart;
    engine::Ref<engine::CharacterController> characterController;
    engine::Ref<engine::GameObject> scaleObject;
    engine::Ref<TongueStretcher> tongueStretcher;
    engine::Ref<engine::GameObject> protectionBarrier;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<SkinChanger> skinCharater;
    // Holder of the drawn attack area; shown exactly while the character may kill.
    engine::Ref<engine::GameObject> fovMeshFilter;
    engine::Ref<engine::GameObject> overSpeedFX;
    engine::Template* smokeMovementFX = nullptr;

    // --- Events ---
    static engine::Event<Character&> OnDie;
    // (killer, victim), raised by every accepted kill before the victim dies.
    static engine::Event<Character&, Character&> OnKill;
    engine::Event<Character&> OnScaleChange;
    engine::Event<> OnRenew;
    static int32_t AtkSpeedAnimatorHashed();

    // --- Properties ---
    bool IsAlive() const;
    void SetIsAlive(bool alive);
    Role GetRole() const { return role; }
    RoleData* DataRole() const { return dataRole; }
    Weapon* GetWeapon() const { return weapon.get(); }
    IMovable* Mover() const { return mover.get(); }
    Collector& GetCollector();
    PerspectiveCamera* GetPerspectiveCamera() const;
    engine::Animator* AliveAnimator() const;
    engine::Animator* CharacterAnimator() const { return AliveAnimator(); }
    engine::GameObject* AliveMovingPart() const { return aliveMovingPart.Get(); }
    engine::CharacterController* GetCharacterController() const;
    engine::GameObject* ScaleObject() const { return scaleObject.Get(); }
    SkinChanger* SkinCharater() const;
    engine::Template* SmokeMovementFX() const { return smokeMovementFX; }
    PetController* GetPetController() const;
    engine::GameObject* ObjIce() const { return objIce.Get(); }
    // The agent, added with the game's steering values when missing.
    engine::NavMeshAgent* NavMeshAgent();
    bool IsAttacking() const { return isAttacking; }
    void SetIsAttacking(bool attacking) override {
        if (attacking && !isAttacking) {
            attackStartedAt_ = engine::Time::timeAsDouble();
        }
        isAttacking = attacking;
    }
    bool CanMove() const { return canMove; }
    void SetCanMove(bool value);
    bool CanKill() const { return canKill; }
    void SetCanKill(bool value);
    float ScaleRatio() const override { return scaleRatio_; }
    bool ContainScaleUpValue() const { return containScaleUpValue_; }
    void SetContainScaleUpValue(bool value) { containScaleUpValue_ = value; }
    bool IsPlayer() const override { return isPlayer_; }
    void SetIsPlayer(bool value) { isPlayer_ = value; }
    float Speed() const { return speed_; }
    bool CanMoveWhileAttack() const { return canMoveWhileAttack_; }
    void SetCanMoveWhileAttack(bool value) { canMoveWhileAttack_ = value; }
    // False while CanDie is set false or a protection (ProtectUntil) still runs.
    bool CanDie() const { return canDie_ && engine::Time::time() >= protectedUntil_; }
    void SetCanDie(bool value) { canDie_ = value; }
    // Not killable until game time `gameSeconds`, whatever sets CanDie meanwhile (a phase
    // change entering play, a stealth box rising): a bought protection lasts its full time.
    // Renew ends it.
    void ProtectUntil(float gameSeconds) { protectedUntil_ = gameSeconds; }
    float ProtectedUntil() const { return protectedUntil_; }
    float HearingRadius() const;
    // Capsule radius × ScaleRatio, metres.
    float Size() const override;
    // The weapon model the appearance holds, or null.
    WeaponUser* HeldWeaponModel() const override;
    // The template the held weapon model was made from, or null.
    engine::Template* HeldWeaponTemplate() const;
    bool IsOutsider() const;
    // What an appearance reads of the running game: the saved player data, the role table
    // entry `index` (null past its end), and the weapon index offered with the player's role
    // (-1 while a level loads or none was offered).
    static PlayerDataManager* PlayerData();
    static RoleData* RoleTableEntry(size_t index);
    static int32_t OfferedWeaponIndex();

    // --- Life cycle and set-up ---
    virtual void Revive();
    virtual void Renew(bool isResetCollector);
    virtual void SetPerspective(Perspective perspective);
    virtual void OnLevelEnd(LevelResult result);
    virtual void SetRole(Role role);
    void SetWeapon();
    void SetWeapon(std::unique_ptr<Weapon> newWeapon);
    void SetPosition(const glm::vec3& position);
    void SetScale(float scale);
    void BeginReTransform();
    void EndReTransform();
    // Freezes for `duration` game seconds (<= 0: until renewed), or until renewed, killed or
    // disabled, whichever comes first.
    void StartFreezee(float duration);
    // -1: no pet.
    void InitPet(int32_t id);
    void SetAtkSpeed();
    // Equipping a hat, skin or pet dresses this player at once.
    void InstallLookRefresh();

    // --- Per frame and combat ---
    virtual void DoRoleAction();
    void Move();
    void UpdateSpeed();
    virtual void Attack();
    virtual bool CanNotAttack();
    void Kill(Character& victim);
    virtual void Die(Character* killer);
    void DieLightningStrike();
    virtual void ScaleUp(float ratio);
    // Accepted strikes of the player since start-up, and how many of them sounded a clip.
    struct StrikeTally {
        int64_t strikes = 0;
        int64_t voiced = 0;
    };
    static const StrikeTally& PlayerStrikes() { return playerStrikes_; }
    // The frame from which a bot runs its next role action.
    int64_t NextUpdateFrame() const { return nextUpdateFrame; }

    // --- Hooks ---
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // The body mesh's first material: "_EMISSION" on or off (the white flash).
    void SetEmission(bool on);
    void RestoreAnimatorHierarchy();
    // The held weapon model's attack sound on this character's source; true when a clip sounds.
    bool PlayWeaponAttackSound();
    // Counts an accepted strike of the player.
    void NoteStrike(bool voiced);
    void CleanUpWeapon();
    void StopFootStep();
    void DestroyIce();
    // The level's scale bound for growth: its maxScaleSize, or 7 when that is negative.
    static float GrowthLimit();

    Role role = Role::Imposter;
    engine::Ref<PetController> petController;
    TransformStorage transformStorage;
    std::unique_ptr<Collector> collector;
    std::unique_ptr<Weapon> weapon;
    std::unique_ptr<IMovable> mover;
    RoleData* dataRole = nullptr;
    bool isAttacking = false;
    bool canMove = false;
    bool canKill = true;
    engine::Ref<engine::NavMeshAgent> navMeshAgent;
    engine::Ref<engine::GameObject> objIce;
    int64_t nextUpdateFrame = 0;

private:
    engine::Routine WhiteFlash();
    engine::Routine ThawAfter(float seconds);

    float scaleRatio_ = 1.0f;
    bool containScaleUpValue_ = true;
    bool isPlayer_ = false;
    float speed_ = 0.0f;
    bool canMoveWhileAttack_ = false;
    bool canDie_ = true;
    float protectedUntil_ = -1.0f;  // game seconds
    double attackStartedAt_ = 0.0;  // game seconds
    static StrikeTally playerStrikes_;
    engine::RoutineHandle flash_;
    engine::RoutineHandle thaw_;
    engine::EventToken levelEndToken_;
    engine::Ref<RunState> levelEndSource_;
};

}  // namespace brakko
