/*
 * Runs the prize wheel: shows its prizes, counts free and video spins, turns the wheel and gives
 * what it lands on. Init rebuilds the screen from the saved data when it is shown and after a
 * spin. A spin goes from a button to StartRotateWheel, which draws the slot before the wheel
 * moves, then through the tween to OnCompleteRotate, which grants the prize and calls Init again.
 * spinning_ spans the whole way and blocks a second spin. Slots must stay in catalogue order,
 * since one index picks the picture, the angle and the prize.
 */
#include "game/ui/rewards/lucky_wheel.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/common/helper.h"
#include "game/common/local_date_time.h"
#include "game/match/game_manager.h"
#include "game/progression/player_data_manager.h"
#include "game/progression/profile.h"
#include "game/progression/reward_state.h"
#include "game/services/notification_manager.h"
#include "game/sound/sound_manager.h"
#include "game/ui/match_flow/screen_support.h"
#include "game/ui/reward_video.h"
#include "game/ui/rewards/reward_icons.h"
#include "game/ui/ui_controller.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace brakko {
namespace {

void SetShown(engine::Component* c, bool shown) {
    if (c != nullptr) {
        c->gameObject().SetActive(shown);
    }
}

void SetShown(engine::GameObject* o, bool shown) {
    if (o != nullptr) {
        o->SetActive(shown);
    }
}

bool Owned(TypeEquipment kind, int32_t id) {
    const PlayerDataManager* data = PlayerData();
    return data != nullptr && data->GetUnlockSkin(kind, id);
}

// Opens the reward popup for an item just granted by the wheel (it shows before the grant so
// the item's own picture shows), then grants it.
void GrantWithPopup(TypeEquipment kind, int32_t id, int32_t coinReplace) {
    GameManager* gm = GameManager::Instance;
    PlayerDataManager* data = PlayerData();
    if (gm == nullptr || data == nullptr) {
        engine::LogError("LuckyWheel: no saved data; the prize is not given");
        return;
    }
    RewardEndGame item;
    item.Type = kind;
    item.Id = id;
    item.NumberCoinReplace = coinReplace;
    if (UiController* ui = gm->uiController.Get()) {
        ui->OpenPopupReward(item, TypeDialogReward::LUCKY_WHEEL);
    }
    GrantItem(*data, gm->GetProfile(), kind, id, coinReplace, "lucky_wheel");
}

}  // namespace

// --- RewardLuckyWheel ---

void RewardLuckyWheel::Init(const DataRewardLuckyWheel& data) {
    engine::Image* icon = iconReward.Get();
    engine::Text* label = txtNumberCoin.Get();
    // An earlier Init may have hidden the label for an item not yet owned, so it is shown again
    // before the kind is chosen.
    SetShown(label, true);
    TypeEquipment kind{};
    if (data.Type == TypeGift::GOLD) {
        if (icon != nullptr) {
            ShowCoinIcon(*icon);
        }
        if (label != nullptr) {
            label->SetText(std::to_string(data.Amount));
        }
    } else if (WheelPrizeKind(data.Type, kind)) {
        const bool owned = Owned(kind, data.IdType);
        if (icon != nullptr) {
            ShowRewardIcon(*icon, kind, data.IdType, owned);
        }
        // An owned item pays coins instead, so the label gives that amount; for an item still to
        // be won the label is hidden.
        if (owned && label != nullptr) {
            label->SetText(std::to_string(data.NumberCoinReplace));
        }
        SetShown(label, owned);
    } else if (icon != nullptr) {
        icon->SetNativeSize();
    }
}

void RewardLuckyWheel::LateUpdate() {
    // Upright on screen whatever the wheel's turn.
    for (engine::RectTransform* r : {transIcon.Get(), tranNumberCoin.Get()}) {
        if (r != nullptr) {
            r->transform().SetRotation(glm::quat(1, 0, 0, 0));
        }
    }
}

// --- ItemFreeReward ---

