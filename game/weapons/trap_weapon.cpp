/*
 * Runs the Trapper's weapon from throw to explosion. The attack frame makes TrapWeapon compute a
 * ring of landing points and throw one trap at each usable one, while its TrapController keeps the
 * list of live traps, oldest first. The controller is an action of the in-game state: on update it
 * checks characters against the traps and refreshes the player's cooldown widget. The state keeps
 * a plain pointer to the controller, so the weapon's destructor has to take it out of the state
 * before freeing it.
 */
#include "game/weapons/trap_weapon.h"

#include "engine/content/asset_database.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/nav/nav_system.h"
#include "engine/physics/collider.h"
#include "engine/scene/object_pool.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "game/arena/level_state.h"
#include "game/arena/run_state.h"
#include "game/characters/character.h"
#include "game/collectibles/breakable_object.h"
#include "game/common/cooldown_sprite.h"
#include "game/common/effect_pool.h"
#include "game/common/prefab_storage.h"
#include "game/common/vector_ulti.h"
#include "game/weapons/role_data_checks.h"
#include "game/weapons/trap.h"
#include "game/weapons/trap_data.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace brakko {
namespace {

constexpr engine::LayerMask kBreakableMask = 1u << static_cast<int>(Layer::BreakableObject);
constexpr float kLandingSampleFactor = 15.0f;  // x the trapper's Size
constexpr float kThrowHeight = 1.0f;           // metres, where a thrown trap leaves the hand
constexpr float kJumpHeight = 2.0f;            // metres
constexpr float kJumpSeconds = 0.3f;

// An instance of the trapper's held model when it is a trap, else of the shared trap template.
// Pooled by the held model's template: held instances come and go with every weapon set.
Trap* SpawnTrapFor(Character& trapper, const glm::vec3& position) {
    engine::GameObject* spawned = nullptr;
    engine::Template* held = trapper.HeldWeaponTemplate();
    // Testing the held instance shows whether its template yields a Trap before anything is
    // spawned from it.
    if (held != nullptr && dynamic_cast<Trap*>(trapper.HeldWeaponModel()) != nullptr) {
        spawned = EffectPool::Spawn(held, position, glm::quat(1, 0, 0, 0));
    } else if (PrefabStorage* store = PrefabStorage::Instance; store != nullptr && store->Trap) {
        spawned = EffectPool::Spawn(store->Trap, position, glm::quat(1, 0, 0, 0));
    }
    Trap* trap = spawned != nullptr ? spawned->GetComponent<Trap>() : nullptr;
    if (trap == nullptr) {
        engine::LogError("TrapWeapon of '" + trapper.gameObject().name() +
                         "': no trap template (held model or PrefabStorage.Trap with a Trap); "
                         "no trap is thrown");
        // The spawned object has no Trap to manage it, so it goes straight back to the pool.
        if (spawned != nullptr) {
            EffectPool::Return(*spawned);
        }
    }
    return trap;
}

LevelState* CurrentLevel() {
    RunState* gm = RunState::Current();
    return gm != nullptr ? gm->CurrentLevelState() : nullptr;
}

}  // namespace

// --- TrapController ---

TrapController::TrapController(FSMState* owner, TrapWeapon& weapon)
    : FSMAction(owner), trapWeapon(weapon) {}

Trap* TrapController::AddTrap() {
    Character& trapper = trapWeapon.Owner();
    Trap* trap = SpawnTrapFor(trapper, trapper.transform().position());
    // The spawn comes before the limit check, so a failed one does not cost the trapper its oldest
    // trap.
    if (trap == nullptr) {
        return nullptr;
    }
    trap->SetOwner(&trapper);
    const TrapData* data = trapWeapon.Data();
    // Compared as numbers: a maxTrap that is not whole never matches the count.
    if (data != nullptr && !plannedTrap.empty() &&
        static_cast<float>(plannedTrap.size()) == data->MaxTrap()) {
        engine::Ref<Trap> oldest = plannedTrap.front();
        plannedTrap.erase(plannedTrap.begin());
        if (Trap* t = oldest.Get()) {
            // No victim: the displaced trap explodes without killing.
            t->Detonate(nullptr);
        }
    }
    plannedTrap.emplace_back(trap);
    return trap;
}

