/*
 * Registers the lobby's components, and the Stats::Type enum, with the engine's type registry.
 * Each component's registration is a chain of Field calls that pair a string with a pointer to a
 * member. The two halves are independent: renaming a member leaves its registered name as it was,
 * and the compiler checks the pointer but not the string.
 */
#include "game/ui/register_screen_types.h"

#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/ui/lobby/ui_main_lobby.h"
#include "game/ui/lobby/ui_setting.h"
#include "game/ui/lobby/ui_top.h"
#include "game/ui/lobby/ui_upgrade.h"
#include "game/ui/lobby/ui_upgrade_item.h"

namespace brakko {

void RegisterLobbyScreenTypes(engine::TypeRegistry& r) {
    // The values are written as plain numbers rather than taken from the enumerators, so a
    // reordering of Stats::Type would go unnoticed here. Keep the two in step.
    r.Enum<Stats::Type>({{"Speed", 0}, {"AtkSpeed", 1}, {"Size", 2}});
    // The registration passes through CanvasFields before the screen's own fields are added.
    // isFistOpen is left out because it is running state: it starts true and OnRewardGift clears
    // it. The two trans fields are the space and the starting point of the gift's coin flight.
    CanvasFields(r.Component<UiMainLobby>("UiMainLobby"))
        .Field("btnHide", &UiMainLobby::btnHide)
        .Field("btnLuckySpin", &UiMainLobby::btnLuckySpin)
        .Field("btnSkin", &UiMainLobby::btnSkin)
        .Field("btnSetting", &UiMainLobby::btnSetting)
        .Field("btnGift", &UiMainLobby::btnGift)
        .Field("listImgKeys", &UiMainLobby::listImgKeys)
        .Field("txtCurentLevel", &UiMainLobby::txtCurentLevel)
        .Field("uiSetting", &UiMainLobby::uiSetting)
        .Field("uiUpgrade", &UiMainLobby::uiUpgrade)
        .Field("transParentFxCoin", &UiMainLobby::transParentFxCoin)
        .Field("transStartMoveCoin", &UiMainLobby::transStartMoveCoin);
    // The entries differ by little, and one that pairs a name with the wrong member can still
    // compile, so check both halves of a copied line.
    CanvasFields(r.Component<UISetting>("UISetting"))
        .Field("btnMusic", &UISetting::btnMusic)
        .Field("txtMusic", &UISetting::txtMusic)
        .Field("btnSound", &UISetting::btnSound)
        .Field("txtSound", &UISetting::txtSound)
        .Field("btnRateUs", &UISetting::btnRateUs)
        .Field("btnClose", &UISetting::btnClose)
        .Field("btnResume", &UISetting::btnResume)
        .Field("txtTitle", &UISetting::txtTitle)
        .Field("sliderMusic", &UISetting::sliderMusic)
        .Field("sliderEffects", &UISetting::sliderEffects)
        .Field("sliderLook", &UISetting::sliderLook)
        .Field("sliderText", &UISetting::sliderText)
        .Field("btnInvertY", &UISetting::btnInvertY)
        .Field("txtInvertY", &UISetting::txtInvertY)
        .Field("btnVibration", &UISetting::btnVibration)
        .Field("txtVibration", &UISetting::txtVibration)
        .Field("btnPatterns", &UISetting::btnPatterns)
        .Field("txtPatterns", &UISetting::txtPatterns)
        .Field("btnControls", &UISetting::btnControls)
        .Field("controlsPage", &UISetting::controlsPage)
        .Field("btnControlsBack", &UISetting::btnControlsBack)
        .Field("btnControlsDefaults", &UISetting::btnControlsDefaults)
        .Field("keyButtons", &UISetting::keyButtons)
        .Field("keyTexts", &UISetting::keyTexts)
        .Field("padButtons", &UISetting::padButtons)
        .Field("padTexts", &UISetting::padTexts)
        .Field("storePageAddress", &UISetting::storePageAddress);
    // No CanvasFields here, unlike the two screens above. transCoin is the target of the lobby's
    // flying coins; if it is unset, UiMainLobby::AddGoldReward skips the flight and raises the
    // coin event once.
    r.Component<UiTop>("UiTop")
        .Field("txtGold", &UiTop::txtGold)
        .Field("btnSetting", &UiTop::btnSetting)
        .Field("transCoin", &UiTop::transCoin)
        .Field("listImgKeys", &UiTop::listImgKeys)
        .Field("objKey", &UiTop::objKey);
    r.Component<UIUpgrade>("UIUpgrade").Field("items", &UIUpgrade::items);
    r.Component<UIUpgradeItem>("UIUpgradeItem")
        .Field("statsType", &UIUpgradeItem::statsType)
        .Field("spriteEnable", &UIUpgradeItem::spriteEnable)
        .Field("spriteDisable", &UIUpgradeItem::spriteDisable)
        .Field("upgradeFX", &UIUpgradeItem::upgradeFX)
        .Field("imgIcon", &UIUpgradeItem::imgIcon)
        .Field("btnWatchVideo", &UIUpgradeItem::btnWatchVideo)
        .Field("btnAction", &UIUpgradeItem::btnAction)
        .Field("txtPrice", &UIUpgradeItem::txtPrice)
        .Field("txtLevel", &UIUpgradeItem::txtLevel)
        .Field("uiParticleSystem", &UIUpgradeItem::uiParticleSystem);
}

}  // namespace brakko
