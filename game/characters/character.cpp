/*
 * Sets a character up, takes it down and holds its state outside combat. Awake and Start gather
 * the references and subscribe to the level end. Renew then resets a pooled character for a match,
 * SetRole builds its mover and weapon, and Revive brings a dead one back without undoing its
 * growth. SetCanMove and SetCanKill are the shared switches that freezing, transforming, renewing
 * and reviving turn off and on, and they keep the nav agent and the drawn attack area in step.
 * Most scene references may be null and are tested before use.
 */
#include "game/characters/character.h"

#include "engine/anim/animator.h"
#include "engine/content/asset_database.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_system.h"
#include "engine/physics/character_controller.h"
#include "engine/tween/tween.h"
#include "game/appearance/pet_controller.h"
#include "game/appearance/skin_changer.h"
#include "game/arena/level_state.h"
#include "game/arena/run_state.h"
#include "game/characters/character_animator_hashed_key.h"
#include "game/characters/manual_mover.h"
#include "game/characters/mover_fsm.h"
#include "game/characters/player_with_health.h"
#include "game/collectibles/collector.h"
#include "game/common/perspective_camera.h"
#include "game/common/prefab_storage.h"
#include "game/progression/player_data_manager.h"
#include "game/sound/sound_manager.h"
#include "game/vocabulary/appearance_enums.h"
#include "game/weapons/role_data.h"
#include "game/weapons/weapon.h"

#include <algorithm>
#include <filesystem>

