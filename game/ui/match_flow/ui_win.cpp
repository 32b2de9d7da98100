/*
 * Runs the win screen from the gold count to the next level. Init starts the counters and the
 * multiplier bar, moves the reward track on by one win and pays the leaderboard prize; Update then
 * keeps the video amount in step with the bar. The player takes either the plain gold or the
 * multiplied gold, and `granted_` makes the two exclude each other. Both end in Leave, which opens
 * the boss offer or loads a level. Init has to run once per win, since it changes saved data.
 */
#include "game/ui/match_flow/ui_win.h"

#include "engine/core/log.h"
#include "engine/core/saturating.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/match/game_manager.h"
#include "game/match/leaderboard_feed.h"
#include "game/match/level_manager.h"
#include "game/progression/data_reward_end_game.h"
#include "game/progression/data_reward_leader_board.h"
#include "game/progression/data_texture.h"
#include "game/progression/player_data_manager.h"
#include "game/progression/profile.h"
#include "game/services/varnok_remote_config.h"
#include "game/ui/match_flow/force_bar.h"
#include "game/ui/match_flow/popup_boss_fight.h"
#include "game/ui/match_flow/popup_rate_game.h"
#include "game/ui/match_flow/screen_support.h"
#include "game/ui/reward_video.h"
#include "game/ui/rewards/leaderboard.h"
#include "game/ui/ui_controller.h"

#include <algorithm>
#include <string>

namespace brakko {
namespace {

// The preference that records that the rate popup was offered: 0 or absent means not yet.
constexpr const char* kShowRateKey = "showRate";
// The delays and the progress time are in seconds.
constexpr float kFxDelay = 0.5f;
constexpr float kRateDelay = 0.5f;
constexpr float kRewardPopupDelay = 1.0f;
constexpr float kLeaveDelay = 0.5f;
constexpr float kProgressSeconds = 1.0f;

void SetText(engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) {
        t->SetText(value);
    }
}

void SetActive(engine::GameObject* o, bool active) {
    if (o != nullptr) {
        o->SetActive(active);
    }
}

// Plus(50) gives "+50".
std::string Plus(int64_t value) {
    return "+" + std::to_string(value);
}

}  // namespace

// Ties each counter to its text and prefix once; Init and Update later just give them numbers. The
// video amount has two counters because it stands in two texts.
void UiWin::OnCreate() {
    collectCount_.Bind(txtCoin.Get(), "COLLECT ", "", kCollectCountSeconds);
    valueCount_.Bind(txtValue.Get(), "+", "", kBonusRollSeconds);
    bonusCount_.Bind(txtCoinBonus.Get(), "+", "", kBonusRollSeconds);
    if (engine::Button* b = btnCollectGold.Get()) {
        b->onClick.Subscribe([this] { OnClickBtnNoThank(); });
    }
    if (engine::Button* b = btnX3Coin.Get()) {
        b->onClick.Subscribe([this] { OnClickBtnX3Coin(); });
    }
}

// The percent tween writes to members through `this`, so it must stop before the screen is gone.
void UiWin::OnDestroy() {
    tweenCoin.Kill();
    for (TickingCounter* c : {&collectCount_, &valueCount_, &bonusCount_}) {
        c->Kill();
    }
    for (engine::TweenHandle& t : fillTweens_) {
        t.Kill();
    }
}

// A track set on the screen takes precedence over the one in the player data; null means there is
// neither.
DataRewardEndGame* UiWin::Track() const {
    if (dataRewards != nullptr) {
        return dataRewards;
    }
    PlayerDataManager* data = PlayerData();
    return data != nullptr ? data->DataRewardEndGame : nullptr;
}

