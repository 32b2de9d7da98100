/*
 * Asks the ad service for a rewarded video, either once or repeatedly under a waiting overlay.
 * Both routes go through Ask, which turns a scene without an ad service into the plain no-video
 * status. The single request reports a failure in a dialog at once; the waiting routine keeps
 * asking while the answer is no video, and closes the overlay when another status comes or its
 * time is up.
 */
#include "game/ui/reward_video.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "game/services/ad_manager.h"
#include "game/services/analytics.h"
#include "game/ui/modal_canvases.h"

namespace brakko {
namespace {

constexpr float kWaitingTimeOut = 15.0f;
constexpr float kRetrySeconds = 0.5f;
constexpr float kWaitSeconds = 2.0f;

RewardAdStatus Ask(AdRewardCallback callback, const std::string& placement, bool isAutoLog) {
    IAdsManager* ads = AdManager::Instance;
    if (ads == nullptr) {
        engine::LogWarning("rewarded video '" + placement +
                           "': no ad service in the scene; no video");
        return RewardAdStatus::NoVideoNoInterstitialReward;
    }
    return ads->ShowAdsReward(std::move(callback), placement, isAutoLog);
}

void ShowDialog(const char* message) {
    if (PopupDialogCanvas* dialog = PopupDialogCanvas::Instance()) {
        dialog->Show(message);
    }
}

void HideWaiting() {
    if (WaitingCanvas* waiting = WaitingCanvas::Instance()) {
        waiting->Hide();
    }
}

engine::Routine WaitForVideo(AdRewardCallback callback, std::string placement) {
    float elapsed = 0.0f;
    // Starts above kRetrySeconds, so the first request goes out on the first pass instead of half
    // a second in.
    float sinceAttempt = 1.0f;
    RewardAdStatus status = RewardAdStatus::NoVideoNoInterstitialReward;
    while (true) {
        const float dt = engine::Time::deltaTime();
        elapsed += dt;
        sinceAttempt += dt;
        if (sinceAttempt > kRetrySeconds) {
            sinceAttempt = 0.0f;
            // The callback is passed as a copy because a later attempt needs it again. isAutoLog
            // is false for these repeats; the routine logs its own failure events once, when it
            // ends.
            status = Ask(callback, placement, false);
            if (status != RewardAdStatus::NoVideoNoInterstitialReward) {
                HideWaiting();
                if (status == RewardAdStatus::NoInternet) {
                    ShowDialog(kNoInternetText);
                    Analytics::LogEventByName("Monetize_reward_no_internet");
                    Analytics::LogEventByName("Monetize_interstitial_no_internet");
                }
                co_return;
            }
        }
        co_await engine::NextFrame{};
        // The limit is tested after the wait, so an attempt due in the same pass gets its answer
        // first.
        if (elapsed >= kWaitSeconds) {
            if (status == RewardAdStatus::NoVideoNoInterstitialReward) {
                HideWaiting();
                ShowDialog(kNoVideoText);
                Analytics::LogEventByName("Monetize_no_reward");
                Analytics::LogEventByName("Monetize_no_reward_no_interstitial");
            }
            co_return;
        }
    }
}

}  // namespace

RewardAdStatus ShowRewardVideo(AdRewardCallback callback, const std::string& placement) {
    const RewardAdStatus status = Ask(std::move(callback), placement, true);
    if (status == RewardAdStatus::NoVideoNoInterstitialReward) {
        ShowDialog(kNoVideoText);
    } else if (status == RewardAdStatus::NoInternet) {
        ShowDialog(kNoInternetText);
    }
    return status;
}

void ShowRewardVideoWaiting(engine::Component& owner, AdRewardCallback callback,
                            std::string placement) {
    if (WaitingCanvas* waiting = WaitingCanvas::Instance()) {
        // The overlay's 15 s limit outlasts the 2 s search, so normally the routine closes it.
        waiting->Show("", nullptr, kWaitingTimeOut);
    }
    owner.StartRoutine(WaitForVideo(std::move(callback), std::move(placement)));
}

}  // namespace brakko
