// UiTop: the wallet bar. It follows the profile through actionUITop: a coin change counts the
// shown number up or down (one reused count-up, the number swelling as it starts) and pulses
// the coin icon; a key change lays the key slots out and slides the key row down and back.
// Subscribed from Start until destroyed.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/tween/tween.h"
#include "game/vocabulary/enums.h"

#include <cstdint>
#include <vector>

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace brakko {

class PlayerDataManager;

class UiTop : public engine::Component {
public:
    static constexpr float kCountUpSeconds = 0.3f;
    static constexpr float kLabelPunch = 0.15f;  // the number's swell as a count starts
    // The key row's vertical anchor positions (canvas units) and the slide's timing (seconds).
    static constexpr float kKeyRowDown = -50.0f;
    static constexpr float kKeyRowRest = 135.0f;
    static constexpr float kKeyRowSlideSeconds = 1.0f;

    engine::Ref<engine::Text> txtGold;
    engine::Ref<engine::Button> btnSetting;
    engine::Ref<engine::RectTransform> transCoin;         // the coin icon
    std::vector<engine::Ref<engine::Image>> listImgKeys;  // at least three
    engine::Ref<engine::RectTransform> objKey;

    // Writes the coin count at once (for Coin; Key does nothing).
    void UpdateUiGold(TypeItem _type);
    // The animated answer to actionUITop.
    void UpdateUIHaveAnim(TypeItem _type);
    // Counts the shown number from what is shown now to `_coin` over 0.3 s.
    void SetTextCoin(int32_t _coin);
    void UpdateLayoutKey(bool isAni);
    // The number the label shows now.
    int32_t DisplayedCoin() const { return tmpCoin; }

    void Start() override;
    void OnDestroy() override;

private:
    void WriteCoin(int32_t coin);
    int32_t CurrentGold() const;
    int32_t CurrentKeys() const;

    engine::TweenHandle tweenCoin;
    int32_t tmpCoin = 0;
    int32_t countFrom_ = 0;
    int32_t countTo_ = 0;
    engine::Ref<PlayerDataManager> data_;
    engine::EventToken topToken_;
};

}  // namespace brakko
