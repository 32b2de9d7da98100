// LuckyWheel: the wheel screen. Eight prize slots (RewardLuckyWheel, one per 45 degrees, slot i
// drawn i steps clockwise from the pointer at the top), one free spin with a 7-hour cooldown on
// the device clock, a daily allowance of video spins refilled on the first opening of a new
// calendar day, and the spin-count track (ItemFreeReward) whose items are given once enough spins
// are made. A spin turns the wheel for 3 s onto a uniformly drawn slot and grants its prize; one
// spin runs at a time. The clock ticks only while the screen is shown; every opening recomputes
// it from the stored spin time.
#pragma once

#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "game/progression/data_lucky_wheel.h"
#include "game/ui/ui_canvas.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace brakko {

// One prize slot on the wheel; its icon and label stay upright while the wheel turns.
class RewardLuckyWheel : public engine::Component {
public:
    engine::Ref<engine::Image> iconReward;
    engine::Ref<engine::Text> txtNumberCoin;
    engine::Ref<engine::RectTransform> transIcon;
    engine::Ref<engine::RectTransform> tranNumberCoin;

    void Init(const DataRewardLuckyWheel& data);
    void LateUpdate() override;
};

// One item of the spin-count track, placed along the spin bar at its spin count.
class ItemFreeReward : public engine::Component {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> txtNumberSpin;
    engine::Ref<engine::Image> imgBg;
    std::vector<std::string> listSprBg;  // sprite names: 0 reached or owned, 1 still to come
    float WidthBar = 630.0f;

    void Init(const RewardEndGame& data, int32_t spins);
};

class LuckyWheel : public UICanvas {
public:
    static constexpr float kSpinTurnsDegrees = 2160.0f;  // six full turns before the slot
    static constexpr int NUMBER_PIECE_OF_WHEEL = DataLuckyWheel::kSlotCount;
    static constexpr float TIME_ROTATE = 3.0f;
    static constexpr float kSlotDegrees = 360.0f / float(NUMBER_PIECE_OF_WHEEL);

    engine::Ref<engine::RectTransform> wheel;
    engine::Ref<engine::Button> btnFreeSpin;  // its first child is the free label
    engine::Ref<engine::Button> btnVideoSpin;
    engine::Ref<engine::Button> btnBack;
    int32_t slotWheel = 0;
    float angleTarget = 0.0f;
    std::vector<engine::Ref<RewardLuckyWheel>> listItemRewards;
    std::vector<engine::Ref<ItemFreeReward>> listItemFreeSpin;
    engine::Ref<engine::Text> txtNumberDaily;
    engine::Ref<engine::RectTransform> rectPointNumberWatchVideoSpin;
    engine::Ref<engine::Text> txtNumberWatchVideo;
    engine::Ref<engine::Image> imgBarProcessWatchVideo;
    engine::Ref<engine::GameObject> objClockFreeSpin;
    engine::Ref<engine::Text> txtClockFreeSpin;
    float WidthBar = 700.0f;
    int64_t totalTimeReset = 0;  // seconds left of the free spin's cooldown
    bool isCoutdown = false;
    float _time = 0.0f;
    // The wheel's catalogue; the saved data's when unset.
    DataLuckyWheel* dataLuckyWheel = nullptr;

    void Show(bool _isShown, bool isHideMain = true) override;
    void Init();
    void SetupFreeRewards();
    void SetupTimeWaitFreeSpin();
    void StartRotateWheel(bool isFree);
    void OnCompleteRotate();
    void OnClickBtnFreeSpin();
    void OnClickBtnVideoSpin();
    void OnRewardVideoSpin(int32_t x);
    void OnClickBtnBack();
    bool IsSpinning() const { return spinning_; }
    // The clock's text for `seconds` left: hours and minutes, "06H 59M".
    static std::string ClockText(int64_t seconds);

    void Update() override;
    void OnDestroy() override;

protected:
    void OnCreate() override;

private:
    const DataLuckyWheel* Data() const;
    void SetFreeSpinUsable(bool usable);
    void ShowClock(bool counting);

    bool spinning_ = false;
    float angle_ = 0.0f;  // the wheel's turn in degrees, counter-clockwise
    engine::TweenHandle spinTween_;
};

}  // namespace brakko