void ItemFreeReward::Init(const RewardEndGame& data, int32_t spins) {
    if (engine::Text* label = txtNumberSpin.Get()) {
        label->SetText(std::to_string(data.NumberWin));
    }
    bool owned = Owned(data.Type, data.Id);
    // Laying out the bar also pays its prizes: a goal of 10 is granted at 10 spins or more.
    // Ownership is the record of payment, so an item got elsewhere is not granted here and a later
    // Init finds it owned.
    if (!owned && spins >= data.NumberWin) {
        GrantWithPopup(data.Type, data.Id, data.NumberCoinReplace);
        owned = true;
    }
    if (engine::Image* bg = imgBg.Get(); bg != nullptr && listSprBg.size() >= 2) {
        SetIcon(*bg, listSprBg[owned ? 0 : 1]);
    }
    if (engine::Image* i = icon.Get()) {
        ShowRewardIcon(*i, data.Type, data.Id, false, true);  // sized to fit along the bar
    }
    if (auto* rect = GetComponent<engine::RectTransform>()) {
        // Divided as floats, since whole numbers would give 0 for every goal short of the full
        // track. A goal at half of kSpinTrackLength sits at half of WidthBar; one beyond the track
        // stops at its end.
        const float at = std::min(float(data.NumberWin) / float(kSpinTrackLength), 1.0f);
        rect->anchoredPosition = {WidthBar * at, 10.0f};
    }
}

// --- LuckyWheel ---

void LuckyWheel::OnCreate() {
    if (engine::Button* b = btnFreeSpin.Get()) {
        b->onClick.Subscribe([this] { OnClickBtnFreeSpin(); });
    }
    if (engine::Button* b = btnVideoSpin.Get()) {
        b->onClick.Subscribe([this] { OnClickBtnVideoSpin(); });
    }
    if (engine::Button* b = btnBack.Get()) {
        b->onClick.Subscribe([this] { OnClickBtnBack(); });
    }
}

void LuckyWheel::OnDestroy() {
    spinTween_.Kill();
}

const DataLuckyWheel* LuckyWheel::Data() const {
    if (dataLuckyWheel != nullptr) {
        return dataLuckyWheel;
    }
    const PlayerDataManager* data = PlayerData();
    return data != nullptr ? data->DataLuckyWheel : nullptr;
}

void LuckyWheel::Show(bool _isShown, bool isHideMain) {
    UICanvas::Show(_isShown, isHideMain);
    if (IsShow()) {
        Init();
    }
}

std::string LuckyWheel::ClockText(int64_t seconds) {
    const int64_t left = std::max<int64_t>(seconds, 0);
    // Seconds are dropped: 5025 s gives 5025 / 3600 = 1 hour and 5025 / 60 % 60 = 83 % 60 = 23
    // minutes. Less than a minute left therefore counts as zero minutes.
    return Helper::FormatTimeIgnorSecond(int32_t(left / 3600), int32_t(left / 60 % 60), true);
}

void LuckyWheel::SetFreeSpinUsable(bool usable) {
    if (engine::Button* b = btnFreeSpin.Get()) {
        b->interactable = usable && !spinning_;
    }
}

void LuckyWheel::ShowClock(bool counting) {
    SetShown(objClockFreeSpin.Get(), counting);
    engine::Button* free = btnFreeSpin.Get();
    // The button's first child and the clock take turns, so the free label must stay child 0.
    if (free != nullptr && free->transform().childCount() > 0) {
        free->transform().GetChild(0)->gameObject().SetActive(!counting);
    }
    if (counting) {
        if (engine::Text* clock = txtClockFreeSpin.Get()) {
            clock->SetText(ClockText(totalTimeReset));
        }
    }
}

void LuckyWheel::Init() {
    // Stops a countdown from an earlier showing; SetupTimeWaitFreeSpin below starts it again if
    // there is time left.
    isCoutdown = false;
    PlayerDataManager* data = PlayerData();
    const DataLuckyWheel* wheelData = Data();
    if (data == nullptr || wheelData == nullptr) {
        engine::LogError("LuckyWheel: no saved data or wheel catalogue; nothing can be spun");
        SetFreeSpinUsable(false);
        if (engine::Button* b = btnVideoSpin.Get()) {
            b->interactable = false;
        }
        return;
    }
    for (size_t i = 0; i < listItemRewards.size(); ++i) {
        RewardLuckyWheel* slot = listItemRewards[i].Get();
        if (slot != nullptr && i < wheelData->ListDataRewrds.size()) {
            slot->Init(wheelData->ListDataRewrds[i]);
        }
    }
    // A first setting from the saved flag; SetupTimeWaitFreeSpin may overrule it once it has
    // compared the clock.
    SetFreeSpinUsable(data->GetFreeSpin());
    SetupFreeRewards();
    SetupTimeWaitFreeSpin();
    // Runs before VideoSpinsLeft is read, so the text and the button below use the count after any
    // refill.
    RefillDailyVideoSpins(*data, wheelData, LocalNow());
    const int32_t left = VideoSpinsLeft(*data);
    if (engine::Text* daily = txtNumberDaily.Get()) {
        daily->SetText(std::to_string(left) + "/" +
                       std::to_string(std::max(wheelData->NumberSpinDaily, 0)) +
                       " VIDEO SPINS TODAY");
    }
    if (engine::Button* b = btnVideoSpin.Get()) {
        b->interactable = left > 0 && !spinning_;
    }
}