// Resets the screen for a new win. A negative amount counts as 0, so a win cannot take gold away.
void UiWin::Init(int32_t gold) {
    _gold = std::max(gold, 0);
    granted_ = false;
    // No real amount is -1, so the first Update sees a change and brings the texts in line with
    // the bar.
    shownValue_ = -1;
    GameManager* gm = GameManager::Instance;
    LevelManager* level = gm != nullptr ? gm->CurrentLevelManager() : nullptr;
    ratioBonus = level != nullptr && level->isTimeLevel ? kRatioBonusTimeLevel : kRatioBonus;
    SetActive(objFx.Get(), false);
    // Put at 0 first, so the count rises from there and not from the last win's amount.
    collectCount_.Show(0);
    collectCount_.CountTo(_gold);
    if (engine::Button* x3 = btnX3Coin.Get()) {
        x3->gameObject().SetActive(true);
        x3->interactable = true;
    }
    if (engine::Button* collect = btnCollectGold.Get()) {
        collect->interactable = true;
    }
    // The video pays the bar's multiplier, so the button's amount follows the bar (Update).
    ForceBar* bar = forceBar.Get();
    if (bar != nullptr) {
        bar->StartRunning();
    }
    // Without a bar the fixed ratio of the level type is shown. With 50 gold and a value of 3 both
    // texts read +150; the product is formed in 64 bits.
    const int32_t paid = bar != nullptr ? bar->GetValue() : ratioBonus;
    bonusCount_.Show(int64_t{_gold} * paid);
    valueCount_.Show(int64_t{_gold} * paid);
    SetText(txtMultiplier, "x" + std::to_string(paid));
    SetupRewardEndGame();
    ShowPlace();
    StartRoutine(ShowFxLater());
}

// Shows the player's own leaderboard row after a normal level and pays that place's prize at once,
// whichever button is pressed later. Other level types, or missing data, leave the row hidden and
// pay nothing.
void UiWin::ShowPlace() {
    ElementLeaderboardEndgame* row = placeRow.Get();
    if (row == nullptr) {
        return;
    }
    GameManager* gm = GameManager::Instance;
    LevelManager* level = gm != nullptr ? gm->CurrentLevelManager() : nullptr;
    PlayerDataManager* data = PlayerData();
    const bool normal = level != nullptr && data != nullptr &&
                        gm->GetDataLevel().levelType == LevelType::NormalLevel;
    // Hidden before the checks, so a row from an earlier win does not stay visible.
    row->gameObject().SetActive(false);
    if (!normal) {
        return;
    }
    LeaderboardFeed feed;
    std::vector<InfoElementLeaderboard> records;
    // Only the player's own row shows: no bot needs a name from the bag.
    feed.UpdateLeaderBoard(*level, nullptr, records, true);
    for (const InfoElementLeaderboard& record : records) {
        if (record.Name != kPlayerLeaderboardName) {
            continue;
        }
        row->SetLayout(record, data->DataRewardLeaderBoard);
        row->gameObject().SetActive(true);
        // Ranks count from 1 and prizes from 0: rank 1 asks for RewardOf(0).
        const int32_t prize = data->DataRewardLeaderBoard != nullptr
                                  ? data->DataRewardLeaderBoard->RewardOf(record.Rank - 1)
                                  : 0;
        if (prize > 0) {
            gm->GetProfile().AddGold(prize, "leaderboard", false);
        }
        // Stopping at the first match keeps the prize to one payment.
        return;
    }
}

engine::Routine UiWin::ShowFxLater() {
    co_await engine::WaitForSeconds{kFxDelay};
    SetActive(objFx.Get(), true);
}

// Also called directly by OnClickBtnX3Coin to take over the final bar position without waiting for
// a frame.
void UiWin::Update() {
    const ForceBar* bar = forceBar.Get();
    if (bar == nullptr) {
        return;
    }
    // The text changes only when the handle crosses into another segment.
    const int64_t value = int64_t{bar->GetValue()} * _gold;
    if (value != shownValue_) {
        shownValue_ = value;
        valueCount_.CountTo(value);
        bonusCount_.CountTo(value);
        SetText(txtMultiplier, "x" + std::to_string(bar->GetValue()));
    }
}

