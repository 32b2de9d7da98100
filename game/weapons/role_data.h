// RoleData: the data asset of one role (speed, hearing, colour, attack styles, weapon models,
// death poses) plus the run-time bags that deal weapon indexes. The game manager's role table
// holds one per Role, indexed by the role's value; ConeFOVData, RectangleFOVData and TrapData add
// each weapon kind's reach. The bags live in the shared asset for the whole process and are
// never saved; only ResetData (once at start-up) forgets the last rare-or-any roll.
#pragma once

#include "engine/content/asset.h"
#include "game/vocabulary/enums.h"
#include "game/vocabulary/weapon_type.h"

#include <glm/vec4.hpp>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace brakko {

// One weapon model a role may hold: what the role chooser shows and the sound and effect keys.
struct WeaponModel {
    // [opt] The model's template (a WeaponUser on its root); null until the model is built.
    engine::Template* model = nullptr;
    WeaponType weaponType = WeaponType::bantay;
    // Icon name in the weapon icon atlas.
    std::string spriteName;
    // Rare models are what the rare draw deals.
    TypeRareWeapon TypeRare = TypeRareWeapon::Normal;
};

class RoleData : public engine::Asset {
public:
    // --- Content fields ---
    brakko::Role role = brakko::Role::Imposter;
    std::vector<brakko::Skill> skill;
    std::vector<WeaponModel> weapons;
    // [opt] Death-pose templates by victim kind; null means the global default pose.
    engine::Template* diePoser = nullptr;
    engine::Template* diePoserHuggy = nullptr;
    engine::Template* dieBonusSexy = nullptr;
    engine::Template* dieMommy = nullptr;
    engine::Template* dieBunny = nullptr;
    glm::vec4 color{0.0f};       // RGBA
    float speed = 0.0f;          // metres per second at scale 1
    float turningSpeed = 0.0f;   // carried, not read
    float hearingRadius = 0.0f;  // metres at scale 1
    // How strongly reach grows with the bearer's scale (1: in proportion).
    float attackRangeScale = 1.0f;

    // --- Read-only properties ---
    brakko::Role Role() const { return role; }
    std::span<const brakko::Skill> Skill() const { return skill; }
    std::span<const WeaponModel> Weapons() const { return weapons; }
    engine::Template* DiePoser() const { return diePoser; }
    engine::Template* DiePoserHuggy() const { return diePoserHuggy; }
    engine::Template* DieBonusSexy() const { return dieBonusSexy; }
    engine::Template* DiePoserMommy() const { return dieMommy; }
    engine::Template* DiePoserBunny() const { return dieBunny; }
    const glm::vec4& Color() const { return color; }
    float Speed() const { return speed; }
    float TurningSpeed() const { return turningSpeed; }
    float HearingRadius() const { return hearingRadius; }
    float AttackRangeScale() const { return attackRangeScale; }

    // --- Weapon draws ---
    // The index offered with a fresh pick of the role: with two or more models, a rare one on
    // the first pick after ResetData, then rare 60 % and any 40 % of the time. -1 (logged)
    // when the role has no model.
    int32_t GetIdWeapon();
    // The next index of the any-weapon bag: each index once per cycle through the bag.
    // -1 (logged) when the role has no model.
    int32_t GetIdWeaponNormal();
    // The next index of the rare bag. A role without a rare model deals from the any-weapon
    // bag instead (with a warning); -1 (logged) when the role has no model.
    int32_t GetIdWeaponRare();
    // Forgets the last roll, so the next GetIdWeapon offers a rare model. The bags stay.
    void ResetData() { ratioRandom = -1; }

    // Run-time state, readable for tests and tools.
    int32_t RatioRandom() const { return ratioRandom; }
    std::span<const int32_t> WeaponBag() const { return listIdWeaponRandom; }
    std::span<const int32_t> RareWeaponBag() const { return listIdWeaponRareRandom; }

private:
    // Logs, naming this asset, why no index can be dealt.
    void ReportNoModel(const char* draw) const;

    std::vector<int32_t> listIdWeaponRandom;
    std::vector<int32_t> listIdWeaponRareRandom;
    int32_t ratioRandom = -1;  // last 0..99 roll; -1: none since the last reset
};

}  // namespace brakko
