/*
 * Ties the bearer's field of view to its drawn area and to the attacks. Each update redraws or
 * removes the cone, then hands the level's breakable boxes to the field of view; the attack frame
 * later uses the breakables it reports in view. Range tests go straight to the field of view.
 * Renewing must come before drawing, since it supplies the role data and the mesh room.
 */
#include "game/weapons/cone_fov_weapon.h"

#include "engine/physics/shape_colliders.h"
#include "engine/scene/transform.h"
#include "game/arena/level_state.h"
#include "game/arena/run_state.h"
#include "game/characters/character.h"
#include "game/collectibles/breakable_object.h"
#include "game/weapons/cone_fov_data.h"
#include "game/weapons/role_data_checks.h"

namespace brakko {
namespace {

LevelState* CurrentLevel() {
    RunState* gm = RunState::Current();
    return gm != nullptr ? gm->CurrentLevelState() : nullptr;
}

// The view always needs an object, so the character's own stands in for a missing holder; area_
// gets the holder as it is and then draws nothing.
engine::GameObject& HolderOf(Character& c) {
    engine::GameObject* holder = c.fovMeshFilter.Get();
    return holder != nullptr ? *holder : c.gameObject();
}

}  // namespace

ConeFOVWeapon::ConeFOVWeapon(Character& character)
    : Weapon(character),
      owner_(character),
      fieldOfView(&character, HolderOf(character)),
      area_(character.fovMeshFilter.Get(), 0, 0) {}

void ConeFOVWeapon::Renew() {
    CleanUp();
    const ConeFOVData* data =
        ConeDataOf(owner_.DataRole(), owner_.GetRole(), owner_.gameObject().name());
    fieldOfView.SetParameter(data);
    if (data != nullptr) {
        // The arrays must have their full size by now: Draw asserts against the room taken here,
        // and the constructor reserved none.
        area_.Reserve(fieldOfView.Vertices().size(), fieldOfView.Triangles().size());
    }
}

void ConeFOVWeapon::CleanUp() {
    fieldOfView.DeleteFieldOfView();
    area_.Clear();
}

void ConeFOVWeapon::OnUpdate() {
    RunState* gm = RunState::Current();
    const bool tutorial = gm != nullptr && gm->GetDataLevel().levelType == LevelType::Tutorial;
    const ConeFOVData* data = fieldOfView.Parameter();
    // The tutorial shows the cone even while the bearer may not kill.
    if (data != nullptr && (owner_.CanKill() || tutorial)) {
        fieldOfView.DrawFieldOfView();
        area_.Draw(fieldOfView.Vertices(), fieldOfView.Triangles(), data->Color());
    } else {
        fieldOfView.DeleteFieldOfView();
        area_.Clear();
    }
    boxes_.clear();
    if (LevelState* level = CurrentLevel()) {
        for (BreakableObject* b : level->breakableObjects) {
            // A missing object or collider still takes a slot, so that an index into boxes_ is the
            // same index into the level's breakableObjects.
            boxes_.push_back(b != nullptr ? b->collider.Get() : nullptr);
        }
    }
    // Runs even when the cone was just deleted, and with an empty list when there is no level.
    fieldOfView.Update(boxes_);
}

void ConeFOVWeapon::OnAttackFrame() {
    Weapon::OnAttackFrame();
    KillAllInRange(owner_);
    BreakAllInView();
}

void ConeFOVWeapon::BreakAllInView() {
    LevelState* level = CurrentLevel();
    if (level == nullptr) {
        return;
    }
    const glm::vec3 impact = owner_.transform().position();
    for (int32_t index : fieldOfView.BreakableObjectsInView()) {
        // The list is checked again as it stands now; a negative index becomes a huge unsigned one
        // and fails the same test.
        if (static_cast<size_t>(index) < level->breakableObjects.size()) {
            if (BreakableObject* b = level->breakableObjects[size_t(index)]) {
                b->Break(impact);
            }
        }
    }
}

bool ConeFOVWeapon::CanAttack() const {
    return !owner_.IsAttacking();
}

bool ConeFOVWeapon::IsInRange(const glm::vec3& position, float size) const {
    return fieldOfView.IsInRange(position, size);
}

AttackType ConeFOVWeapon::ShouldAIAttack() {
    LevelState* level = CurrentLevel();
    if (level == nullptr || !CanAttack()) {
        return AttackType::SHOULD_NOT_ATTACK;
    }
    // One living, killable character other than the bearer is enough, so the scan stops at the
    // first in range. Breakables do not prompt an attack.
    for (const engine::Ref<Character>& ref : level->characters) {
        Character* c = ref.Get();
        if (c == nullptr || c == &owner_ || !c->CanDie() || !c->IsAlive()) {
            continue;
        }
        if (IsInRange(c->transform().position(), c->Size())) {
            return AttackType::ATTACK_CHARACTER;
        }
    }
    return AttackType::SHOULD_NOT_ATTACK;
}

}  // namespace brakko