// Shows the current item of the reward track, adds this win to its count and starts the progress
// animation. When the count reaches what the item needs, the reward popup is scheduled; otherwise
// the rate offer may be, so the two do not come up together.
void UiWin::SetupRewardEndGame() {
    if (engine::Text* t = txtCoinReward.Get()) {
        t->gameObject().SetActive(false);
    }
    DataRewardEndGame* track = Track();
    PlayerDataManager* data = PlayerData();
    if (track == nullptr || track->Datas.empty() || data == nullptr) {
        engine::LogWarning(
            "UiWin: no reward track (dataRewards and PlayerDataManager."
            "DataRewardEndGame unset or empty); no track progress shown");
        return;
    }
    int32_t index = data->GetCurrentIndexRewardEndGame();
    // Past the end of the track it starts over: with 5 items, a saved index of 5 becomes 0, and
    // that is saved.
    if (index < 0 || index >= static_cast<int32_t>(track->Datas.size())) {
        index = 0;
        data->SetCurrentIndexRewardEndGame(0);
    }
    const RewardEndGame& reward = track->Datas[static_cast<size_t>(index)];
    // For an item the player already has, the coins that replace it are shown instead of its
    // picture.
    if (data->GetUnlockSkin(reward.Type, reward.Id)) {
        for (engine::Image* icon : {iconReward.Get(), iconRewardBg.Get()}) {
            if (icon != nullptr && SetIcon(*icon, "coin")) {
                icon->SetNativeSize();
            }
        }
        if (engine::Text* t = txtCoinReward.Get()) {
            t->SetText(Plus(reward.NumberCoinReplace));
            t->gameObject().SetActive(true);
        }
    } else if (const DataTexture* textures = data->DataTexture) {
        // The item's own icon; one the catalogue lacks leaves the template's gift icon.
        const engine::SpriteRef item = textures->GetIcon(reward.Type, reward.Id);
        for (engine::Image* icon : {iconReward.Get(), iconRewardBg.Get()}) {
            if (icon != nullptr && item.texture != 0) {
                icon->SetSprite(item);
                icon->SetNativeSize();
            }
        }
    }

    // A saved count below 0 or at the top of the range is bad save data: count from 0 and stop.
    const int32_t wins =
        engine::SaturatingAdd(std::max(data->GetProcessReceiveRewardEndGame(), 0), 1);
    // Saved before the animation starts, so leaving the screen early does not lose the win.
    data->SetProcessReceiveRewardEndGame(wins);
    const int32_t needed = DataRewardEndGame::WinsNeeded(reward);
    if (wins < needed) {
        const int32_t minLevel = VarnokRemoteConfig::GetIntConfig("config_show_rate_game", 1000);
        // The offer needs both an unused preference and a high enough level. The preference is set
        // as soon as the offer is scheduled, so later wins do not schedule it again.
        if (engine::PlayerPrefs::GetInt(kShowRateKey, 0) == 0 &&
            data->GetDataLevel().displayLevel >= minLevel) {
            StartRoutine(OfferRateLater());
            engine::PlayerPrefs::SetInt(kShowRateKey, 1);
        }
    } else {
        // The saved count starts over for the next item, while the local `wins` keeps its value so
        // the bar below still fills completely.
        data->SetProcessReceiveRewardEndGame(0);
        StartRoutine(OpenRewardLater(reward));
    }

    // The percentage is cut off, not rounded: 2 of 3 wins give 66.
    const float fraction = std::min(static_cast<float>(wins) / static_cast<float>(needed), 1.0f);
    percentReward = static_cast<int32_t>(fraction * 100.0f);
    // The bar and the front icon fill together; iconRewardBg is not animated and stays visible
    // behind the icon.
    engine::Image* fills[2] = {imgProcessReward.Get(), iconReward.Get()};
    for (size_t i = 0; i < 2; ++i) {
        // An older tween on the same image would keep writing its own fill amount.
        fillTweens_[i].Kill();
        if (fills[i] == nullptr) {
            continue;
        }
        engine::Ref<engine::Image> image = fills[i];
        fills[i]->fillAmount = 0.0f;
        fillTweens_[i] = engine::Tween::Float(0.0f, fraction, kProgressSeconds, [image](float v) {
            if (engine::Image* img = image.Get()) {
                img->fillAmount = v;
            }
        });
    }
    tweenCoin.Kill();
    // The number starts from the last percentage shown, held in tmpPercent, whereas the fills
    // start from 0.
    tweenCoin = engine::Tween::Int(tmpPercent, percentReward, kProgressSeconds, [this](int v) {
        tmpPercent = v;
        SetText(txtProcessReward, std::to_string(v) + "%");
    });
}

// Called before a payout, so the texts show the final amounts while the screen is leaving.
void UiWin::FinishCounters() {
    for (TickingCounter* c : {&collectCount_, &valueCount_, &bonusCount_}) {
        c->Finish();
    }
}

engine::Routine UiWin::OfferRateLater() {
    co_await engine::WaitForSeconds{kRateDelay};
    if (PopupRateGame* rate = PopupRateGame::Instance()) {
        rate->Show();
    } else {
        engine::LogWarning("UiWin: no PopupRateGame in the scene; the rate offer is skipped");
    }
}

