// IAdsManager: the operations the screens use to show advertisements, whatever serves them.
// Ad kinds are the ids below; callbacks run on the main loop, never inside the call that
// showed the ad. RewardAdStatus numbers are compared by callers and must not change.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace brakko {

using AdCallback = std::function<void()>;
// The reward amount (1 for a granted reward).
using AdRewardCallback = std::function<void(int32_t)>;

// Ad kind ids.
inline constexpr int32_t kAdKindNone = 0;
inline constexpr int32_t kAdKindInterstitial = 1;
inline constexpr int32_t kAdKindRewardedVideo = 2;
inline constexpr int32_t kAdKindRewardedInterstitial = 4;

enum class RewardAdStatus : int32_t {
    NoInternet = 0,
    ShowVideoReward = 1,
    ShowInterstitialReward = 2,
    NoVideoNoInterstitialReward = 3,
};

class IAdsManager {
public:
    virtual ~IAdsManager() = default;

    virtual void RegisterInterstitialListener(AdCallback onOpened, AdCallback onClosed,
                                              AdCallback onClicked,
                                              AdRewardCallback onGetReward) = 0;
    virtual void LoadInterstitial(int32_t adsId, bool isRefresh) = 0;
    virtual bool ShowInterstitial(const std::string& placement, int32_t adsId) = 0;
    virtual bool ShowInterstitial(const std::string& placement, int32_t adsId, AdCallback onOpened,
                                  AdCallback onClosed, AdCallback onClicked,
                                  AdRewardCallback onGetReward) = 0;
    virtual bool HideInterstitial(int32_t adsId) = 0;
    virtual bool IsInterstitialLoaded(int32_t adsId) = 0;
    virtual void OnBack() = 0;
    virtual RewardAdStatus ShowAdsReward(AdRewardCallback OnRewarded, const std::string& placement,
                                         bool isAutoLog) = 0;
    virtual void RegisterBannerListener(AdCallback onOpened, AdCallback onClosed,
                                        AdCallback onLeavingApplication) = 0;
    virtual bool ShowBanner(int32_t bannerId) = 0;
    virtual bool HideBanner(int32_t bannerId) = 0;
    // Pixels; 0 where the serving network cannot tell.
    virtual float GetBannerWidth() = 0;
    virtual float GetBannerHeight() = 0;
};

}  // namespace brakko
