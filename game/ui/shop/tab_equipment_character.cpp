/*
 * Fills the shop's content tabs from their records, hides what has none, and reports the current
 * page and page count to the shop, which draws the dots. The tab kinds differ just in the list
 * their Items reads; the rest is shared. Page turns arrive through the scroller's event,
 * subscribed in Awake and dropped in OnDestroy. The top button and the page dot each switch one
 * image between two sprites of the same atlas.
 */
#include "game/ui/shop/tab_equipment_character.h"

#include "engine/core/log.h"
#include "engine/render/sprite_atlas_asset.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/page_snap.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_sprite.h"
#include "game/ui/lobby/ui_sounds.h"
#include "game/ui/shop/item_skin_shop.h"
#include "game/ui/shop/shop_character.h"

namespace brakko {
namespace {

// Swaps `image` to the sprite `name` of its own atlas; a missing name is logged once per call.
void SwapSprite(engine::Image* image, const std::vector<std::string>& names, size_t index,
                const char* owner) {
    // An image with too few names keeps its sprite without a log line, so a component may leave
    // its name list empty.
    if (image == nullptr || index >= names.size()) {
        return;
    }
    // The atlas is looked up from the texture the image shows now, so the image must start out on
    // a sprite of the atlas that holds both states.
    engine::SpriteAtlasAsset* atlas = engine::SpriteAtlasAsset::SourceOf(image->sprite.texture);
    if (!engine::FindSpriteRef(atlas, names[index], image->sprite)) {
        engine::LogError(std::string(owner) + ": sprite '" + names[index] +
                         "' is not in the image's atlas; the image is left as it was");
    }
}

// Null references are passed on as null pointers: dropping them would shift later entries, and
// entry i must stay paired with record i.
template <class T>
void Collect(const std::vector<engine::Ref<T>>& items, std::vector<ItemSkinShop*>& out) {
    for (const engine::Ref<T>& item : items) {
        out.push_back(item.Get());
    }
}

}  // namespace

void TabEquipmentCharacter::Awake() {
    if (engine::PageSnap* snap = scrollViewController.Get()) {
        // The callback captures this, so the token is kept for OnDestroy to unsubscribe before the
        // tab is gone.
        pageToken_ = snap->onPageChanged.Subscribe([this](int page) { OnPageChanged(page); });
    }
}

void TabEquipmentCharacter::OnDestroy() {
    if (engine::PageSnap* snap = scrollViewController.Get()) {
        snap->onPageChanged.Unsubscribe(pageToken_);
    }
}

// Counts pages by their own active flag, so the result is right only after Init has shown and
// hidden them.
int TabEquipmentCharacter::PageCount() const {
    int pages = 0;
    for (const engine::Ref<engine::GameObject>& page : listPageItems) {
        pages += page.Get() != nullptr && page.Get()->activeSelf() ? 1 : 0;
    }
    return pages;
}

void TabEquipmentCharacter::Init(const std::vector<DataShop>& listData, bool isRestPosTab) {
    std::vector<ItemSkinShop*> items;
    Items(items);
    if (items.size() < listData.size()) {
        engine::LogError("Shop tab '" + gameObject().name() +
                         "': " + std::to_string(listData.size()) + " records but " +
                         std::to_string(items.size()) + " entries; the rest are not shown");
    }
    // A page shows while at least one of its entries has a record.
    for (const engine::Ref<engine::GameObject>& page : listPageItems) {
        // All pages go off first and come back as records land on them. With 6 entries a page and
        // 8 records, entries 0 to 7 turn on pages 0 and 1, page 2 stays hidden, and PageCount
        // gives 2.
        if (engine::GameObject* p = page.Get()) {
            p->SetActive(false);
        }
    }
    for (size_t i = 0; i < items.size(); ++i) {
        ItemSkinShop* item = items[i];
        if (item == nullptr) {
            continue;
        }
        const bool used = i < listData.size();
        item->gameObject().SetActive(used);
        if (!used) {
            continue;
        }
        // A page is recognised as the direct parent of an entry; one nested deeper would not turn
        // its page on.
        if (engine::Transform* parent = item->transform().parent()) {
            for (const engine::Ref<engine::GameObject>& page : listPageItems) {
                if (page.Get() == &parent->gameObject()) {
                    page.Get()->SetActive(true);
                }
            }
        }
        item->Init(listData[i]);
    }
    // Without the flag the scroll position, the page index and the dots stay as they are, so a
    // refresh does not throw the player back to the first page.
    if (isRestPosTab) {
        maxIndex = PageCount();
        Reset();
    }
}

void TabEquipmentCharacter::Reset() {
    if (engine::RectTransform* content = rectTransParent.Get()) {
        content->anchoredPosition = {0.0f, 0.0f};
    }
    if (engine::PageSnap* snap = scrollViewController.Get()) {
        snap->GoToPage(0, false);
    }
    // Set directly, with an unconditional redraw after it, because OnPageChanged ignores a page
    // that is already current and would leave the dots undrawn. maxIndex is a count of pages, not
    // the last index: 2 pages give 2.
    currentIndex = 0;
    maxIndex = PageCount();
    RedrawDots();
}

void TabEquipmentCharacter::OnPageChanged(int page) {
    if (page == currentIndex) {
        return;
    }
    currentIndex = page;
    RedrawDots();
}

void TabEquipmentCharacter::RedrawDots() const {
    if (ShopCharacter* shop = shopCharacter.Get()) {
        shop->SetupTabBottom(currentIndex, maxIndex);
    }
}

void TabHat::Items(std::vector<ItemSkinShop*>& out) const {
    Collect(listItemHats, out);
}
void TabContentSkin::Items(std::vector<ItemSkinShop*>& out) const {
    Collect(listItems, out);
}
void TabContentPet::Items(std::vector<ItemSkinShop*>& out) const {
    Collect(listItems, out);
}
void TabContentSkill::Items(std::vector<ItemSkinShop*>& out) const {
    Collect(listItems, out);
}

void TabTopShopCharacter::Awake() {
    if (engine::Button* b = btnTab.Get()) {
        // The shop is looked up at click time, so SetShop may come after Awake. The sound plays
        // even when no shop is set.
        click_ = b->onClick.Subscribe([this] {
            if (ShopCharacter* shop = shopController.Get()) {
                shop->ActiveContentTab(int(type));
            }
            PlayButtonSound();
        });
    }
}

void TabTopShopCharacter::OnDestroy() {
    if (engine::Button* b = btnTab.Get()) {
        b->onClick.Unsubscribe(click_);
    }
}

void TabTopShopCharacter::SetShop(ShopCharacter* shop) {
    shopController = shop;
}

void TabTopShopCharacter::SetSelected(bool selected) {
    // The state is stored before the sprite swap, so IsSelected holds even if the image or the
    // sprite is missing.
    selected_ = selected;
    SwapSprite(imgButton.Get(), listSprStateTabs, selected ? 0 : 1, "TabTopShopCharacter");
}

void ElementTabBottom::SetCurrent(bool current) {
    current_ = current;
    SwapSprite(imgIcon.Get(), listSprTab, current ? 0 : 1, "ElementTabBottom");
}

}  // namespace brakko