// Takes the item by value: the routine keeps its own copy through the delay and does not depend on
// the track's storage.
engine::Routine UiWin::OpenRewardLater(RewardEndGame item) {
    co_await engine::WaitForSeconds{kRewardPopupDelay};
    // The popup grants the item (or its coins) and moves the track on when it is taken or
    // given up.
    GameManager* gm = GameManager::Instance;
    UiController* ui = gm != nullptr ? gm->uiController.Get() : nullptr;
    if (ui != nullptr) {
        ui->OpenPopupReward(item, TypeDialogReward::END_GAME);
    } else {
        engine::LogWarning("UiWin: no UiController; the reached track item is not offered");
    }
}

void UiWin::OnClickBtnNoThank() {
    GameManager* gm = GameManager::Instance;
    // Without a game manager the press is dropped before `granted_` is set, so a later press can
    // still pay.
    if (granted_ || gm == nullptr) {
        return;
    }
    granted_ = true;
    FinishCounters();
    gm->GetProfile().AddGold(_gold, "end_game", false);
    if (engine::Button* collect = btnCollectGold.Get()) {
        collect->interactable = false;
    }
    if (engine::Button* x3 = btnX3Coin.Get()) {
        x3->interactable = false;
    }
    PlayRewardSound();
    StartRoutine(Leave(true));
}

// Stops the bar and asks for the video. Nothing is paid or locked here: `granted_` is set in
// OnRewardVideo, so a video without a grant leaves the plain collect open.
void UiWin::OnClickBtnX3Coin() {
    if (granted_) {
        return;
    }
    ForceBar* bar = forceBar.Get();
    if (bar != nullptr) {
        bar->StopRunning();
    }
    // The handle stopped: the amounts jump to what the video pays.
    Update();
    FinishCounters();
    // The screen may be gone when the video ends, so the callback checks a Ref.
    engine::Ref<UiWin> self = this;
    const RewardAdStatus status = ShowRewardVideo(
        [self](int32_t) {
            if (UiWin* win = self.Get()) {
                win->OnRewardVideo(1);
            }
        },
        "video_x3_gold_end_game");
    // Nothing shows: the screen stays as it was, the handle moving again.
    if (bar != nullptr && (status == RewardAdStatus::NoInternet ||
                           status == RewardAdStatus::NoVideoNoInterstitialReward)) {
        bar->ResumeRunning();
    }
}

void UiWin::OnRewardVideo(int32_t x) {
    GameManager* gm = GameManager::Instance;
    // The visibility test applies just to x of 0 or less; the video callback passes 1, so its
    // grant counts even if the screen was hidden meanwhile.
    if ((x <= 0 && !IsShow()) || granted_ || gm == nullptr) {
        return;
    }
    granted_ = true;
    FinishCounters();
    if (engine::Button* x3 = btnX3Coin.Get()) {
        x3->gameObject().SetActive(false);
    }
    if (engine::Button* collect = btnCollectGold.Get()) {
        collect->interactable = false;
    }
    const ForceBar* bar = forceBar.Get();
    // Read from the stopped handle, so it matches the amount on the button. The result replaces
    // the plain gold: 50 gold at 4 pays 200, not 250.
    const int32_t multiplier = bar != nullptr ? bar->GetValue() : kRatioBonus;
    ratioBonus = multiplier;
    gm->GetProfile().AddGold(multiplier * _gold, "video_reward_end_game", false);
    PlayRewardSound();
    StartRoutine(Leave(false));
}

// The short wait leaves time to see and hear the reward. A pending boss fight takes precedence:
// its popup opens, and neither the interstitial nor the level load happens here.
engine::Routine UiWin::Leave(bool withInterstitial) {
    co_await engine::WaitForSeconds{kLeaveDelay};
    GameManager* gm = GameManager::Instance;
    if (gm != nullptr && gm->IsGoBossFight) {
        UiController* ui = gm->uiController.Get();
        if (PopupBossFight* boss = ui != nullptr ? ui->popupBossFight.Get() : nullptr) {
            boss->Show(true, true);
        } else {
            engine::LogWarning(
                "UiWin: UiController.popupBossFight is not set; the boss fight "
                "is not offered");
        }
        // Used up here, so the next win does not offer the same boss fight again.
        gm->IsGoBossFight = false;
    } else if (gm != nullptr) {
        // True after the plain collect; a player who watched the reward video gets no interstitial
        // on top.
        if (withInterstitial) {
            gm->ShowInterAdsEndGame("end_game_win");
        }
        gm->LoadLevel();
    }
    Show(false, true);
}

}  // namespace brakko