void TrapController::RemoveTrap(Trap* trap) {
    for (size_t i = 0; i < plannedTrap.size(); ++i) {
        // Drops the trap from the list but leaves the object alone; a trap that is not listed
        // changes nothing.
        if (plannedTrap[i].Get() == trap) {
            plannedTrap.erase(plannedTrap.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

void TrapController::ReleaseAll() {
    for (const engine::Ref<Trap>& ref : plannedTrap) {
        if (Trap* t = ref.Get()) {
            // Released traps vanish without effect, sound or kill.
            t->Release();
        }
    }
    plannedTrap.clear();
}

void TrapController::OnUpdate() {
    UpdateTrap();
    trapWeapon.UpdateCooldownSprite();
}

void TrapController::OnExit() {
    // Leaving the state puts the widget away; the traps stay listed.
    trapWeapon.ReleaseCooldownSprite();
}

void TrapController::UpdateTrap() {
    // Traps destroyed with their scene are gone from the list.
    std::erase_if(plannedTrap, [](const engine::Ref<Trap>& t) { return t.Get() == nullptr; });
    LevelState* level = CurrentLevel();
    const TrapData* data = trapWeapon.Data();
    if (plannedTrap.empty() || level == nullptr || data == nullptr) {
        return;
    }
    Character& trapper = trapWeapon.Owner();
    // The list is tested again for every character, because an earlier one may have set off the
    // last trap and front() below needs an entry.
    for (size_t i = 0; i < level->characters.size() && !plannedTrap.empty(); ++i) {
        Character* c = level->characters[i].Get();
        // The trapper never sets off its own traps, nor do characters that are dead or cannot die
        // now.
        if (c == nullptr || !c->IsAlive() || !c->CanDie() || c == &trapper) {
            continue;
        }
        glm::vec3 q = c->transform().position();
        // The character is measured at the first trap's height, so its own height does not count
        // towards the distance.
        q.y = plannedTrap.front().Get()->transform().position().y;
        // Walking backwards lets a trap be erased without shifting those still to be checked. One
        // character can set off several traps in the same pass.
        for (size_t k = plannedTrap.size(); k-- > 0;) {
            Trap* trap = plannedTrap[k].Get();
            // A character of Size 1 with range scale 1 sets off a trap of radius 0.25 from 1.25 m
            // away.
            const float r = c->Size() * data->AttackRangeScale() + trap->Radius();
            if (glm::distance(trap->transform().position(), q) <= r) {
                plannedTrap.erase(plannedTrap.begin() + static_cast<std::ptrdiff_t>(k));
                trap->Detonate(c);
            }
        }
    }
}

// --- TrapWeapon ---

TrapWeapon::TrapWeapon(Character& character) : Weapon(character), owner_(character) {
    // Without a current run no controller is made; the methods that use it test for that.
    RunState* gm = RunState::Current();
    if (gm == nullptr) {
        engine::LogError("TrapWeapon of '" + character.gameObject().name() +
                         "': no GameManager; the trap weapon is unarmed");
        return;
    }
    trapData = TrapDataOf(gm->roleDatas);
    FSMState* inGame = gm->States().inGameState;
    trapController = std::make_unique<TrapController>(inGame, *this);
    if (inGame != nullptr) {
        inGame->AddAction(trapController.get());
        // Remembered so the destructor can tell whether the state it registered with still exists.
        stateOwner_ = gm;
    }
    if (trapData != nullptr) {
        // One slot per thrown trap, sized once here. The clamp keeps a negative count from turning
        // into a huge unsigned size.
        positions_.resize(size_t(std::max(0, trapData->TrapsPerPlant())));
    }
}

TrapWeapon::~TrapWeapon() {
    ReleaseCooldownSprite();
    if (trapController) {
        // The traps go back while the controller still lists them; freeing it would lose track of
        // them.
        trapController->ReleaseAll();
        // A GameManager already gone took its machine and states with it.
        FSMState* state = trapController->GetOwner();
        if (state != nullptr && stateOwner_.Get() != nullptr) {
            state->RemoveAction(trapController.get());
        }
    }
}

void TrapWeapon::OnAttackFrame() {
    Weapon::OnAttackFrame();
    AddTraps();
    // The cooldown starts with the attack frame even if no landing point was usable.
    lastTimePlanTrap = engine::Time::time();
}

bool TrapWeapon::CanAttack() const {
    // The cooldown plays no part here; for bots it is checked in ShouldAIAttack.
    return !owner_.IsAttacking();
}

bool TrapWeapon::IsInCooldown() const {
    return trapData != nullptr &&
           engine::Time::time() - lastTimePlanTrap < trapData->TimeCooldown();
}

float TrapWeapon::CooldownProgress() const {
    // A cooldown of zero or less counts as complete, which also avoids dividing by zero.
    if (trapData == nullptr || trapData->TimeCooldown() <= 0.0f) {
        return 1.0f;
    }
    const float passed = engine::Time::time() - lastTimePlanTrap;
    // Half a second into a cooldown of 2 s gives 0.25; the clamp holds the value at 1 once the
    // time is over.
    return std::clamp(passed / trapData->TimeCooldown(), 0.0f, 1.0f);
}

CooldownSprite* TrapWeapon::ShownCooldownSprite() const {
    return cooldownSprite.Get();
}

void TrapWeapon::UpdateCooldownSprite() {
    // Checked on every update, so the widget also goes away when the player dies.
    if (!owner_.IsPlayer() || !owner_.IsAlive() || trapData == nullptr) {
        ReleaseCooldownSprite();
        return;
    }
    CooldownSprite* sprite = cooldownSprite.Get();
    // The widget is spawned on first need and then reused until it is released.
    if (sprite == nullptr) {
        PrefabStorage* store = PrefabStorage::Instance;
        engine::Template* widget = store != nullptr ? store->CooldownSprite : nullptr;
        if (widget == nullptr) {
            return;  // a world without the main scene's store (tests of the rules alone)
        }
        engine::GameObject* made =
            EffectPool::Spawn(widget, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
        sprite = made != nullptr ? made->GetComponent<CooldownSprite>() : nullptr;
        if (sprite == nullptr) {
            engine::LogError(
                "TrapWeapon: PrefabStorage.CooldownSprite has no CooldownSprite at "
                "its root; the trap cooldown is not shown");
            if (made != nullptr) {
                EffectPool::Return(*made);
            }
            return;
        }
        cooldownSprite = sprite;
    }
    sprite->SetValue(CooldownProgress());
}

void TrapWeapon::ReleaseCooldownSprite() {
    if (CooldownSprite* sprite = cooldownSprite.Get()) {
        EffectPool::Return(sprite->gameObject());
    }
    // Cleared so that a second release cannot return the same pooled widget again, and the next
    // update spawns a new one.
    cooldownSprite = nullptr;
}

AttackType TrapWeapon::ShouldAIAttack() {
    // A chance of zero or less means the bot never plants; it also keeps an empty range away from
    // the random draw.
    if (trapData == nullptr || IsInCooldown() || trapData->AiPlantTrapChance() <= 0) {
        return AttackType::SHOULD_NOT_ATTACK;
    }
    // The upper bound is exclusive: with a chance of 10 one value in ten attacks, and with 1 every
    // call does. The draw is made per call, so asking more often means planting sooner.
    return engine::Random::RangeInt(0, trapData->AiPlantTrapChance()) == 0
               ? AttackType::ATTACK_CHARACTER
               : AttackType::SHOULD_NOT_ATTACK;
}

void TrapWeapon::Renew() {
    if (trapController) {
        trapController->ReleaseAll();
    }
    // Cooldown time is counted from game time zero again, so the last planting before the renewal
    // no longer holds the next one back.
    lastTimePlanTrap = 0.0f;
    ReleaseCooldownSprite();
}

void TrapWeapon::CleanUp() {
    if (trapController) {
        trapController->ReleaseAll();
    }
    ReleaseCooldownSprite();
}

size_t TrapWeapon::GetTrapPositions(std::span<std::optional<glm::vec3>> out) const {
    if (trapData == nullptr || trapData->TrapsPerPlant() <= 0) {
        return 0;
    }
    const int32_t count = trapData->TrapsPerPlant();
    // The count returned covers the slots written, including those left empty because no landing
    // point was found.
    const size_t n = std::min(out.size(), size_t(count));
    const engine::Transform& t = owner_.transform();
    const float s = owner_.ScaleRatio();
    const float k = trapData->AttackRangeScale();
    const glm::vec3 forward = t.forward();
    // Throw distance grows with the bearer's scale, while the ring's radius below is also
    // multiplied by the range scale.
    const glm::vec3 centre = t.position() + forward * (trapData->ThrowDistance() * s);
    // The ring's first angle is taken from the direction pointing back at the trapper.
    const float a0 = VectorUlti::GetAngleFromVector(-forward);
    // Four traps stand 90 degrees apart. Seven get a step of 51, so the last is at 306 and the
    // closing gap is 54.
    const int32_t step = 360 / count;  // whole degrees: the ring need not close evenly
    engine::NavWorld* nav = engine::NavSystem::Get().navWorld();
    for (size_t i = 0; i < n; ++i) {
        const float a = glm::radians(a0 + float(int32_t(i) * step));
        const glm::vec3 candidate = centre + glm::vec3(std::cos(a), 0.0f, std::sin(a)) *
                                                 (trapData->TrapBetweenDistance() * s * k);
        glm::vec3 onMesh;
        // Each point is moved onto the navigation mesh, searching up to 15 times the trapper's
        // Size; failing that, its slot is emptied and AddTraps skips it.
        if (nav != nullptr &&
            nav->SamplePosition(candidate, kLandingSampleFactor * owner_.Size(), &onMesh)) {
            out[i] = onMesh;
        } else {
            out[i].reset();
        }
    }
    return n;
}

bool TrapWeapon::IsBlocked(const glm::vec3& position, engine::RaycastHit& raycastHit,
                           BreakableObject*& breakableObject) {
    breakableObject = nullptr;
    raycastHit = engine::RaycastHit{};
    const engine::Transform& t = owner_.transform();
    const glm::vec3 o = t.position();
    const float s = owner_.ScaleRatio();
    const glm::vec3 start = o + glm::vec3(0.0f, 1.0f, 0.0f) * s;
    engine::Collider* obstacle = nullptr;
    // First probe: a sphere of radius 2s centred 2s ahead, so at scale 1 it spans from the trapper
    // to 4 m in front. A find here leaves raycastHit in its reset state.
    if (engine::Physics::OverlapSphereNonAlloc(start + t.forward() * (s * 2.0f), s * 2.0f,
                                               checkColliders, kBreakableMask) > 0) {
        obstacle = checkColliders[0];
    } else {
        const glm::vec3 toward = position - o;
        // The sweep needs a direction, so a target at the trapper's own position is not swept.
        const float length = glm::length(toward);
        if (length > 0.0f && engine::Physics::SphereCast(start, s * 2.0f, toward, &raycastHit,
                                                         length, kBreakableMask)) {
            obstacle = raycastHit.collider;
        }
    }
    if (obstacle == nullptr) {
        return false;
    }
    // May be null when the collider's object has no BreakableObject; the path still counts as
    // blocked, so callers must test the pointer.
    breakableObject = obstacle->gameObject().GetComponent<BreakableObject>();
    return true;
}

void TrapWeapon::AddTraps() {
    if (trapData == nullptr || !trapController) {
        return;
    }
    const size_t n = GetTrapPositions(positions_);
    const float s = owner_.ScaleRatio();
    const float k = trapData->AttackRangeScale();
    const glm::vec3 o = owner_.transform().position();
    for (size_t i = 0; i < n; ++i) {
        if (!positions_[i]) {
            continue;
        }
        const glm::vec3 p = *positions_[i];
        Trap* trap = trapController->AddTrap();
        if (trap == nullptr) {
            // The remaining traps would come from the same template, so the planting stops here.
            return;
        }
        engine::Transform& tt = trap->transform();
        // This scale feeds Trap::Radius: with s and k at 1, a radius of 0.5 becomes a trigger
        // radius of 0.25 m.
        tt.SetLocalScale(glm::vec3(s * k * 0.5f));
        // The start height is a fixed world y; only x and z follow the trapper.
        tt.SetPosition({o.x, kThrowHeight, o.z});
        engine::Tween::Jump(tt, p, kJumpHeight, 1, kJumpSeconds);
        engine::RaycastHit hit;
        BreakableObject* breakable = nullptr;
        if (IsBlocked(p, hit, breakable)) {
            const float distance = glm::distance(o, p);
            // The share of the path before the obstacle gives the same share of the flight time: a
            // hit at 3.5 m of 7 m detonates after 0.15 s. The test avoids dividing by zero.
            const float delay = distance > 0.0f ? hit.distance * kJumpSeconds / distance : 0.0f;
            trap->DelayedDetonate(nullptr, delay);
            if (breakable != nullptr) {
                breakable->DelayedBreak(hit.point, delay);
            }
            // Off the list, the trap can no longer be set off by UpdateTrap or count towards the
            // limit; the pending detonation ends it.
            trapController->RemoveTrap(trap);
        }
    }
}

}  // namespace brakko