namespace brakko {

// Both events are shared by all characters, so a handler tells whose death or kill it is from the
// references passed.
engine::Event<Character&> Character::OnDie;
engine::Event<Character&, Character&> Character::OnKill;

int32_t Character::AtkSpeedAnimatorHashed() {
    static const int32_t hash = engine::Animator::StringToHash("AtkSpeed");
    return hash;
}

// Defined here, not in the header, because the unique_ptr members hold types the header only
// forward-declares, and destroying them needs the complete types.
Character::Character() = default;
Character::~Character() = default;

// --- Properties ---

bool Character::IsAlive() const {
    const engine::GameObject* body = aliveCharacter.Get();
    return body != nullptr && body->activeSelf();
}

void Character::SetIsAlive(bool alive) {
    if (engine::GameObject* body = aliveCharacter.Get()) {
        body->SetActive(alive);
    }
}

// Built on first use, so it does not matter whether Awake, Renew or a tick asks first; the
// reference stays valid as long as the character.
Collector& Character::GetCollector() {
    if (!collector) {
        collector = std::make_unique<Collector>(*this);
    }
    return *collector;
}

PerspectiveCamera* Character::GetPerspectiveCamera() const {
    return perspectiveCamera.Get();
}
engine::Animator* Character::AliveAnimator() const {
    return aliveAnimator.Get();
}
engine::CharacterController* Character::GetCharacterController() const {
    return characterController.Get();
}
SkinChanger* Character::SkinCharater() const {
    return skinCharater.Get();
}
PetController* Character::GetPetController() const {
    return petController.Get();
}

// Returns the wired or found agent if there is one. Otherwise it adds one, and the values set in
// params take effect through ApplyParams. The result is stored, so a second call adds nothing.
engine::NavMeshAgent* Character::NavMeshAgent() {
    if (engine::NavMeshAgent* agent = navMeshAgent.Get()) {
        return agent;
    }
    auto* agent = gameObject().AddComponent<engine::NavMeshAgent>();
    agent->params.acceleration = 180.0f;
    agent->params.angularSpeed = 150.0f;
    agent->params.radius = 1.0f;
    agent->params.height = 3.0f;
    agent->params.obstacleAvoidance = false;
    agent->ApplyParams();
    navMeshAgent = agent;
    return agent;
}

void Character::SetCanKill(bool value) {
    canKill = value;
    if (engine::GameObject* area = fovMeshFilter.Get()) {
        area->SetActive(value);
    }
}

void Character::SetCanMove(bool value) {
    canMove = value;
    engine::NavMeshAgent* agent = navMeshAgent.Get();
    if (agent != nullptr && agent->isActiveAndEnabled()) {
        // The body may have been moved while the agent was held, so the agent is brought to the
        // body's place before it is released and drives the position again.
        if (value) {
            agent->Warp(transform().position());
        }
        // Stopping or resuming applies only to an agent placed on the mesh; updatePosition is set
        // either way.
        if (agent->isOnNavMesh()) {
            agent->SetStopped(!value);
        }
        agent->updatePosition = value;
    } else {
        StopFootStep();
    }
}

// Grows with the body: a role radius of 4 at scale 1.5 gives 6. Without role data it is a flat 1,
// whatever the scale.
float Character::HearingRadius() const {
    return dataRole != nullptr ? dataRole->hearingRadius * scaleRatio_ : 1.0f;
}

float Character::Size() const {
    const engine::CharacterController* capsule = characterController.Get();
    return capsule != nullptr ? capsule->radius() * scaleRatio_ : 0.0f;
}

WeaponUser* Character::HeldWeaponModel() const {
    SkinChanger* skin = skinCharater.Get();
    return skin != nullptr ? skin->Weapon() : nullptr;
}

engine::Template* Character::HeldWeaponTemplate() const {
    SkinChanger* skin = skinCharater.Get();
    return skin != nullptr ? skin->WeaponTemplate() : nullptr;
}

PlayerDataManager* Character::PlayerData() {
    RunState* run = RunState::Current();
    return run != nullptr ? run->GetPlayerDataManager() : nullptr;
}

RoleData* Character::RoleTableEntry(size_t index) {
    RunState* run = RunState::Current();
    return run != nullptr && index < run->roleDatas.size() ? run->roleDatas[index] : nullptr;
}

// The loading test comes before the level state is read, so a level still being loaded offers
// nothing.
int32_t Character::OfferedWeaponIndex() {
    RunState* run = RunState::Current();
    if (run == nullptr || run->IsLevelLoading()) {
        return -1;
    }
    LevelState* level = run->CurrentLevelState();
    return level != nullptr ? level->playerWeaponIndex : -1;
}

void Character::InstallLookRefresh() {
    PlayerDataManager* data = PlayerData();
    if (data == nullptr) {
        return;
    }
    engine::Ref<Character> self(this);
    // Assigning replaces the callback set before, so the last player to install it is the one
    // dressed. It holds a Ref, not a bare pointer, because the callback can outlive the character,
    // and it asks IsPlayer again at call time because that flag can change.
    data->refreshPlayerLook = [self](TypeEquipment type, int32_t id) {
        Character* player = self.Get();
        if (player == nullptr || !player->IsPlayer()) {
            return;
        }
        if (type == TypeEquipment::PET) {
            player->InitPet(id);
        } else if (SkinChanger* skin = player->skinCharater.Get()) {
            skin->ChangeSkin(type, id);
        }
    };
}

// True outside the scene with build index 0, except for a PlayerWithHealth. A character with no
// scene counts as being outside.
bool Character::IsOutsider() const {
    const engine::Scene* scene = gameObject().scene();
    const bool inMainScene = scene != nullptr && scene->buildIndex() == 0;
    return !inMainScene && dynamic_cast<const PlayerWithHealth*>(this) == nullptr;
}

// --- Hooks ---

void Character::Awake() {
    GetCollector();
    // An owner already set on the skin changer is kept; only an empty one is filled.
    if (SkinChanger* skin = skinCharater.Get(); skin != nullptr && !skin->character) {
        skin->character = this;
    }
    if (!navMeshAgent) {
        navMeshAgent = GetComponent<engine::NavMeshAgent>();
    }
    if (engine::Animator* animator = aliveAnimator.Get()) {
        // This saved pose is what RestoreAnimatorHierarchy loads in Renew and Revive, so it must
        // be taken before play has changed the hierarchy.
        transformStorage.Save(animator->transform(), true);
    }
}

void Character::Start() {
    if (RunState* gm = RunState::Current()) {
        // The run state subscribed to is remembered, so OnDestroy returns the token to that same
        // object even if another has become current. The handler captures this, so it must not
        // stay subscribed after the character is gone.
        levelEndSource_ = gm;
        levelEndToken_ = gm->OnLevelEnd.Subscribe([this](LevelResult r) { OnLevelEnd(r); });
    }
}

void Character::OnDestroy() {
    if (RunState* gm = levelEndSource_.Get()) {
        gm->OnLevelEnd.Unsubscribe(levelEndToken_);
    }
}

void Character::OnEnable() {
    engine::NavMeshAgent* agent = navMeshAgent.Get();
    if (agent == nullptr || agent->isOnNavMesh()) {
        return;
    }
    // Looks for a mesh point within kAgentSnapDistance of the body and warps the agent there
    // before enabling it. Without a nav world the body's own position is used.
    glm::vec3 point = transform().position();
    if (engine::NavWorld* nav = engine::NavSystem::Get().navWorld()) {
        nav->SamplePosition(point, kAgentSnapDistance, &point);
    }
    agent->Warp(point);
    agent->SetEnabled(true);
}

void Character::OnDisable() {
    if (PetController* pet = petController.Get()) {
        engine::Destroy(&pet->gameObject());
        // With the reference cleared, the next InitPet starts from the no-pet case and does not
        // compare ids with a pet being destroyed.
        petController.Reset();
    }
    if (engine::NavMeshAgent* agent = navMeshAgent.Get()) {
        agent->SetEnabled(false);
    }
    DestroyIce();
}

// --- Set-up ---

void Character::RestoreAnimatorHierarchy() {
    if (engine::Animator* animator = aliveAnimator.Get()) {
        transformStorage.Load(animator->transform(), true);
    }
}

void Character::Renew(bool isResetCollector) {
    // A thaw still waiting from the previous life would otherwise switch movement on and remove
    // the ice in the middle of the new one.
    StopRoutine(thaw_);
    protectedUntil_ = -1.0f;
    if (isResetCollector) {
        GetCollector().Reset();
    }
    RestoreAnimatorHierarchy();
    transform().SetLocalScale(glm::vec3(1.0f));
    engine::GameObject* scaleRoot = scaleObject.Get();
    if (scaleRoot != nullptr) {
        // A growth tween still running would overwrite the scale set on the next line.
        engine::Tween::KillTarget(&scaleRoot->transform());
        scaleRoot->transform().SetLocalScale(glm::vec3(1.0f));
    }
    containScaleUpValue_ = true;
    scaleRatio_ = 1.0f;
    if (engine::Animator* animator = aliveAnimator.Get()) {
        animator->SetEnabled(true);
    }
    // Speed depends on the scale ratio and the collected resources, so it is worked out after both
    // have been reset.
    UpdateSpeed();
    SetEmission(false);
    if (engine::CharacterController* capsule = characterController.Get()) {
        capsule->SetEnabled(true);
    }
    if (scaleRoot != nullptr) {
        scaleRoot->transform().SetLocalPosition(glm::vec3(0.0f));
    }
    SetIsAlive(true);
    canDie_ = true;
    SetCanMove(true);
    // A renewed character may move but not kill; Revive, in contrast, allows both at once.
    SetCanKill(false);
    canMoveWhileAttack_ = false;
    isAttacking = false;
    if (SkinChanger* skin = skinCharater.Get()) {
        skin->Init(isPlayer_);
        skin->HideAllWeapons();
    }
    RunState* gm = RunState::Current();
    if (isPlayer_) {
        InstallLookRefresh();
        PlayerDataManager* data = gm != nullptr ? gm->GetPlayerDataManager() : nullptr;
        InitPet(data != nullptr ? data->GetIdEquipSkin(TypeEquipment::PET) : -1);
    } else if (gm == nullptr || gm->GetDataLevel().levelType != LevelType::Bonus) {
        // Draws run from 0 to 99 and only 61 to 99 pass, so a bot gets a pet in 39 of 100 cases.
        // The kind is then drawn evenly from all pet types. Bonus levels give bots none.
        if (engine::Random::RangeInt(0, 100) > kBotPetChanceAbove) {
            InitPet(engine::Random::RangeInt(0, kTypePetCount));
        }
    }
    if (weapon) {
        weapon->Renew();
    }
    OnRenew.Raise();
}

// Unlike Renew, this keeps the scale ratio, the collected resources and the pet, so a revived
// character goes on at the size it had reached. The weapon is built anew through SetWeapon, after
// the body is active again.
void Character::Revive() {
    if (engine::CharacterController* capsule = characterController.Get()) {
        capsule->SetEnabled(true);
    }
    transform().SetLocalScale(glm::vec3(1.0f));
    SetEmission(false);
    RestoreAnimatorHierarchy();
    if (engine::GameObject* scaleRoot = scaleObject.Get()) {
        scaleRoot->transform().SetLocalPosition(glm::vec3(0.0f));
    }
    SetIsAlive(true);
    SetAtkSpeed();
    canDie_ = true;
    SetCanMove(true);
    SetCanKill(true);
    isAttacking = false;
    if (SkinChanger* skin = skinCharater.Get()) {
        skin->HideAllWeapons();
    }
    SetWeapon();
    OnRenew.Raise();
}

void Character::SetRole(Role newRole) {
    role = newRole;
    // Cleared first, so a role beyond the table leaves null and not the previous role's data;
    // speed and hearing then fall back to their defaults.
    dataRole = nullptr;
    if (RunState* gm = RunState::Current()) {
        const size_t index = size_t(newRole);
        if (index < gm->roleDatas.size()) {
            dataRole = gm->roleDatas[index];
        }
    }
    // The old machine is about to be destroyed, so its manual mover is cleared while it still
    // exists.
    if (isPlayer_) {
        if (auto* machine = dynamic_cast<MoverFSM*>(mover.get())) {
            if (ManualMover* manual = machine->GetManualMover()) {
                manual->Clear();
            }
        }
    }
    mover = std::make_unique<MoverFSM>(*this);
    if (PerspectiveCamera* rig = perspectiveCamera.Get()) {
        rig->SetRole(newRole);
    }
    // Comes last, since the weapon is made from this character and should find the new role, data
    // and mover in place.
    SetWeapon();
}

void Character::SetWeapon() {
    SetWeapon(Weapon::GetWeapon(*this));
}

// The old weapon is cleaned up before the assignment destroys it. A null argument is allowed and
// leaves the character unarmed, which CanNotAttack then reports as unable to attack.
void Character::SetWeapon(std::unique_ptr<Weapon> newWeapon) {
    CleanUpWeapon();
    weapon = std::move(newWeapon);
    if (weapon) {
        weapon->Renew();
    }
    if (SkinChanger* skin = skinCharater.Get()) {
        skin->InitSkill();
    }
}

void Character::SetPerspective(Perspective perspective) {
    PerspectiveCamera* rig = perspectiveCamera.Get();
    if (rig != nullptr) {
        rig->SetPerspective(perspective);
    }
    engine::Animator* animator = aliveAnimator.Get();
    if (animator == nullptr) {
        return;
    }
    constexpr int kFirstPersonLayer = 2;
    // Layer index 2 exists only when there are at least three layers; controllers with fewer skip
    // the weight change.
    const bool hasLayer = animator->layerCount() > kFirstPersonLayer;
    if (perspective == Perspective::ThirdPerson) {
        animator->transform().SetLocalPosition(glm::vec3(0.0f));
        animator->SetCullingMode(engine::AnimatorCullingMode::CullUpdateTransforms);
        if (hasLayer) {
            animator->SetLayerWeight(kFirstPersonLayer, 0.0f);
        }
    } else {
        animator->SetCullingMode(engine::AnimatorCullingMode::AlwaysAnimate);
        // In first person the body is shifted by an offset the rig gives for the current role;
        // without a rig it stays at the origin.
        animator->transform().SetLocalPosition(rig != nullptr ? rig->GetRoleOffset(role)
                                                              : glm::vec3(0.0f));
        if (hasLayer) {
            animator->SetLayerWeight(kFirstPersonLayer, 1.0f);
        }
    }
}

void Character::OnLevelEnd(LevelResult) {
    // Bots and a player who is already dead do not react to the level end.
    if (!isPlayer_ || !IsAlive()) {
        return;
    }
    if (engine::Animator* animator = aliveAnimator.Get()) {
        animator->SetBool(CharacterAnimatorHashedKey::Get(CharacterAction::Run), false);
        animator->SetTrigger(CharacterAnimatorHashedKey::Get(CharacterAction::Victory));
    }
    SetCanKill(false);
}

void Character::SetPosition(const glm::vec3& position) {
    if (engine::NavMeshAgent* agent = navMeshAgent.Get()) {
        // The agent is moved along with the transform; otherwise it could pull the body back
        // towards its old place.
        agent->Warp(position);
    }
    transform().SetPosition(position);
}

void Character::SetScale(float scale) {
    RunState* gm = RunState::Current();
    if (gm != nullptr && !gm->IsLevelLoading()) {
        // Only a positive maxScaleSize limits the value: asking for 5 with a limit of 4 gives 4,
        // while a limit of zero or below leaves 5.
        if (LevelState* level = gm->CurrentLevelState();
            level != nullptr && level->maxScaleSize > 0.0f) {
            scale = std::min(scale, level->maxScaleSize);
        }
    }
    scaleRatio_ = scale;
    if (engine::GameObject* scaleRoot = scaleObject.Get()) {
        // The scale is applied at once, so a growth tween from ScaleUp must be ended or it would
        // go on changing it.
        engine::Tween::KillTarget(&scaleRoot->transform());
        scaleRoot->transform().SetLocalScale(glm::vec3(scale));
    }
}

void Character::BeginReTransform() {
    SetCanMove(false);
    SetCanKill(false);
}

void Character::EndReTransform() {
    SetCanMove(true);
    SetCanKill(true);
    if (engine::GameObject* scaleRoot = scaleObject.Get()) {
        scaleRoot->transform().SetLocalPosition(glm::vec3(0.0f));
    }
}

void Character::StartFreezee(float duration) {
    if (engine::Animator* animator = aliveAnimator.Get()) {
        animator->SetEnabled(false);
    }
    SetCanMove(false);
    // A second freeze replaces the time left: 5 seconds, then 4 more given at second 3, ends at
    // second 7 and not at 5.
    StopRoutine(thaw_);
    // The thaw is started before the ice is looked up, so a character frozen without a block still
    // thaws. A routine needs an active object to run on.
    if (duration > 0.0f && gameObject().activeInHierarchy()) {
        thaw_ = StartRoutine(ThawAfter(duration));
    }
    PrefabStorage* store = PrefabStorage::Instance;
    if (store == nullptr || store->PrefabIce == nullptr) {
        engine::LogWarning("Character '" + gameObject().name() +
                           "': no ice template in the PrefabStorage; frozen without the block");
        return;
    }
    DestroyIce();
    engine::GameObject* ice = engine::Instantiate(*store->PrefabIce, transform().position(),
                                                  glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (ice == nullptr) {
        return;
    }
    if (engine::GameObject* scaleRoot = scaleObject.Get()) {
        // The block takes the displayed scale, which may still be on its way to scaleRatio_ during
        // a growth tween.
        ice->transform().SetLocalScale(scaleRoot->transform().localScale());
    }
    ice->SetActive(true);
    objIce = ice;
}

engine::Routine Character::ThawAfter(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    // A character killed while frozen must not be given back its movement by a late thaw.
    if (!IsAlive()) {
        co_return;
    }
    if (engine::Animator* animator = aliveAnimator.Get()) {
        animator->SetEnabled(true);
    }
    SetCanMove(true);
    DestroyIce();
}

void Character::DestroyIce() {
    if (engine::GameObject* ice = objIce.Get()) {
        engine::Destroy(ice);
    }
    objIce.Reset();
}

void Character::InitPet(int32_t id) {
    PetController* pet = petController.Get();
    // Acts only when the pet has to change. With pet 3 held, id 3 keeps it, id 5 replaces it, and
    // -1 removes it. With no pet, -1 does nothing.
    if ((pet != nullptr && pet->id != id) || (pet == nullptr && id != -1)) {
        if (pet != nullptr) {
            engine::Destroy(&pet->gameObject());
            petController.Reset();
        }
        TypePet type;
        engine::AssetDatabase* assets = engine::AssetDatabase::Current();
        if (assets != nullptr && TryFromValue(id, type)) {
            // A pet without a template is no pet; nothing to report.
            const std::string path = std::string("templates/pets/") + ToString(type) + ".json";
            if (std::filesystem::exists(assets->contentRoot() / path)) {
                if (engine::Template* t = assets->LoadTemplate(path)) {
                    engine::GameObject* o =
                        assets->Instantiate(*t, transform().position(), transform().rotation());
                    if (auto* created = o != nullptr ? o->GetComponent<PetController>() : nullptr) {
                        created->id = id;
                        petController = created;
                    }
                }
            }
        }
    }
    // Runs for a kept pet as well as a new one, so each call ties the pet to this character again.
    if (PetController* current = petController.Get()) {
        current->Init(*this);
    }
}

void Character::SetAtkSpeed() {
    if (!isPlayer_) {
        return;
    }
    if (engine::Animator* animator = aliveAnimator.Get()) {
        // The stat is a share added to normal speed: 0.25 sets the parameter to 1.25. Bots keep
        // the animator's own value.
        animator->SetFloat(AtkSpeedAnimatorHashed(),
                           1.0f + RunState::GetStats().GetValue(Stats::Type::AtkSpeed));
    }
}

void Character::StopFootStep() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->StopFootStep();
    }
}

void Character::CleanUpWeapon() {
    // Only cleans up; the weapon object stays owned, so a later Renew can use it again.
    if (weapon) {
        weapon->CleanUp();
    }
}

}  // namespace brakko