void LuckyWheel::SetupFreeRewards() {
    const DataLuckyWheel* wheelData = Data();
    const PlayerDataManager* data = PlayerData();
    if (wheelData == nullptr || data == nullptr) {
        return;
    }
    const int32_t spins = SpinsMade(*data);
    for (size_t i = 0; i < listItemFreeSpin.size(); ++i) {
        ItemFreeReward* item = listItemFreeSpin[i].Get();
        if (item == nullptr) {
            continue;
        }
        item->gameObject().SetActive(i < wheelData->ListDataReceiveFrees.size());
        if (i < wheelData->ListDataReceiveFrees.size()) {
            item->Init(wheelData->ListDataReceiveFrees[i], spins);
        }
    }
    if (engine::Text* count = txtNumberWatchVideo.Get()) {
        count->SetText(std::to_string(spins));
    }
    const float f = SpinTrackFraction(spins);
    if (engine::RectTransform* marker = rectPointNumberWatchVideoSpin.Get()) {
        marker->anchoredPosition = {WidthBar * f, 55.0f};
    }
    if (engine::Image* bar = imgBarProcessWatchVideo.Get()) {
        bar->fillAmount = f;
    }
}

void LuckyWheel::SetupTimeWaitFreeSpin() {
    const PlayerDataManager* data = PlayerData();
    // Three outcomes: a free spin already saved shows the free label, a wait that has run out also
    // frees the button, and a wait still running starts the clock and locks the button.
    if (data == nullptr || data->GetFreeSpin()) {
        totalTimeReset = 0;
        ShowClock(false);
        return;
    }
    totalTimeReset = FreeSpinSecondsLeft(*data, LocalNow());
    _time = 0.0f;
    if (totalTimeReset <= 0) {
        // The free label shows, and the button under it works at once.
        totalTimeReset = 0;
        ShowClock(false);
        SetFreeSpinUsable(true);
        return;
    }
    isCoutdown = true;
    SetFreeSpinUsable(false);
    ShowClock(true);
}

void LuckyWheel::Update() {
    // No counting while hidden: the next Show takes the time left from the clock again through
    // Init.
    if (!isCoutdown || !IsShow()) {
        return;
    }
    _time += engine::Time::unscaledDeltaTime();
    // A slow frame can cover several seconds: with _time at 2.5, two seconds come off and 0.5
    // stays for the next frame. Testing isCoutdown again ends the loop when the wait reaches zero.
    while (_time >= 1.0f && isCoutdown) {
        _time -= 1.0f;
        --totalTimeReset;
        if (totalTimeReset <= 0) {
            totalTimeReset = 0;
            isCoutdown = false;
            ShowClock(false);
            SetFreeSpinUsable(true);
        } else if (engine::Text* clock = txtClockFreeSpin.Get()) {
            clock->SetText(ClockText(totalTimeReset));
        }
    }
}

void LuckyWheel::StartRotateWheel(bool isFree) {
    PlayerDataManager* data = PlayerData();
    const DataLuckyWheel* wheelData = Data();
    if (spinning_ || data == nullptr || wheelData == nullptr) {
        return;
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySoundSpin();
    }
    spinning_ = true;
    // All three buttons lock for the turn; OnCompleteRotate frees the back button and its Init
    // sets the two spin buttons.
    for (engine::Button* b : {btnFreeSpin.Get(), btnVideoSpin.Get(), btnBack.Get()}) {
        if (b != nullptr) {
            b->interactable = false;
        }
    }
    slotWheel = wheelData->GetIdLuckyWheel();
    // The slot's own angle less the extra turns, so the wheel runs toward lower angles. If a slot
    // were 45 degrees and the turns 1800, slot 3 would end at 3 * 45 - 1800 = -1665, which looks
    // the same as 135.
    angleTarget = kSlotDegrees * float(slotWheel) - kSpinTurnsDegrees;
    // A free spin was already taken in OnClickBtnFreeSpin; a video spin is counted here, when the
    // wheel starts, not when the video is asked for.
    if (!isFree) {
        data->SetNumberWatchDailyVideo(std::max(VideoSpinsLeft(*data) - 1, 0));
    }
    const int32_t spins = SpinsMade(*data);
    // Free and video spins both count toward the bar's goals; the count stays at INT32_MAX instead
    // of overflowing.
    data->SetNumberWatchVideoSpin(spins < INT32_MAX ? spins + 1 : spins);
    ++RewardsThisRun().spins;

    // The extra turns show: the angle runs as a number from where the wheel rests.
    const float from = std::fmod(angle_, 360.0f);
    engine::Ref<LuckyWheel> self = this;
    spinTween_.Kill();
    spinTween_ = engine::Tween::Float(from, angleTarget, TIME_ROTATE,
                                      [self](float a) {
                                          if (LuckyWheel* w = self.Get()) {
                                              w->angle_ = a;
                                              if (engine::RectTransform* r = w->wheel.Get()) {
                                                  r->transform().SetLocalRotation(glm::angleAxis(
                                                      glm::radians(a), glm::vec3(0, 0, 1)));
                                              }
                                          }
                                      })
                     .SetEase(engine::Ease::InOutCubic)
                     .SetUpdate(true)
                     .OnComplete([self] {
                         if (LuckyWheel* w = self.Get()) {
                             w->OnCompleteRotate();
                         }
                     });
    if (spinTween_.IsNull()) {
        OnCompleteRotate();  // no tween manager: the prize is still the drawn slot's
    }
}

