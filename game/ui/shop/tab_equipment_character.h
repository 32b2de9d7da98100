// The shop's tabs. TabEquipmentCharacter is one paged content area: its entries sit on pages
// side by side in a scrolled content, a page-snapping scroller moves between them, and the
// shop's page dots follow the current page. Init gives entry i the record i; entries past the
// records are hidden, and pages left without an entry with them. TabTopShopCharacter is the
// top button that selects a kind's content tab. ElementTabBottom is one page dot.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "game/progression/data_shop.h"
#include "game/vocabulary/enums.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class PageSnap;
class RectTransform;
}  // namespace engine

namespace brakko {

class ItemHat;
class ItemPet;
class ItemSkill;
class ItemSkin;
class ItemSkinShop;
class ShopCharacter;

class TabEquipmentCharacter : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> listPageItems;
    engine::Ref<engine::RectTransform> rectTransParent;
    engine::Ref<engine::PageSnap> scrollViewController;  // may be absent
    engine::Ref<ShopCharacter> shopCharacter;            // draws the page dots
    int currentIndex = 0;
    int maxIndex = 0;

    // Entries in record order.
    virtual void Items(std::vector<ItemSkinShop*>& out) const = 0;
    virtual void Init(const std::vector<DataShop>& listData, bool isRestPosTab);
    // Back to the first page, dots redrawn.
    void Reset();
    int PageCount() const;

    void Awake() override;
    void OnDestroy() override;

private:
    void OnPageChanged(int page);
    void RedrawDots() const;

    engine::EventToken pageToken_;
};

class TabHat : public TabEquipmentCharacter {
public:
    std::vector<engine::Ref<ItemHat>> listItemHats;
    void Items(std::vector<ItemSkinShop*>& out) const override;
};

class TabContentSkin : public TabEquipmentCharacter {
public:
    std::vector<engine::Ref<ItemSkin>> listItems;
    void Items(std::vector<ItemSkinShop*>& out) const override;
};

class TabContentPet : public TabEquipmentCharacter {
public:
    std::vector<engine::Ref<ItemPet>> listItems;
    void Items(std::vector<ItemSkinShop*>& out) const override;
};

class TabContentSkill : public TabEquipmentCharacter {
public:
    std::vector<engine::Ref<ItemSkill>> listItems;
    void Items(std::vector<ItemSkinShop*>& out) const override;
};

class TabTopShopCharacter : public engine::Component {
public:
    TypeTabShopCharacter type = TypeTabShopCharacter::HAT;
    engine::Ref<engine::Button> btnTab;
    std::vector<std::string> listSprStateTabs;  // sprite names: 0 selected, 1 not selected
    engine::Ref<engine::Image> imgButton;
    engine::Ref<ShopCharacter> shopController;

    void SetShop(ShopCharacter* shop);
    void SetSelected(bool selected);
    bool IsSelected() const { return selected_; }

    void Awake() override;
    void OnDestroy() override;

private:
    engine::EventToken click_;
    bool selected_ = false;
};

class ElementTabBottom : public engine::Component {
public:
    engine::Ref<engine::Image> imgIcon;
    std::vector<std::string> listSprTab;  // sprite names: 0 current page, 1 other page

    void SetCurrent(bool current);
    bool IsCurrent() const { return current_; }

private:
    bool current_ = false;
};

}  // namespace brakko
