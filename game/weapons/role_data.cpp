/*
 * Deals weapon indexes for a role from two bags, one over all models and one over the Rare ones.
 * GetIdWeapon chooses the bag; either draw refills its own bag from weapons once it has run dry,
 * then takes out one entry at random. The bags are independent, so an index just dealt as rare can
 * still come up from the other bag.
 */
#include "game/weapons/role_data.h"

#include "engine/core/log.h"
#include "engine/core/random.h"

#include <string>

namespace brakko {
namespace {

// Takes a uniformly drawn entry out of a non-empty bag.
int32_t DrawFrom(std::vector<int32_t>& bag) {
    // The upper bound is exclusive: a bag of three gives positions 0 to 2. An empty bag would have
    // no valid position, hence the callers' checks.
    const int position = engine::Random::RangeInt(0, static_cast<int>(bag.size()));
    const int32_t value = bag[static_cast<size_t>(position)];
    bag.erase(bag.begin() + position);
    return value;
}

}  // namespace

int32_t RoleData::GetIdWeapon() {
    if (weapons.size() < 2) {
        return GetIdWeaponNormal();
    }
    if (ratioRandom == -1) {
        // Any value other than -1 ends the forced rare, so the next call rolls.
        ratioRandom = 0;
        return GetIdWeaponRare();
    }
    ratioRandom = engine::Random::RangeInt(0, 100);
    // Rolls 0 to 59 are 60 of the 100 possible values.
    return ratioRandom <= 59 ? GetIdWeaponRare() : GetIdWeaponNormal();
}

int32_t RoleData::GetIdWeaponNormal() {
    if (listIdWeaponRandom.empty()) {
        listIdWeaponRandom.reserve(weapons.size());
        for (size_t i = 0; i < weapons.size(); ++i) {
            listIdWeaponRandom.push_back(static_cast<int32_t>(i));
        }
    }
    // Still empty after the refill means that weapons itself is empty.
    if (listIdWeaponRandom.empty()) {
        ReportNoModel("GetIdWeaponNormal");
        return -1;
    }
    return DrawFrom(listIdWeaponRandom);
}

int32_t RoleData::GetIdWeaponRare() {
    if (listIdWeaponRareRandom.empty()) {
        for (size_t i = 0; i < weapons.size(); ++i) {
            if (weapons[i].TypeRare == TypeRareWeapon::Rare) {
                listIdWeaponRareRandom.push_back(static_cast<int32_t>(i));
            }
        }
    }
    if (listIdWeaponRareRandom.empty()) {
        if (weapons.empty()) {
            ReportNoModel("GetIdWeaponRare");
            return -1;
        }
        engine::LogWarning("RoleData '" + path() +
                           "': no model in 'weapons' is Rare; the rare draw deals from every "
                           "model instead");
        return GetIdWeaponNormal();
    }
    return DrawFrom(listIdWeaponRareRandom);
}

void RoleData::ReportNoModel(const char* draw) const {
    engine::LogError("RoleData '" + path() + "': 'weapons' is empty, so " + draw +
                     " has no index to deal; returning -1 (no weapon model)");
}

}  // namespace brakko
