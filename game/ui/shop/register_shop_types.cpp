/*
 * Describes the shop's components to the type registry, pairing each type and field name with the
 * C++ member it fills. Two helper templates add the fields shared by the four entry kinds and the
 * four content tabs, then hand the builder back so a type can chain its own fields. State that the
 * shop code sets while running, such as an entry's dataShop or the preview's skinChanger, is not
 * registered.
 */
#include "engine/content/type_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/page_snap.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/ui/register_screen_types.h"
#include "game/ui/shop/item_skin_shop.h"
#include "game/ui/shop/shop_character.h"
#include "game/ui/shop/tab_equipment_character.h"

namespace brakko {
namespace {

// The members belong to ItemSkinShop, but the builder stays typed on the concrete T; a pointer to
// a base member converts to one of the derived class. A field added to the base class needs only
// one new line here to reach all four kinds.
template <class T>
engine::TypeBuilder<T> ItemFields(engine::TypeBuilder<T> b) {
    return b.Field("icon", &ItemSkinShop::icon)
        .Field("listBtnBehavior", &ItemSkinShop::listBtnBehavior)
        .Field("btnView", &ItemSkinShop::btnView)
        .Field("txtVideo", &ItemSkinShop::txtVideo)
        .Field("txtCoin", &ItemSkinShop::txtCoin)
        .Field("shopCharacter", &ItemSkinShop::shopCharacter);
}

template <class T>
engine::TypeBuilder<T> TabFields(engine::TypeBuilder<T> b) {
    // Takes and returns the builder by value so that the caller can go on chaining after the
    // shared fields.
    return b.Field("listPageItems", &TabEquipmentCharacter::listPageItems)
        .Field("rectTransParent", &TabEquipmentCharacter::rectTransParent)
        .Field("scrollViewController", &TabEquipmentCharacter::scrollViewController)
        .Field("shopCharacter", &TabEquipmentCharacter::shopCharacter);
}

}  // namespace

void RegisterShopScreenTypes(engine::TypeRegistry& r) {
    // The four entry types add no fields of their own, so the shared set is complete for them.
    ItemFields(r.Component<ItemHat>("ItemHat"));
    ItemFields(r.Component<ItemSkin>("ItemSkin"));
    ItemFields(r.Component<ItemPet>("ItemPet"));
    ItemFields(r.Component<ItemSkill>("ItemSkill"));
    // The hat tab's list is named listItemHats, while the other three tabs use listItems; the
    // strings have to follow the members.
    TabFields(r.Component<TabHat>("TabHat")).Field("listItemHats", &TabHat::listItemHats);
    TabFields(r.Component<TabContentSkin>("TabContentSkin"))
        .Field("listItems", &TabContentSkin::listItems);
    TabFields(r.Component<TabContentPet>("TabContentPet"))
        .Field("listItems", &TabContentPet::listItems);
    TabFields(r.Component<TabContentSkill>("TabContentSkill"))
        .Field("listItems", &TabContentSkill::listItems);
    r.Component<TabTopShopCharacter>("TabTopShopCharacter")
        .Field("type", &TabTopShopCharacter::type)
        .Field("btnTab", &TabTopShopCharacter::btnTab)
        .Field("listSprStateTabs", &TabTopShopCharacter::listSprStateTabs)
        .Field("imgButton", &TabTopShopCharacter::imgButton);
    r.Component<ElementTabBottom>("ElementTabBottom")
        .Field("imgIcon", &ElementTabBottom::imgIcon)
        .Field("listSprTab", &ElementTabBottom::listSprTab);
    // CanvasFields comes first, and the shop's own fields are chained onto the builder it returns.
    // The stage position is the one field here that also passes engine::kWorldRange.
    CanvasFields(r.Component<ShopCharacter>("ShopCharacter"))
        .Field("listContents", &ShopCharacter::listContents)
        .Field("listTabsTop", &ShopCharacter::listTabsTop)
        .Field("dataShopSkin", &ShopCharacter::dataShopSkin)
        .Field("listObjTabBottom", &ShopCharacter::listObjTabBottom)
        .Field("objNotEnoughtGold", &ShopCharacter::objNotEnoughtGold)
        .Field("btnNotEnoughtGold", &ShopCharacter::btnNotEnoughtGold)
        .Field("btnClose", &ShopCharacter::btnClose)
        .Field("previewStage", &ShopCharacter::previewStage)
        .Field("previewStagePosition", &ShopCharacter::previewStagePosition, engine::kWorldRange)
        .Field("petsFolder", &ShopCharacter::petsFolder);
}

}  // namespace brakko
