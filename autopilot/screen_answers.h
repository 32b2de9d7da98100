// ScreenAnswers: what the autopilot taps on the screens, as a person would: play in the lobby,
// "no thanks" on the role or power-up offer, collect on a win (every third win the video
// multiplier instead), retry on a loss, the boss fight on the first offer and every other one after it
// (watching its video), no thanks otherwise; it also closes message
// boxes and rates the game when asked; in the countdown it takes the invisibility booster while
// its use is free. Rewards: a reached track item is taken for a video, a wheel prize claimed; in
// the lobby the free spin is taken whenever it is ready; the chest room opens a chest per key,
// watches the video for more keys while offered, then leaves by done. A reward video that cannot
// show is not asked for again on that opening. A screen is looked at for a second before its
// tap, and nothing is tapped while an ad covers the screen: a video is watched to its end.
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
class UiController;
class UiWin;

class ScreenAnswers {
public:
    static constexpr float kReadSeconds = 1.0f;  // unscaled seconds before a tap
    // The win screen is read longer: a reached track item's popup comes up over it at 1 s.
    static constexpr float kWinReadSeconds = 1.5f;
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
    // The invisibility booster's button while shown and free, else null.
    engine::Button* FreeInvisibility(UiController& ui);
    engine::Button* Choose(GameManager& gm);
    engine::Button* AnswerWin(UiWin& win);
    engine::Button* AnswerBossOffer(PopupBossFight& offer);
    // The reward screens over everything else; null when none is up. `waiting` is set while
    // one is up with nothing to tap (the wheel turning).
    engine::Button* AnswerRewards(UiController& ui, bool& waiting);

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
    // A reward screen's video button that answered "No Video!": given up on until that screen
    // hides, as a person would.
    engine::Ref<engine::Button> lastTapped_;
    engine::Ref<engine::Button> failedVideo_;
    engine::Ref<engine::GameObject> failedScreen_;
};

}  // namespace brakko
