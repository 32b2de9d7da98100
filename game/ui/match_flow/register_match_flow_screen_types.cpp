/*
 * Tells the engine's type registry which components the match-flow screens consist of and which of
 * their fields it may know by name. RegisterMatchFlowScreenTypes makes one chain per component:
 * the type's name first, then pairs of a field name and a member pointer, some with a value range.
 * Members left out, such as PopupChooseRole's roleChosenItem, are run-time state that the code
 * fills itself.
 */
#include "engine/scene/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/progression/data_reward_end_game.h"
#include "game/ui/match_flow/force_bar.h"
#include "game/ui/match_flow/popup_boss_fight.h"
#include "game/ui/match_flow/popup_choose_powerup.h"
#include "game/ui/match_flow/popup_choose_role.h"
#include "game/ui/match_flow/popup_rate_game.h"
#include "game/ui/match_flow/ui_lose.h"
#include "game/ui/match_flow/ui_show_role.h"
#include "game/ui/match_flow/ui_win.h"
#include "game/ui/register_screen_types.h"
#include "game/ui/rewards/leaderboard.h"

namespace brakko {
namespace {

// Shared by RoleChooserItem and its subclass, so the two cannot drift apart. It works for both
// because a pointer to a base class member also applies to a derived class.
template <class T>
void ItemFields(engine::TypeBuilder<T> b) {
    // fxWeapon is left out: Init creates and replaces that object while the game runs.
    b.Field("button", &RoleChooserItem::button)
        .Field("imageRole", &RoleChooserItem::imageRole)
        .Field("textMesh", &RoleChooserItem::textMesh)
        .Field("textWeapon", &RoleChooserItem::textWeapon)
        .Field("transParentFx", &RoleChooserItem::transParentFx)
        .Field("popupChooseRole", &RoleChooserItem::popupChooseRole);
}

}  // namespace

// The strings are separate from the C++ identifiers: renaming a member does not rename its
// registered field, and data that uses the old string needs the string kept.
void RegisterMatchFlowScreenTypes(engine::TypeRegistry& r) {
    ItemFields(r.Component<RoleChooserItem>("RoleChooserItem"));
    // Registered under its own name although it adds no fields, because its Start, which deals
    // Bunny, is what sets it apart.
    ItemFields(r.Component<RoleChooseItemPoppy>("RoleChooseItemPoppy"));
    // CanvasFields takes the builder first and returns it, so a screen's own fields follow in the
    // same chain. ForceBar and PopupRateGame are registered without it.
    CanvasFields(r.Component<PopupChooseRole>("PopupChooseRole"))
        .Field("roleChooserItems", &PopupChooseRole::roleChooserItems)
        .Field("btNoThanks", &PopupChooseRole::btNoThanks);
    CanvasFields(r.Component<PopupChoosePowerup>("PopupChoosePowerup"))
        .Field("btnX2Scale", &PopupChoosePowerup::btnX2Scale)
        .Field("btnSpeedup", &PopupChoosePowerup::btnSpeedup)
        .Field("btnNoThanks", &PopupChoosePowerup::btnNoThanks);
    CanvasFields(r.Component<UiShowRole>("UiShowRole"))
        .Field("listObjImposter", &UiShowRole::listObjImposter)
        .Field("imgBackground", &UiShowRole::imgBackground)
        .Field("txtRole", &UiShowRole::txtRole)
        .Field("imgWeapon", &UiShowRole::imgWeapon)
        .Field("txtWeapon", &UiShowRole::txtWeapon);
    // The lower bound of 0.01 keeps the sweep time above zero.
    r.Component<ForceBar>("ForceBar")
        .Field("handle", &ForceBar::handle)
        .Field("MaxPosition", &ForceBar::MaxPosition, engine::kUiRange)
        .Field("MinPosition", &ForceBar::MinPosition, engine::kUiRange)
        .Field("sweepSeconds", &ForceBar::sweepSeconds, {0.01, 60});
    // The win screen's gold, multiplier and counters are not registered; UiWin::Init sets them for
    // each win.
    CanvasFields(r.Component<UiWin>("UiWin"))
        .Field("btnCollectGold", &UiWin::btnCollectGold)
        .Field("btnX3Coin", &UiWin::btnX3Coin)
        .Field("forceBar", &UiWin::forceBar)
        .Field("txtValue", &UiWin::txtValue)
        .Field("iconRewardBg", &UiWin::iconRewardBg)
        .Field("iconReward", &UiWin::iconReward)
        .Field("imgProcessReward", &UiWin::imgProcessReward)
        .Field("txtProcessReward", &UiWin::txtProcessReward)
        .Field("txtCoin", &UiWin::txtCoin)
        .Field("txtCoinBonus", &UiWin::txtCoinBonus)
        .Field("txtMultiplier", &UiWin::txtMultiplier)
        .Field("txtCoinReward", &UiWin::txtCoinReward)
        .Field("dataRewards", &UiWin::dataRewards)
        .Field("objFx", &UiWin::objFx)
        .Field("placeRow", &UiWin::placeRow);
    // The countdown tween and reviveOpen_ stay out, since UiLose::Show starts both anew.
    CanvasFields(r.Component<UiLose>("UiLose"))
        .Field("btnRetry", &UiLose::btnRetry)
        .Field("btnSkipLevel", &UiLose::btnSkipLevel)
        .Field("imgSkipLevelBg", &UiLose::imgSkipLevelBg);
    CanvasFields(r.Component<PopupBossFight>("PopupBossFight"))
        .Field("btnPlay", &PopupBossFight::btnPlay)
        .Field("btnNoThanks", &PopupBossFight::btnNoThanks)
        .Field("listObjBossFight", &PopupBossFight::listObjBossFight);
    // `star` is not registered: Start sets it to 0. The two colours are, so the star looks can be
    // changed without touching code.
    r.Component<PopupRateGame>("PopupRateGame")
        .Field("panel", &PopupRateGame::panel)
        .Field("btnConfirm", &PopupRateGame::btnConfirm)
        .Field("listBtnStar", &PopupRateGame::listBtnStar)
        .Field("listImgStar", &PopupRateGame::listImgStar)
        .Field("colorStarEmpty", &PopupRateGame::colorStarEmpty, engine::kColourRange)
        .Field("colorStarFull", &PopupRateGame::colorStarFull, engine::kColourRange);
}

}  // namespace brakko
