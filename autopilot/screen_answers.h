// ScreenAnswers: what the autopilot taps on the screens, as a person would: play in the lobby,
// "no thanks" on the role or power-up offer, collect on a win (every third win the video
// multiplier instead), retry on a loss, the boss fight on the first offer and every other one
// after it (watching its video), no thanks otherwise; it also closes message
// boxes and rates the game when asked. A screen is looked at for a second before its tap, and
// nothing is tapped while an ad covers the screen: a video is watched to its end.
#pragma once

#include "autopilot/button_presser.h"

#include "engine/scene/object.h"

#include <cstdint>

namespace engine {
class Button;
class Input;
class ScriptedInput;
}  // namespace engine

namespace brakko {

class GameManager;
class PopupBossFight;
class UiWin;

class ScreenAnswers {
public:
    static constexpr float kReadSeconds = 1.0f;   // unscaled seconds before a tap
    static constexpr float kRetrySeconds = 0.5f;  // between taps on the same button
    static constexpr int kVideoEveryNthWin = 3;

    ScreenAnswers(engine::Input& input, engine::ScriptedInput& script);

    // One look after a frame; true while a screen is being answered (the match controls rest).
    bool Step(GameManager& gm);
    int winScreens() const { return winScreens_; }
    // Win screens left after the video was tapped, and those of them that paid more than the
    // plain amount (the multiplier landed).
    int videosTapped() const { return videosTapped_; }
    int videosPaid() const { return videosPaid_; }

private:
    engine::Button* Choose(GameManager& gm);
    engine::Button* AnswerWin(UiWin& win);
    engine::Button* AnswerBossOffer(PopupBossFight& offer);

    ButtonPresser presser_;
    engine::Ref<engine::Button> seen_;
    float seenSince_ = 0.0f;
    float nextTapAt_ = 0.0f;
    engine::Ref<UiWin> winSeen_;  // the win screen counted last, while it stays shown
    int winScreens_ = 0;
    bool videoTapped_ = false;  // on this win screen: a failed video falls back to collect
    int32_t goldAtWin_ = 0;     // the profile's gold when this win screen came up
    int32_t plainGold_ = 0;     // what its collect pays
    int videosTapped_ = 0;
    int videosPaid_ = 0;
    bool bossOfferOpen_ = false;  // the boss offer counted last is still shown
    int bossOffers_ = 0;
};

}  // namespace brakko
