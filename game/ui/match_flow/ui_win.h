// The win screen: collect the match's gold, or watch a video for the multiplier the bar's
// handle stopped on; meanwhile the reward track advances by one win (its item, or coins when
// the item is owned) and the rate popup may be offered once. Leaving loads the next level, or
// offers the boss fight when one is due. A grant happens once per screen: the first of collect
// and the video reward wins.
#pragma once

#include "engine/scene/routine.h"
#include "engine/tween/tween.h"
#include "game/ui/ticking_counter.h"
#include "game/ui/ui_canvas.h"

#include <array>
#include <cstdint>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace brakko {

class DataRewardEndGame;
class ElementLeaderboardEndgame;
class ForceBar;
struct RewardEndGame;

class UiWin : public UICanvas {
public:
    static constexpr int32_t kRatioBonusTimeLevel = 5;
    static constexpr int32_t kRatioBonus = 3;
    // The collect amount counts up from 0 as the screen opens; the bar's amounts roll to each
    // segment's value (seconds).
    static constexpr float kCollectCountSeconds = 0.8f;
    static constexpr float kBonusRollSeconds = 0.25f;

    engine::Ref<engine::Button> btnCollectGold;
    engine::Ref<engine::Button> btnX3Coin;
    engine::Ref<ForceBar> forceBar;
    engine::Ref<engine::Text> txtValue;
    engine::Ref<engine::Image> iconRewardBg;
    engine::Ref<engine::Image> iconReward;  // Filled: its fill shows the track progress too
    engine::Ref<engine::Image> imgProcessReward;
    engine::Ref<engine::Text> txtProcessReward;
    engine::Ref<engine::Text> txtCoin;
    engine::Ref<engine::Text> txtCoinBonus;
    // The video button's multiplier ("x6"): like txtCoinBonus, it reads what the bar pays.
    engine::Ref<engine::Text> txtMultiplier;
    engine::Ref<engine::Text> txtCoinReward;
    // The reward track; when unset, the player data's track.
    DataRewardEndGame* dataRewards = nullptr;
    engine::Ref<engine::GameObject> objFx;
    // The player's place by size on a normal level, with its coin prize (paid on showing).
    engine::Ref<ElementLeaderboardEndgame> placeRow;

    int32_t percentReward = 0;
    int32_t _gold = 0;
    int32_t ratioBonus = kRatioBonus;
    int32_t tmpPercent = 0;  // what the percentage label shows now

    // `gold` >= 0: the match's gold.
    void Init(int32_t gold);
    void SetupRewardEndGame();
    void OnClickBtnNoThank();
    void OnClickBtnX3Coin();
    void OnRewardVideo(int32_t x);

    void Update() override;
    void OnDestroy() override;

protected:
    void OnCreate() override;

private:
    engine::Routine ShowFxLater();
    engine::Routine OfferRateLater();
    // By value: a routine outlives the caller's references.
    engine::Routine OpenRewardLater(RewardEndGame item);
    engine::Routine Leave(bool withInterstitial);
    DataRewardEndGame* Track() const;
    void ShowPlace();

    // Every counter ends at its target before a grant, so a label never promises more.
    void FinishCounters();

    bool granted_ = false;
    TickingCounter collectCount_;
    TickingCounter valueCount_;
    TickingCounter bonusCount_;
    int64_t shownValue_ = -1;  // the preview's amount on screen; -1: none yet
    engine::TweenHandle tweenCoin;
    std::array<engine::TweenHandle, 2> fillTweens_;
};

}  // namespace brakko
