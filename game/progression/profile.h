// Profile: the player's wallet (coins and keys) over the saved data, and the guarantee that the
// first skill is owned and worn. It tells the top bar to animate through the data manager's
// actionUITop. Built with the PlayerDataManager it works through (the GameManager's), which
// must outlive it. Main thread only.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/prefs/pref_store.h"

namespace brakko {

class PlayerDataManager;

class Profile {
public:
    // Makes sure skill 0 is unlocked (which equips it) and, if no skill is equipped, equips it.
    explicit Profile(PlayerDataManager& data);

    // Adds `goldBonus` coins (negative spends; callers check the balance first). The sum is
    // clamped to the int32 range. Raises actionUITop(Coin) unless `isRunAnimation`: then the
    // caller's flying coins raise it as they land. `analytic` labels the source; unused here.
    engine::PrefStatus AddGold(int32_t goldBonus, std::string_view analytic,
                               bool isRunAnimation = false);
    int32_t GetGold() const;
    // Adds `amount` keys (clamped like gold); raises actionUITop(Key) only when `amount` is 1.
    engine::PrefStatus AddKey(int32_t amount, std::string_view analytic);
    int32_t GetKey() const;
    int32_t GetNumberPlay() const;
    engine::PrefStatus SetNumberPlay(int32_t num);

private:
    PlayerDataManager& data_;
};

}  // namespace brakko
