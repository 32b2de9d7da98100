// The picture of a reward on the reward screens: the item's own catalogue icon, or the coin
// when the item is already owned (it pays its coin value instead). Shared by the wheel, the
// chest room and the reward popup.
#pragma once

#include "game/vocabulary/enums.h"

#include <cstdint>

namespace engine {
class Image;
}

namespace brakko {

// Shows the item's icon (or the coin when `asCoins`), at native size unless `keepSize`; false
// (logged) when the catalogue has no icon for it, leaving the image as it was.
bool ShowRewardIcon(engine::Image& image, TypeEquipment kind, int32_t id, bool asCoins,
                    bool keepSize = false);
// The coin picture at native size.
void ShowCoinIcon(engine::Image& image);

}  // namespace brakko
