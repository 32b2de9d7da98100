/*
 * Builds the first scene of the build list into a scratch scene, picks out the components that
 * hold the catalogue's assets, and runs the shop and catalogue checks on them. Findings are
 * strings appended to one shared list, so a failed check does not stop those after it. The scratch
 * objects are destroyed before the scene is released, and the list is printed last; its size is
 * the return value.
 */
#include "game/ui/shop/shop_content_checks.h"

#include "engine/content/asset_database.h"
#include "engine/content/scene_loading.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "game/common/prefab_storage.h"
#include "game/progression/catalogue_checks.h"
#include "game/progression/data_notification.h"
#include "game/progression/data_shop.h"
#include "game/progression/player_data_manager.h"
#include "game/ui/shop/item_skin_shop.h"
#include "game/ui/shop/shop_character.h"
#include "game/ui/shop/tab_equipment_character.h"

#include <cstdio>

namespace brakko {
namespace {

// Indexed by the same k that is cast to TypeEquipment, as is kTabLists, so both arrays must follow
// the enum's order. They serve the messages alone: a wrong order would name the wrong field but
// leave the counts right.
constexpr const char* kShopLists[] = {"listDataShopHats", "listDataShopSkins", "listDataShopPets",
                                      "listDataShopSkills"};
constexpr const char* kTabLists[] = {"listItemHats", "listItems", "listItems", "listItems"};

// Returns the first match in the scene's object order, or null when no object carries a T; later
// matches are ignored.
template <class T>
T* FindInScene(const engine::Scene& scene) {
    for (size_t i = 0; i < scene.objectCount(); ++i) {
        if (auto* c = scene.object(i).GetComponent<T>()) {
            return c;
        }
    }
    return nullptr;
}

}  // namespace

void CheckShopTabs(const ShopCharacter& shop, const std::string& file,
                   std::vector<std::string>* problems) {
    // Without the catalogue there is no record count to compare the tabs with, so this single
    // problem replaces the per-tab ones.
    if (shop.dataShopSkin == nullptr) {
        problems->push_back(file + ": ShopCharacter dataShopSkin is not set");
        return;
    }
    for (int k = 0; k < 4; ++k) {
        const auto kind = TypeEquipment(k);
        const size_t records = shop.dataShopSkin->List(kind).size();
        TabEquipmentCharacter* tab = shop.Content(kind);
        // A kind without records may do without a tab; a missing tab is a problem once it leaves
        // records with nowhere to show.
        if (tab == nullptr) {
            if (records > 0) {
                problems->push_back(file + ": ShopCharacter listContents[" + std::to_string(k) +
                                    "] is missing; " + std::to_string(records) + " records of " +
                                    shop.dataShopSkin->path() + " " + kShopLists[k] +
                                    " have no tab");
            }
            continue;
        }
        std::vector<ItemSkinShop*> items;
        tab->Items(items);
        size_t present = 0;
        for (ItemSkinShop* item : items) {
            // Null slots do not count as entries: 10 slots with one null against 10 records give 9
            // and are reported. Surplus entries pass, since the tab's Init hides them.
            present += item != nullptr ? 1 : 0;
        }
        if (present < records) {
            problems->push_back(file + ": tab '" + tab->gameObject().name() + "' " + kTabLists[k] +
                                " has " + std::to_string(present) + " entries, fewer than the " +
                                std::to_string(records) + " records of " +
                                shop.dataShopSkin->path() + " " + kShopLists[k]);
        }
    }
}

int ValidateCatalogueContent(engine::AssetDatabase& assets) {
    const std::vector<std::string> build = engine::LoadBuildList(assets);
    if (build.empty()) {
        return 0;  // reported by the level checks
    }
    const std::string& path = build[0];
    std::vector<std::string> problems;
    engine::Scene scratch(path, path, -1, false);
    // A failed build adds one problem and skips the checks, but still goes through the teardown
    // below.
    if (assets.BuildScene(scratch)) {
        const PlayerDataManager* data = FindInScene<PlayerDataManager>(scratch);
        const ShopCharacter* shop = FindInScene<ShopCharacter>(scratch);
        const PrefabStorage* storage = FindInScene<PrefabStorage>(scratch);
        if (data == nullptr) {
            problems.push_back(path + ": no PlayerDataManager");
        }
        if (shop == nullptr) {
            problems.push_back(path + ": no ShopCharacter");
        } else {
            CheckShopTabs(*shop, path + " object '" + shop->gameObject().name() + "'", &problems);
        }
        CatalogueAssets catalogue;
        // Without a PlayerDataManager these fields keep their defaults, and CheckCatalogue still
        // runs on what was found.
        if (data != nullptr) {
            catalogue.textures = data->DataTexture;
            catalogue.wheel = data->DataLuckyWheel;
            catalogue.track = data->DataRewardEndGame;
            catalogue.skins = data->DataTextureSkin;
        }
        catalogue.shop = shop != nullptr ? shop->dataShopSkin : nullptr;
        catalogue.notifications = assets.Load<DataNotification>(kNotificationsPath);
        // -1 tells "no PrefabStorage in the scene" apart from a storage whose hat list is empty,
        // which gives 0.
        catalogue.hatTemplates = storage != nullptr ? int(storage->Hats.size()) : -1;
        CheckCatalogue(catalogue, &problems);
    } else {
        problems.push_back(path + ": the scene does not build; the catalogue is not checked");
    }
    // The roots are gathered into a vector of their own first, so the loop does not walk the
    // scene's list while objects leave it.
    std::vector<engine::GameObject*> roots;
    scratch.GetRootObjects(roots);
    for (engine::GameObject* root : roots) {
        assets.world().DestroyImmediate(root);
    }
    assets.ReleaseScene(scratch);
    for (const std::string& p : problems) {
        std::fprintf(stderr, "%s\n", p.c_str());
    }
    std::printf("catalogue: %zu problems\n", problems.size());
    return int(problems.size());
}

}  // namespace brakko
