/*
 * Changes the wallet by reading the stored count, adding to it and storing the result through the
 * data manager, so no balance is held here. The event is raised after the write, whatever its
 * status, and the status goes back to the caller. Construction repairs the first skill before
 * anything else uses the object.
 */
#include "game/progression/profile.h"

#include <algorithm>
#include <limits>

#include "game/progression/player_data_manager.h"

namespace brakko {
namespace {

// Adds in 64 bits, as int32 overflow is undefined: 2147483000 + 1000 gives 2147483647.
int32_t ClampedSum(int32_t a, int32_t b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace

Profile::Profile(PlayerDataManager& data) : data_(data) {
    if (!data_.GetUnlockSkin(TypeEquipment::SKILL, 0)) {
        data_.SetUnlockSkin(TypeEquipment::SKILL, 0);
    }
    // Read after the unlock, which equips too, so this catches a store where skill 0 is owned but
    // nothing is worn.
    if (data_.GetIdEquipSkin(TypeEquipment::SKILL) == -1) {
        data_.SetIdEquipSkin(TypeEquipment::SKILL, 0);
    }
}

engine::PrefStatus Profile::AddGold(int32_t goldBonus, std::string_view /*analytic*/,
                                    bool isRunAnimation) {
    const engine::PrefStatus status = data_.SetGold(ClampedSum(data_.GetGold(), goldBonus));
    if (!isRunAnimation) {
        data_.actionUITop.Raise(TypeItem::Coin);
    }
    return status;
}

int32_t Profile::GetGold() const {
    return data_.GetGold();
}

engine::PrefStatus Profile::AddKey(int32_t amount, std::string_view /*analytic*/) {
    const engine::PrefStatus status = data_.SetKey(ClampedSum(data_.GetKey(), amount));
    if (amount == 1) {
        data_.actionUITop.Raise(TypeItem::Key);
    }
    return status;
}

int32_t Profile::GetKey() const {
    return data_.GetKey();
}

int32_t Profile::GetNumberPlay() const {
    return data_.GetNumberPlay();
}

engine::PrefStatus Profile::SetNumberPlay(int32_t num) {
    return data_.SetNumberPlay(num);
}

}  // namespace brakko
