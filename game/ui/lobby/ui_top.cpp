/*
 * Keeps the wallet bar's coin number and key row in step with the player data. Start writes the
 * present values without animation; from then on the data's event leads to UpdateUIHaveAnim, which
 * sends a key change to the key row and other types to the coin count. That count is a single
 * tween that reads countFrom_ and countTo_ at each step, while tmpCoin holds the number last
 * written.
 */
#include "game/ui/lobby/ui_top.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tween.h"
#include "game/match/game_manager.h"
#include "game/progression/player_data_manager.h"
#include "game/ui/lobby/key_slots.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace brakko {

void UiTop::Start() {
    GameManager* gm = GameManager::Instance;
    data_ = gm != nullptr ? gm->GetPlayerDataManager() : nullptr;
    if (PlayerDataManager* data = data_.Get()) {
        topToken_ = data->actionUITop.Subscribe([this](TypeItem t) { UpdateUIHaveAnim(t); });
    } else {
        engine::LogWarning("UiTop '" + gameObject().name() +
                           "': no GameManager with player data; the wallet bar stays at 0");
    }
    UpdateUiGold(TypeItem::Coin);
    UpdateLayoutKey(false);
}

void UiTop::OnDestroy() {
    if (PlayerDataManager* data = data_.Get()) {
        data->actionUITop.Unsubscribe(topToken_);
    }
    // The count is built with SetAutoKill(false), so it outlives its own completion and is ended
    // here.
    tweenCoin.Kill();
}

int32_t UiTop::CurrentGold() const {
    const PlayerDataManager* data = data_.Get();
    return data != nullptr ? data->GetGold() : 0;
}

int32_t UiTop::CurrentKeys() const {
    const PlayerDataManager* data = data_.Get();
    return data != nullptr ? data->GetKey() : 0;
}

// Number and label are written together, which keeps tmpCoin fit to be the start of the next
// count. It is recorded even when there is no label.
void UiTop::WriteCoin(int32_t coin) {
    tmpCoin = coin;
    if (engine::Text* label = txtGold.Get()) {
        label->SetText(std::to_string(coin));
    }
}

void UiTop::UpdateUiGold(TypeItem _type) {
    if (_type == TypeItem::Coin) {
        WriteCoin(CurrentGold());
    }
}

void UiTop::UpdateUIHaveAnim(TypeItem _type) {
    if (_type == TypeItem::Key) {
        UpdateLayoutKey(true);
        return;
    }
    SetTextCoin(CurrentGold());
    if (engine::RectTransform* coin = transCoin.Get()) {
        engine::Transform* icon = &coin->transform();
        // A pulse still running is dropped and the scale put back to 1, so quick changes in a row
        // do not start from a half-swollen icon.
        engine::Tween::KillTarget(icon);
        icon->SetLocalScale(glm::vec3(1.0f));
        engine::Sequence pulse = engine::Tween::NewSequence();
        pulse.Append(engine::Tween::Scale(*icon, 1.4f, 0.1f))
            .Append(engine::Tween::Scale(*icon, 1.0f, 0.05f));
        pulse.SetTarget(icon);
    }
}

// A count cut short goes on from what is on screen: with 80 shown on the way from 50 to 100, a new
// target of 200 counts from 80 to 200. On completion the wallet is read once more, so the label
// ends on its current value.
void UiTop::SetTextCoin(int32_t _coin) {
    countFrom_ = tmpCoin;
    countTo_ = _coin;
    // The number swells as it starts to count, so the change catches the eye.
    if (engine::Text* label = txtGold.Get(); label != nullptr && _coin != tmpCoin) {
        engine::Transform& t = label->transform();
        engine::Tween::KillTarget(&t);
        t.SetLocalScale(glm::vec3(1.0f));
        engine::Tween::PunchScale(t, glm::vec3(kLabelPunch, kLabelPunch, 0.0f), kCountUpSeconds, 6,
                                  0.5f)
            .SetUpdate(true);
    }
    if (!tweenCoin.IsActive()) {
        // One count-up for the bar's life: it runs a 0..1 progress between the two numbers
        // above, so each new target only restarts it.
        tweenCoin = engine::Tween::Float(
                        0.0f, 1.0f, kCountUpSeconds,
                        [this](float p) {
                            // Doubles: the difference of two wallets
                            // can pass the int32 range.
                            const double n =
                                double(countFrom_) + (double(countTo_) - double(countFrom_)) * p;
                            // Halfway from 100 to 250 this writes 175. Rounding is done in 64
                            // bits, and the clamp comes before the cast so that the narrowing
                            // stays in range.
                            WriteCoin(static_cast<int32_t>(std::clamp(
                                int64_t{std::llround(n)}, int64_t{INT32_MIN}, int64_t{INT32_MAX})));
                        })
                        .OnComplete([this] { WriteCoin(CurrentGold()); })
                        .SetAutoKill(false)
                        .SetLink(&gameObject());
        if (!tweenCoin.IsActive()) {
            WriteCoin(CurrentGold());  // no tween manager: show the result at once
        }
        return;
    }
    tweenCoin.Restart();
}

// The slots are laid out before the animation is considered, so they are right even when no slide
// is wanted or the row is not set.
void UiTop::UpdateLayoutKey(bool isAni) {
    LayoutKeySlots(listImgKeys, CurrentKeys());
    engine::RectTransform* row = objKey.Get();
    if (!isAni || row == nullptr) {
        return;
    }
    engine::Tween::KillTarget(row);
    engine::Sequence slide = engine::Tween::NewSequence();
    // Down to -50, a pause, and back up to 135, one second each. An earlier slide was dropped
    // wherever it stood, and the last step still brings the row to its rest position.
    slide.Append(engine::UiTween::AnchorPosY(*row, kKeyRowDown, kKeyRowSlideSeconds))
        .AppendInterval(kKeyRowSlideSeconds)
        .Append(engine::UiTween::AnchorPosY(*row, kKeyRowRest, kKeyRowSlideSeconds));
    slide.SetTarget(row);
}

}  // namespace brakko
