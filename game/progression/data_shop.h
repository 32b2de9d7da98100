// The shop's catalogue: one DataShop record per item of each kind, in shop display order, and
// how the item unlocks (TypeUnlockSkin bits, combinable). The ids index the icon list of their
// kind (and for hats the shared hat templates); the content check keeps them there.
#pragma once

#include "engine/content/asset.h"
#include "game/vocabulary/enums.h"

#include <cstdint>
#include <vector>

namespace brakko {

struct DataShop {
    int32_t idSkin = 0;             // item id within its kind
    int32_t typeUnlock = 0;         // TypeUnlockSkin bits: SPIN 2, COIN 4, VIDEO 8
    int32_t numberVideoUnlock = 0;  // videos needed
    int32_t numberCoinUnlock = 0;   // price in coins
    int32_t levelUnlock = 0;        // design note only; the game does not read it

    bool Has(TypeUnlockSkin flag) const { return (typeUnlock & int32_t(flag)) != 0; }
};

class DataShopSkin : public engine::Asset {
public:
    std::vector<DataShop> listDataShopHats;
    std::vector<DataShop> listDataShopSkins;
    std::vector<DataShop> listDataShopPets;
    std::vector<DataShop> listDataShopSkills;

    const std::vector<DataShop>& List(TypeEquipment kind) const;
};

}  // namespace brakko