void LuckyWheel::OnCompleteRotate() {
    // Must be cleared before Init, which keeps the spin buttons locked while it is set.
    spinning_ = false;
    if (engine::Button* b = btnBack.Get()) {
        b->interactable = true;
    }
    const DataLuckyWheel* wheelData = Data();
    GameManager* gm = GameManager::Instance;
    // Guards the index into the prize list. Init still runs, so the screen is rebuilt even when no
    // prize can be given.
    if (wheelData == nullptr || gm == nullptr || slotWheel < 0 ||
        size_t(slotWheel) >= wheelData->ListDataRewrds.size()) {
        Init();
        return;
    }
    const DataRewardLuckyWheel& prize = wheelData->ListDataRewrds[size_t(slotWheel)];
    TypeEquipment kind{};
    if (prize.Type == TypeGift::GOLD) {
        gm->GetProfile().AddGold(prize.Amount, "lucky_wheel", false);
        PlayRewardSound();
    } else if (WheelPrizeKind(prize.Type, kind)) {
        if (Owned(kind, prize.IdType)) {
            PlayerDataManager* data = PlayerData();
            GrantItem(*data, gm->GetProfile(), kind, prize.IdType, prize.NumberCoinReplace,
                      "lucky_wheel");
            PlayRewardSound();
        } else {
            GrantWithPopup(kind, prize.IdType, prize.NumberCoinReplace);
        }
    }
    // The spin count rose in StartRotateWheel, but a goal on the bar that it reached is normally
    // paid here, after the wheel has stopped.
    Init();
}

void LuckyWheel::OnClickBtnFreeSpin() {
    PlayerDataManager* data = PlayerData();
    // Tested against the clock again, not just the button's state, as the countdown on screen is
    // kept by frame time.
    if (spinning_ || data == nullptr || !FreeSpinAvailable(*data, LocalNow())) {
        return;
    }
    PlayButtonSound();
    TakeFreeSpin(*data, LocalNow());
    StartRotateWheel(true);
    // The clock starts from the full cooldown at once, during the turn; Init works it out again
    // from the saved data when the wheel stops.
    totalTimeReset = kFreeSpinCooldownSeconds;
    _time = 0.0f;
    isCoutdown = true;
    ShowClock(true);
    if (NotificationManager* reminders = NotificationManager::Instance()) {
        reminders->SendNotiLuckyWheel();
    }
}

void LuckyWheel::OnClickBtnVideoSpin() {
    PlayerDataManager* data = PlayerData();
    if (spinning_ || data == nullptr || VideoSpinsLeft(*data) <= 0) {
        return;
    }
    PlayButtonSound();
    // The video may end long after this call, so the callback reaches the wheel through a Ref and
    // not through `this`.
    engine::Ref<LuckyWheel> self = this;
    ShowRewardVideoWaiting(
        *this,
        [self](int32_t x) {
            if (LuckyWheel* w = self.Get()) {
                w->OnRewardVideoSpin(x);
            }
        },
        "video_reward_lucky_wheel");
}

void LuckyWheel::OnRewardVideoSpin(int32_t x) {
    if (x > 0 || IsShow()) {
        StartRotateWheel(false);
    }
}

void LuckyWheel::OnClickBtnBack() {
    if (spinning_) {
        return;  // the prize is given when the wheel stops
    }
    UICanvas::OnBackPressed();
    PlayButtonSound();
}

}  // namespace brakko
