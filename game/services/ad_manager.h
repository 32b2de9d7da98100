// AdManager: the one ad layer the screens call, on its own object that lives for the whole run.
// It turns ad kinds and placements into calls on the MaxMediationController set beside it, and
// holds the listener slots the controller raises (the reward slot only on a reported reward).
// Every rewarded placement goes through ShowAdsReward. A second AdManager destroys its object.
#pragma once

#include "engine/scene/component.h"
#include "game/services/ads_manager_interface.h"

#include <string>

namespace brakko {

class MaxMediationController;

class AdManager : public engine::Component, public IAdsManager {
public:
    static AdManager* Instance;

    // Set on the object.
    engine::Ref<MaxMediationController> MaxMediation;

    // Listener slots, raised by the controller.
    AdCallback onLoaded;
    AdCallback onFailedToLoad;
    AdCallback onOpening;
    AdCallback onClosed;
    AdCallback onAdClicked;
    AdRewardCallback onGetReward;

    void Awake() override;
    void OnDestroy() override;

    // Starts the mediation network, then asks for the banner. Called by the GameManager.
    void Init();
    // A rewarded video is ready; otherwise one (or a rewarded interstitial when that kind is
    // used) is requested and the answer is false.
    bool IsReady();

    void RegisterInterstitialListener(AdCallback onOpened, AdCallback onClosed,
                                      AdCallback onClicked, AdRewardCallback onGetReward) override;
    void LoadInterstitial(int32_t adsId, bool isRefresh) override;
    bool ShowInterstitial(const std::string& placement, int32_t adsId) override;
    bool ShowInterstitial(const std::string& placement, int32_t adsId, AdCallback onOpened,
                          AdCallback onClosed, AdCallback onClicked,
                          AdRewardCallback onGetReward) override;
    bool HideInterstitial(int32_t adsId) override;
    bool IsInterstitialLoaded(int32_t adsId) override;
    void OnBack() override;
    // No network: NoInternet without touching the ad network. Otherwise a rewarded video, or
    // an interstitial in its place (which never grants), or NoVideoNoInterstitialReward.
    // `OnRewarded` runs only when the network reports the reward.
    RewardAdStatus ShowAdsReward(AdRewardCallback OnRewarded, const std::string& placement,
                                 bool isAutoLog) override;
    void RegisterBannerListener(AdCallback onOpened, AdCallback onClosed,
                                AdCallback onLeavingApplication) override;
    bool ShowBanner(int32_t bannerId = 0) override;
    bool HideBanner(int32_t bannerId = 0) override;
    float GetBannerWidth() override;
    float GetBannerHeight() override;

private:
    MaxMediationController* Controller(const char* operation);
};

}  // namespace brakko
