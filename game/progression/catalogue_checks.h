// The rules the game trusts of its catalogue: every item id of the shop, the reward tracks and
// the wheel indexes the icon list of its kind (hats also the shared hat templates), every icon
// name is in the icon atlas, every skin that can be worn or dealt to bots has a colour and a
// texture, the wheel has exactly one prize per slot and only prizes it can
// give. Each problem names the file, the record and the field.
#pragma once

#include <string>
#include <vector>

namespace brakko {

class DataLuckyWheel;
class DataNotification;
class DataRewardEndGame;
class DataShopSkin;
class DataTexture;
class DataTextureSkin;

struct CatalogueAssets {
    const DataShopSkin* shop = nullptr;
    const DataTexture* textures = nullptr;
    const DataLuckyWheel* wheel = nullptr;
    const DataRewardEndGame* track = nullptr;
    const DataNotification* notifications = nullptr;
    const DataTextureSkin* skins = nullptr;
    int hatTemplates = -1;  // the shared hat template count; -1: not checked
};

// A missing asset is itself a problem (the game would show empty shop tabs or icons).
void CheckCatalogue(const CatalogueAssets& assets, std::vector<std::string>* problems);

}  // namespace brakko
