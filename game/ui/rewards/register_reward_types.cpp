/*
 * Registers the components of the reward screens, the leaderboards and the notification manager
 * with the engine's type registry, giving each type a name and listing the members that can be set
 * from outside the code. Screens derived from UICanvas pass through CanvasFields before their own
 * fields are added. State that the code sets while running is mostly left out.
 */
#include "engine/content/type_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/services/notification_manager.h"
#include "game/ui/register_screen_types.h"
#include "game/ui/rewards/leaderboard.h"
#include "game/ui/rewards/lucky_wheel.h"
#include "game/ui/rewards/popup_chest_key.h"
#include "game/ui/rewards/popup_reward_end_game.h"

namespace brakko {

// Each string is separate from the C++ member it stands for, so renaming a member does not rename
// its field, and changing a string changes the name that the registry knows.
void RegisterRewardTypes(engine::TypeRegistry& r) {
    r.Component<RewardLuckyWheel>("RewardLuckyWheel")
        .Field("iconReward", &RewardLuckyWheel::iconReward)
        .Field("txtNumberCoin", &RewardLuckyWheel::txtNumberCoin)
        .Field("transIcon", &RewardLuckyWheel::transIcon)
        .Field("tranNumberCoin", &RewardLuckyWheel::tranNumberCoin);
    // WidthBar is registered with the pair 0 and 1e5, as is the wheel's own; the defaults of 630
    // and 700 lie between them.
    r.Component<ItemFreeReward>("ItemFreeReward")
        .Field("icon", &ItemFreeReward::icon)
        .Field("txtNumberSpin", &ItemFreeReward::txtNumberSpin)
        .Field("imgBg", &ItemFreeReward::imgBg)
        .Field("listSprBg", &ItemFreeReward::listSprBg)
        .Field("WidthBar", &ItemFreeReward::WidthBar, {0, 1e5});
    // The spin's slot, target angle and cooldown values are not registered, as they belong to a
    // running screen. dataLuckyWheel may stay unset, in which case the saved data's catalogue is
    // used.
    CanvasFields(r.Component<LuckyWheel>("LuckyWheel"))
        .Field("wheel", &LuckyWheel::wheel)
        .Field("btnFreeSpin", &LuckyWheel::btnFreeSpin)
        .Field("btnVideoSpin", &LuckyWheel::btnVideoSpin)
        .Field("btnBack", &LuckyWheel::btnBack)
        .Field("listItemRewards", &LuckyWheel::listItemRewards)
        .Field("listItemFreeSpin", &LuckyWheel::listItemFreeSpin)
        .Field("txtNumberDaily", &LuckyWheel::txtNumberDaily)
        .Field("rectPointNumberWatchVideoSpin", &LuckyWheel::rectPointNumberWatchVideoSpin)
        .Field("txtNumberWatchVideo", &LuckyWheel::txtNumberWatchVideo)
        .Field("imgBarProcessWatchVideo", &LuckyWheel::imgBarProcessWatchVideo)
        .Field("objClockFreeSpin", &LuckyWheel::objClockFreeSpin)
        .Field("txtClockFreeSpin", &LuckyWheel::txtClockFreeSpin)
        .Field("WidthBar", &LuckyWheel::WidthBar, {0, 1e5})
        .Field("dataLuckyWheel", &LuckyWheel::dataLuckyWheel);
    // popupChestKey is a field, yet PopupChestKey::Init overwrites it for every chest in its list.
    // The prize in _reward is left out because ItemChest::Init supplies it.
    r.Component<ItemChest>("ItemChest")
        .Field("btnChest", &ItemChest::btnChest)
        .Field("imgIconReward", &ItemChest::imgIconReward)
        .Field("objRewardCoin", &ItemChest::objRewardCoin)
        .Field("txtAmountCoin", &ItemChest::txtAmountCoin)
        .Field("popupChestKey", &ItemChest::popupChestKey);
    // The lengths of the two lists set how many key pictures and chests the room handles; the code
    // assumes no fixed number. The prize, video count and prize flag start afresh in Init and are
    // not registered.
    CanvasFields(r.Component<PopupChestKey>("PopupChestKey"))
        .Field("listObjKeys", &PopupChestKey::listObjKeys)
        .Field("listChest", &PopupChestKey::listChest)
        .Field("imgIconReward", &PopupChestKey::imgIconReward)
        .Field("btnVideo", &PopupChestKey::btnVideo)
        .Field("btnClose", &PopupChestKey::btnClose)
        .Field("btnDone", &PopupChestKey::btnDone);
    // Only the parts of the popup are listed; its reward and form come from Init at each opening.
    CanvasFields(r.Component<PopupRewardEndGame>("PopupRewardEndGame"))
        .Field("imgIcon", &PopupRewardEndGame::imgIcon)
        .Field("btnVideo", &PopupRewardEndGame::btnVideo)
        .Field("btnClose", &PopupRewardEndGame::btnClose)
        .Field("btnClaim", &PopupRewardEndGame::btnClaim)
        .Field("txtCoinReplace", &PopupRewardEndGame::txtCoinReplace)
        .Field("objParentRewards", &PopupRewardEndGame::objParentRewards);
    r.Component<ElementLeaderboard>("ElementLeaderboard")
        .Field("txtRank", &ElementLeaderboard::txtRank)
        .Field("txtScale", &ElementLeaderboard::txtScale)
        .Field("txtName", &ElementLeaderboard::txtName);
    r.Component<ElementLeaderboardEndgame>("ElementLeaderboardEndgame")
        .Field("txtRank", &ElementLeaderboardEndgame::txtRank)
        .Field("txtName", &ElementLeaderboardEndgame::txtName)
        .Field("txtGold", &ElementLeaderboardEndgame::txtGold);
    r.Component<UiLeaderBoardIngame>("UiLeaderBoardIngame")
        .Field("panel", &UiLeaderBoardIngame::panel)
        .Field("ListElementLeaderboards", &UiLeaderBoardIngame::ListElementLeaderboards)
        .Field("myElementLeaderboard", &UiLeaderBoardIngame::myElementLeaderboard);
    r.Component<NotificationManager>("NotificationManager")
        .Field("data", &NotificationManager::data);
}

}  // namespace brakko
